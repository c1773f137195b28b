/*
 * Opens the shared dialogs from their templates and hands the caller's data to them. Every opener
 * goes through OpenDialog, which needs a live dialog manager and a registered template, and then
 * fills the component it finds on the new object. The dialog is already on the stack when it gets
 * its text and callbacks. A null result has to be expected by callers, and in that case their
 * callbacks are dropped without being run.
 */
#include "hubscene/dialogs/dialog_openers.h"

#include "hub/ui/dialog_manager.h"
#include "hubscene/dialogs/finish.h"
#include "hubscene/dialogs/pause.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace pf::hub {
namespace {

// The dialog made from `path` and shown on the stack, or null (logged).
GameObject* OpenDialog(const std::string& path, bool isIgnoreBack) {
    DialogManager* dialogs = DialogManager::instance.get();
    if (dialogs == nullptr) {
        pf::Log::Warning("hub: no dialog stack to open " + path);
        return nullptr;
    }
    // Checked ahead of Instantiate so that a missing template leaves a log line naming its path.
    if (!Engine::current().HasTemplate(path)) {
        pf::Log::Warning("hub: no template " + path);
        return nullptr;
    }
    GameObject* dialog = Instantiate(path);
    // The flag travels with the stack entry: when it is true, the back key leaves the dialog open.
    if (dialog != nullptr) dialogs->show(dialog, isIgnoreBack);
    return dialog;
}

Confirm* OpenConfirm(const std::string& path, Confirm::ConfirmType type) {
    GameObject* dialog = OpenDialog(path, false);
    Confirm* confirm = dialog != nullptr ? dialog->GetComponent<Confirm>() : nullptr;
    // SetType also refreshes the buttons, so the right ones are chosen before the caller adds text
    // and callbacks.
    if (confirm != nullptr) confirm->SetType(type);
    return confirm;
}

}  // namespace

Confirm* DialogOpeners::ShowConfirm(std::function<void()> ok, const std::string& text, bool isID) {
    Confirm* confirm = OpenConfirm(Confirm::kTemplate, Confirm::ConfirmType::OK);
    if (confirm == nullptr) return nullptr;
    confirm->SetText(text, isID);
    // This type shows no Cancel button, so the cancel callback stays empty.
    confirm->SetCallFunc(std::move(ok), {});
    return confirm;
}

Confirm* DialogOpeners::ShowConfirmOrCancel(std::function<void()> ok, std::function<void()> cancel,
                                            const std::string& text, bool isID) {
    Confirm* confirm = OpenConfirm(Confirm::kTemplate, Confirm::ConfirmType::OkAndCancel);
    if (confirm == nullptr) return nullptr;
    confirm->SetText(text, isID);
    confirm->SetCallFunc(std::move(ok), std::move(cancel));
    return confirm;
}

Confirm* DialogOpeners::ShowVideoConfirm(int value, const std::string& txtID,
                                         Confirm::ConfirmType type, std::function<void()> ok,
                                         std::function<void()> cancel) {
    Confirm* confirm = OpenConfirm(Confirm::kVideoTemplate, type);
    if (confirm == nullptr) return nullptr;
    // The message here is taken as a text key, unlike in the other two confirm openers, where the
    // caller chooses.
    confirm->SetText(txtID, true);
    confirm->SetValue(value);
    confirm->SetCallFunc(std::move(ok), std::move(cancel));
    return confirm;
}

Pause* DialogOpeners::ShowPause(int score, std::function<void()> home,
                                std::function<void()> refresh, std::function<void()> continueGame) {
    GameObject* dialog = OpenDialog(Pause::kTemplate, false);
    Pause* pause = dialog != nullptr ? dialog->GetComponent<Pause>() : nullptr;
    if (pause == nullptr) return nullptr;
    // The handlers are moved into the component, so the pause dialog holds them from here on and
    // the parameters must not be used again.
    pause->OnClickHomeHandle = std::move(home);
    pause->OnClickRefreshHandle = std::move(refresh);
    pause->OnClickContinueHandle = std::move(continueGame);
    pause->SetScore(score);
    return pause;
}

Finish* DialogOpeners::ShowFinish(int gameId, int number) {
    GameObject* dialog = OpenDialog(Finish::kTemplate, true);
    Finish* finish = dialog != nullptr ? dialog->GetComponent<Finish>() : nullptr;
    // Finish::Start picks the offered button by the game id, so Load is called at once, before the
    // dialog is handed back.
    if (finish != nullptr) finish->Load(gameId, number);
    return finish;
}

}  // namespace pf::hub
