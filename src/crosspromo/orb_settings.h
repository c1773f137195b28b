#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "crosspromo/fetch_notifier.h"
#include "crosspromo/orb_basic_game_settings.h"
#include "platform/core/component.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"

namespace pf::net {
struct HttpResponse;
}

namespace pf::crosspromo {

// Fetches the app's settings row from the settings server at start and keeps the row in force
// in a static that the advertising code reads. Kept across scene loads; a second one destroys
// itself when it wakes. Publishes the dump section "settings".
class OrbSettings : public Component {
public:
    static inline Ref<OrbSettings> instance;
    // The row in force.
    static inline OrbBasicGameSettingsData basicSettings;
    // Told "Success" or the error text when a settings answer has been handled.
    static inline FetchNotifier GameSettingsFetchNotifies;
    // gameSettingsLink + dbFolder + "/", for the games list.
    static inline std::string dbLink;
    // The last text the listeners were told; empty before the first answer.
    static inline std::string lastSettingsNotify;

    // Back to a fresh run: empty row, no listeners, no link, nothing told. Every engine starts
    // and ends with it.
    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // Base address of the settings server, ending in "/".
    std::string gameSettingsLink;
    std::string dbFolder = "db";
    std::string gameSettingsFileName = "getgamesettings.php";
    std::string tableName = "basicsettings";
    // The built-in row, in force until a good answer; also the holder answers are read into.
    OrbBasicGameSettings basicGameSettings;
    // Put before the answer (and "}" after it) to make it one JSON object.
    std::string jsonPrefix;
    // A settings row is a few hundred bytes; a longer answer is refused by the HTTP client as
    // too large, so a hostile or broken one (a megabyte nested deep) costs the frame nothing.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
    // 0 leaves only the client's text limit.
    std::size_t maxAnswerBytes = kMaxAnswerBytes;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Asks the server again for the row of a package.
    void FetchGameData(const std::string& packageName);

private:
    Routine RequestSettings(std::string packageName);
    void HandleAnswer(const net::HttpResponse& response);
    static void Tell(const std::string& text);

    bool duplicate_ = false;
    InspectorSection section_;
};

}  // namespace pf::crosspromo
