#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::hub {

// The dialog that unlocks a locked skin: for its price in diamonds for good, or on trial for a
// few days. Either way the success callback hears the skin's number and the dialog closes.
class SkinUnLock : public Component {
public:
    static constexpr const char* kTooFewDiamondsKey = "TXT_NO_50001";

    // The icon of each skin (sprite names), skin 1 first.
    std::vector<std::string> m_skins;
    Ref<ui::Image> m_skinIcon;
    Ref<ui::Text> m_skinPrice;
    int m_skinID = 1;
    // The price of each skin in diamonds, skin 1 first.
    std::vector<int> prices = {0, 100};
    std::function<void(int)> OnUnlockSuccess;

    // Shows `skinID`'s icon and price; the buttons then act on that skin.
    void Load(int skinID);
    // Buys the skin when the balance covers its price, else says that it does not.
    void OnClickBuy();
    // Starts the skin's trial today.
    void OnClickVedio();
    void OnClickClose();
    void SetOnUnlockSuccess(std::function<void(int)> callback) {
        OnUnlockSuccess = std::move(callback);
    }

    // The price of `skinID`, none for a skin without one.
    std::optional<int> PriceOf(int skinID) const;

private:
    bool IsKnownSkin() const;
    void Succeed();
};

}  // namespace pf::hub
