/*
 * A record travels between its four numbers and one comma-separated text in the stored settings.
 * Parse accepts exactly what ToString writes in shape, four fields in the same order, and Load
 * passes "nil" for an absent key so that it fails to parse.
 */
#include "hub/rewards/local_data.h"

#include <array>

#include "platform/core/parse_int.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {

std::string LocalData::ToString() const {
    return std::to_string(type) + "," + std::to_string(value) + "," + std::to_string(key) + "," +
           std::to_string(status);
}

LocalData LocalData::Parse(const std::string& text) {
    constexpr size_t kFields = 4;
    std::array<int, kFields> fields{};
    size_t start = 0;
    for (size_t i = 0; i < kFields; ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i + 1 == kFields;
        // The last field runs to the end; any other one ends at a comma.
        if (last != (comma == std::string::npos)) return {};
        const std::string_view item(text.data() + start, (last ? text.size() : comma) - start);
        const std::optional<int> number = ParseInt(item);
        if (!number) return {};
        fields[i] = *number;
        start = comma + 1;
    }
    return {fields[0], fields[1], fields[2], fields[3]};
}

LocalData LocalData::Load(const std::string& key) {
    return Parse(PlayerPrefs::GetString(key, "nil"));
}

void LocalData::Save(const std::string& key) const {
    PlayerPrefs::SetString(key, ToString());
}

}  // namespace pf::hub
