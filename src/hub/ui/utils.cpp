/*
 * Turns a press of the Escape key into one step back, spent on the top dialog first and on the
 * caller's action only when no dialog is showing.
 */
#include "hub/ui/utils.h"

#include <utility>

#include "hub/ui/dialog_manager.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"

namespace pf::hub {

void Utils::BackListener(GameObject* obj, std::function<void()> action) {
    if (obj == nullptr || !obj->activeInHierarchy()) return;
    AndroidBack(std::move(action));
}

void Utils::AndroidBack(std::function<void()> action) {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (backHandledFrame_ == Time::frameCount()) return;
    // Claimed before anything runs, so a listener reached later in this frame finds the press
    // already spent.
    backHandledFrame_ = Time::frameCount();
    OnBack(action);
}

void Utils::OnBack(const std::function<void()>& action) {
    DialogManager* dialogs = DialogManager::instance.get();
    if (dialogs != nullptr && dialogs->IsShow()) {
        // A dialog that ignores the key still uses up the press: the page's action does not run
        // behind it.
        if (!dialogs->isIgnoreBack()) dialogs->Close();
        return;
    }
    if (action) action();
}

void Utils::ExitGame() {
    Application::Quit();
}

}  // namespace pf::hub
