#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf::durability {

// A stored-settings file as the app's own store reads it when it opens.
struct StoreReading {
    // Every stored setting, key -> value, as the headless `prefs` command writes them.
    nlohmann::json values = nlohmann::json::object();
    // Empty when the store opened without a word; otherwise what went wrong (a log line of the
    // store, a file set aside as damaged).
    std::string problem;
};

StoreReading ReadStore(const std::string& path);

// Where the store found after a kill lies among the states the app's store went through while
// the killed command ran: states[0] is what the app had reported before it, states[i] what it
// held after the i-th line of the command; the app had answered `answered` of those lines.
struct Placement {
    enum class Kind {
        AtState,     // equal to states[index]
        WithinStep,  // some of the writes between states[index] and states[index + 1]
        Lost,        // neither: an answered write is missing, or a value was never written
    };
    Kind kind = Kind::Lost;
    std::size_t index = 0;
    // WithinStep: the keys that had reached the file and those that had not yet.
    std::vector<std::string> arrived;
    std::vector<std::string> pending;
    // Lost: the keys that differ from the last answered state.
    std::string difference;
};

Placement Place(const nlohmann::json& found, const std::vector<nlohmann::json>& states,
                std::size_t answered);

// The keys whose values differ between two sets of settings, with both values.
std::string Difference(const nlohmann::json& expected, const nlohmann::json& found);

}  // namespace pf::durability
