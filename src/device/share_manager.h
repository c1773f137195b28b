#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"

namespace pf::device {

// Prepares the app's promotional picture for sharing ("share.png" in the data folder, once per
// installation) and opens the feedback mail.
class ShareManager : public Component {
public:
    static inline Ref<ShareManager> instance;
    static inline std::string instagramLink;
    static inline std::string zumbrelAppUri;
    static inline std::string title = "Play Pebble Fort with me";
    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    static constexpr const char* kMailSubject = "Pebble fort feedback_Feedback";
    static constexpr const char* kMailBody = "from Android";

    std::string shareMessage;
    std::string img;
    std::string imagePath;
    bool chineseShare = false;
    // Where feedback mail goes (the setting "links.feedbackMail"): an address, with or without
    // its "mailto:".
    std::string feedbackAddress;

    void Awake() override;
    void OnDestroy() override;

    void Copy2SDpath();
    void SendEmail();
    void SetChineseState() { chineseShare = true; }
    void ShareInsgram() {}
    void Share(const std::string& /*url*/) {}
    void ShareNative();

    // The feedback mail's link for `address`: subject and body percent-encoded.
    static std::string FeedbackMailLink(const std::string& address);
};

}  // namespace pf::device
