#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace pf {
class Transform;
}
namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::hub {

// The free video's pulse while it is available: grows and shrinks, then shakes, over and over.
Sequence PulseFreeVideo(Transform* button);

// The free video on a hub page: the button pays diamonds through the video gate; its label counts
// down to the next free video and, once it is available, says so while the button pulses.
class FreeVideoButton : public Component {
public:
    static constexpr int kAward = 5;

    Ref<GameObject> m_video;
    Ref<ui::Text> m_videoTimer;

    void OnClick();
    void OnRefreshAdsTimer(const std::string& timer, bool isWatch);

    void Awake() override;
    void OnDestroy() override;

private:
    void Pulse();

    Subscription adsListener_;
    Sequence pulse_;
};

// Opens the video offer: a dialog with the text of `textKey` and `amount` whose OK runs `ok`.
// The hub scene sets it; unset, the offer is skipped with a warning.
using ShowVideoOffer =
    std::function<void(const std::string& textKey, int amount, std::function<void()> ok)>;
void SetShowVideoOffer(ShowVideoOffer show);
void OfferVideo(const std::string& textKey, int amount, std::function<void()> ok);

namespace pages {

// A label that shows the text of a key of the language table, in the app's font, and follows a
// change of language; a second call changes the key.
void ShowKey(ui::Text* text, const std::string& key);
// The colour of `index` in the page's colours (the second list while skin 2 is in use).
Color PickColor(const std::vector<Color>& colors, const std::vector<Color>& colors2, int index);
// The button to leave the page: closes the dialog the page is shown in, else back to "main".
void LeavePage(const Ref<GameObject>& page);
// The page's title, its return button and its free-video button (on `root`'s bottom).
void AddPageFrame(GameObject& root, const std::string& titleKey);

}  // namespace pages
}  // namespace pf::hub
