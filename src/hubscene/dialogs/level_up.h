#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace pf {
class Engine;
}
namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::hub {

// The level-up dialog ("Prefabs/LevelUp"): the new level and its diamonds, paid on OK.
class LevelUp : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/LevelUp";
    static constexpr const char* kLevelKey = "TXT_NO_92001";

    // Mini-game 2 holds its board while the dialog is open; it sets how to let it go on.
    static inline std::function<void()> resumeGame2;
    static void ResetStatics() { resumeGame2 = nullptr; }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    Ref<ui::Image> m_img_cirlce;
    Ref<ui::Text> m_txt_lv_value, m_txt_awards;

    void Start() override;
    void OnDestroy() override;

    void OnClickOK();

    // Levels that offer the rate pop-up while the player has not rated yet.
    static bool OffersRating(int level);

private:
    Sequence glow_;
    bool paid_ = false;
};

void RegisterLevelUpTemplate(Engine& engine);

}  // namespace pf::hub
