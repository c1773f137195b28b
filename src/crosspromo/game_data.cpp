#include "crosspromo/game_data.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/prefs/player_prefs.h"

namespace pf::crosspromo {

int GameData::GetCurrency(eCurrencyType /*currencyType*/) {
    return PlayerPrefs::GetInt(std::string(kCoinsKey), 0);
}

void GameData::SetCurrency(eCurrencyType /*currencyType*/, int val) {
    PlayerPrefs::SetInt(std::string(kCoinsKey), val);
}

void GameData::AddGold(int amount) {
    // The stored value may have been written by anything; a sum past the int range must not
    // turn a full purse into a debt.
    const std::int64_t sum = std::int64_t{GetCurrency(eCurrencyType::gold)} + amount;
    const std::int64_t held =
        sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
        : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                : sum;
    SetCurrency(eCurrencyType::gold, static_cast<int>(held));
}

}  // namespace pf::crosspromo
