#pragma once

#include <functional>
#include <string>

#include "hubscene/dialogs/confirm.h"

namespace pf::hub {

class Finish;
class Pause;

// The hub pages' ways to open the shared dialogs. Each answers the dialog's component, or null
// when the dialog cannot open (no dialog stack, no template), which is logged.
class DialogOpeners {
public:
    // One confirm button running `ok`; the message is a text key when `isID`.
    static Confirm* ShowConfirm(std::function<void()> ok, const std::string& text, bool isID);
    // OK running `ok` and Cancel running `cancel`.
    static Confirm* ShowConfirmOrCancel(std::function<void()> ok, std::function<void()> cancel,
                                        const std::string& text, bool isID);
    // The video offer: the message of the text key `txtID` with `value` beside it. Its video (or
    // OK) button runs `ok`, which is where the caller starts its video; Cancel runs `cancel`.
    static Confirm* ShowVideoConfirm(int value, const std::string& txtID, Confirm::ConfirmType type,
                                     std::function<void()> ok, std::function<void()> cancel = {});
    // The pause dialog with `score`; the back key closes it.
    static Pause* ShowPause(int score, std::function<void()> home, std::function<void()> refresh,
                            std::function<void()> continueGame);
    // The second chance of mini-game `gameId`, lost with `number` as its highest number; the
    // back key leaves it open, as it does its result.
    static Finish* ShowFinish(int gameId, int number);
};

}  // namespace pf::hub
