#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/ui_builder.h"

namespace pf {
class Engine;
class Transform;
}  // namespace pf
namespace pf::ui {
class Text;
struct Layout;
}  // namespace pf::ui

namespace pf::ads {

class AdManager;

// Above every scene's canvases, below the app's notice band and the advertisements themselves.
inline constexpr int kAdPopupSortingOrder = 31000;

// The scene settings of the advertising manager.
struct AdManagerSetup {
    std::string packageName;
    std::string moreGamesLink;
};

// The kept root "AdManager": a canvas with the manager and its pop-ups, each hidden until the
// manager shows it: "Welcomepopup" (`welcomeclaim`, `welcome2xclaim`), "Welcomebackpoup"
// (`welcomebackvideo`, and `welcomebackclaim` inside `nothanksbtn`), "Ratepopup" (`callRate`,
// `callrateclose`), "Rewardinterpopup" (`countdown`, `showrewardadinpopup`,
// `closerewardintpopup`) and the loading cover "loadingimage". Every text is a key of the hub's
// language table and follows the language. When a manager is kept already, the new one goes
// with its object when it wakes.
AdManager* AddAdManager(Engine& engine, const AdManagerSetup& setup);

// A label showing a text key of the hub's language table in the current language and font,
// redrawn when the language changes. The table is loaded first when nothing loaded it yet.
ui::Text* AddLocalizedLabel(Transform* parent, const std::string& name, const ui::Layout& layout,
                            const std::string& key, int fontSize, Color color);
// Makes an existing text follow a key of the language table.
void Localize(ui::Text* text, const std::string& key);
// A button whose label shows a text key of the language table (no label for an empty key).
ui::AddedButton AddLocalizedButton(Transform* parent, const std::string& name,
                                   const ui::Layout& layout, const std::string& key,
                                   std::function<void()> onClick, Color color, int fontSize);

}  // namespace pf::ads
