/*
 * Handles the unlock dialog's buttons. Load sets which skin they act on; buying and trying check
 * that skin, write the new status to GM and meet in Succeed, which tells the callback and then
 * closes the dialog. A refused press changes nothing and leaves the dialog open.
 */
#include "hubscene/skins/skin_unlock.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "hub/state/gm.h"
#include "hub/ui/dialog_manager.h"
#include "hub/ui/toast_manager.h"
#include "hubscene/skins/skin_status.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace pf::hub {

std::optional<int> SkinUnLock::PriceOf(int skinID) const {
    // The lower bound comes first, so a negative number never reaches the unsigned cast. By
    // default skin 1 costs 0, skin 2 costs 100 and skin 3 has no price.
    if (skinID < 1 || static_cast<std::size_t>(skinID) > prices.size()) return std::nullopt;
    return prices[static_cast<std::size_t>(skinID - 1)];
}

bool SkinUnLock::IsKnownSkin() const {
    return m_skinID >= 1 &&
           static_cast<std::size_t>(m_skinID) <= GM::GetInstance().GetSkinData().size();
}

void SkinUnLock::Load(int skinID) {
    m_skinID = skinID;
    // For skin 0 this wraps to a huge number, which the skinID >= 1 test below keeps from use.
    const auto index = static_cast<std::size_t>(skinID - 1);
    if (ui::Image* icon = m_skinIcon.get();
        icon != nullptr && skinID >= 1 && index < m_skins.size()) {
        icon->sprite = m_skins[index];
    }
    if (ui::Text* price = m_skinPrice.get()) {
        const std::optional<int> value = PriceOf(skinID);
        price->SetText(value ? std::to_string(*value) : "");
    }
}

void SkinUnLock::OnClickBuy() {
    const std::optional<int> price = PriceOf(m_skinID);
    if (!IsKnownSkin() || !price) {
        Log::Warning("skins: skin " + std::to_string(m_skinID) + " is not for sale");
        return;
    }
    GM& gm = GM::GetInstance();
    if (!gm.isFullGEM(*price)) {
        ToastManager::ShowToast(kTooFewDiamondsKey, true);
        return;
    }
    gm.ConsumeGEM(*price);
    gm.SetSkinData(m_skinID, SKIN_STATUS_OWNED);
    Succeed();
}

void SkinUnLock::OnClickVedio() {
    if (!IsKnownSkin()) {
        Log::Warning("skins: skin " + std::to_string(m_skinID) + " cannot be tried");
        return;
    }
    GM& gm = GM::GetInstance();
    gm.SetSkinData(m_skinID, SKIN_STATUS_TRIAL);
    gm.SetSkinFreeTime(m_skinID, Engine::current().clock().Now());
    Succeed();
}

void SkinUnLock::OnClickClose() {
    DialogManager* dialogs = DialogManager::instance.get();
    const auto isThis = [this](const DialogManager::Entry& e) {
        return e.child.get() == gameObject();
    };
    if (dialogs == nullptr ||
        std::none_of(dialogs->entries().begin(), dialogs->entries().end(), isThis)) {
        // A dialog that is not on the stack cannot be closed through it, so it removes its own
        // object.
        Destroy(gameObject());
        return;
    }
    // The stack closes only its top dialog; under another one, this one waits for its turn.
    if (isThis(dialogs->entries().back())) dialogs->Close();
}

void SkinUnLock::Succeed() {
    // Held here: the callback may be replaced or the dialog closed meanwhile.
    const std::function<void(int)> callback = OnUnlockSuccess;
    const int skin = m_skinID;
    // The new status is already stored at this point, so the callback can read it.
    if (callback) callback(skin);
    OnClickClose();
}

}  // namespace pf::hub
