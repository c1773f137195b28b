/*
 * Takes a snapshot of which panels are on screen and returns it as JSON, changing nothing. Some
 * entries ask whether the panel's object is active in the hierarchy, others ask the panel's own
 * shown(). A missing manager or panel reads as false, so the same nine keys come back in every
 * state.
 */
#include "merge/screens/gui_panels.h"

#include "merge/screens/account_game_over.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/main_menu_gui.h"
#include "merge/screens/mask_layer_controller.h"
#include "merge/screens/pausemerge.h"
#include "merge/screens/settings_gui.h"
#include "merge/screens/share_gui.h"
#include "merge/screens/store.h"
#include "merge/screens/tutorial_gui.h"
#include "platform/core/game_object.h"

namespace pf::merge {
namespace {

template <class T>
bool Active(T* component) {
    return component != nullptr && component->gameObject()->activeInHierarchy();
}

}  // namespace

nlohmann::json ShownPanels() {
    GUIManager* gui = GUIManager::instance.get();
    AccountGameOver* coins = AccountGameOver::instance.get();
    Pausemerge* pause = Pausemerge::instance.get();
    Store* store = Store::instance.get();
    // Coins, pause, store and mask are found through their own singletons, so they are reported
    // even without a GUIManager.
    MaskLayerController* mask = MaskLayerController::instance.get();
    // Each inner list is a pair that starts with a string, which makes nlohmann::json build an
    // object; one entry of another shape would turn the whole result into an array.
    return {
        {"menu", gui != nullptr && Active(gui->mainMenuGUI.get())},
        {"hud", gui != nullptr && Active(gui->inGameGUI.get())},
        {"tutorial", gui != nullptr && Active(gui->tutorialGUI.get())},
        {"coins", coins != nullptr && coins->shown()},
        {"result", gui != nullptr && Active(gui->shareGUI.get())},
        {"pause", pause != nullptr && pause->shown()},
        {"settings", gui != nullptr && gui->settingGUI && gui->settingGUI->shown()},
        {"store", store != nullptr && store->shown()},
        {"mask", mask != nullptr && mask->shown()},
    };
}

}  // namespace pf::merge
