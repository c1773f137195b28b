#pragma once

#include <string_view>

namespace pf::crosspromo {

enum class eCurrencyType { coins = 0, gold = 1 };

// The purse the share and subscription rewards pay into, kept in the stored settings. Both
// kinds read and write the one stored value.
class GameData {
public:
    static constexpr std::string_view kCoinsKey = "GAMEKEY4COINS";

    static int GetCurrency(eCurrencyType currencyType);
    static void SetCurrency(eCurrencyType currencyType, int val);
    // Stores GetCurrency(gold) + amount, held at the int range's ends instead of wrapping.
    static void AddGold(int amount);
};

}  // namespace pf::crosspromo
