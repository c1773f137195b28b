/*
 * Reads a stored-settings file back and decides where its contents fit in a known series of
 * states. ReadStore opens the file through PrefsStore itself and returns the values as JSON
 * together with the first sign of trouble. Place then looks for a whole state that matches, next
 * for a mixture of two neighbouring states, and otherwise reports the loss. Both searches and the
 * error text rest on SameAt, so its idea of equality settles what counts as lost.
 */
#include "durability/store_check.h"

#include <filesystem>
#include <set>
#include <variant>

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"

namespace pf::durability {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::set<std::string> KeysOf(const json& a, const json& b) {
    std::set<std::string> keys;
    for (const auto& [key, value] : a.items()) keys.insert(key);
    for (const auto& [key, value] : b.items()) keys.insert(key);
    return keys;
}

// A key absent from both sides counts as the same. The float check is needed because JSON
// comparison finds 5 and 5.0 equal.
bool SameAt(const json& a, const json& b, const std::string& key) {
    const bool inA = a.contains(key);
    const bool inB = b.contains(key);
    if (inA != inB) return false;
    // Same kind as well as value: a stored int is no float (JSON's signed and unsigned
    // integers are both ints).
    return !inA || (a[key].is_number_float() == b[key].is_number_float() && a[key] == b[key]);
}

std::string Shown(const json& values, const std::string& key) {
    return values.contains(key) ? values[key].dump() : std::string("(absent)");
}

}  // namespace

StoreReading ReadStore(const std::string& path) {
    StoreReading reading;
    // Declared outside the block below, so that lines logged while the store closes are captured
    // as well.
    LogCapture log;
    {
        const PrefsStore store(path);
        for (const auto& [key, value] : store.All()) {
            reading.values[key] = std::visit([](const auto& v) { return json(v); }, value);
        }
        // The store's own problem takes precedence, then the first log line, then a file set
        // aside; later findings do not replace an earlier one.
        if (!store.saving()) reading.problem = store.problem();
    }
    // Through text and back, as the app's answers reach the driver (a NaN becomes null).
    reading.values = json::parse(reading.values.dump());
    for (const LogLine& line : log.Lines()) {
        if (reading.problem.empty()) reading.problem = line.text;
    }
    const fs::path file(path);
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(file.filename().string() + ".damaged-") && reading.problem.empty()) {
            reading.problem = "a damaged store was set aside as " + name;
        }
    }
    return reading;
}

// Keys come from a sorted set, so the text has a stable order, such as "diamond: expected 5, found
// 6". An empty result means equal.
std::string Difference(const json& expected, const json& found) {
    std::string text;
    for (const std::string& key : KeysOf(expected, found)) {
        if (SameAt(expected, found, key)) continue;
        if (!text.empty()) text += "; ";
        text += key + ": expected " + Shown(expected, key) + ", found " + Shown(found, key);
    }
    return text;
}

Placement Place(const json& found, const std::vector<json>& states, std::size_t answered) {
    Placement placement;
    // The states must hold at least one entry. Those before the answered one are not candidates:
    // with 1 line answered, a file still equal to states[0] is a loss.
    const std::size_t first = std::min(answered, states.size() - 1);
    for (std::size_t i = first; i < states.size(); ++i) {
        if (Difference(states[i], found).empty()) {
            placement.kind = Placement::Kind::AtState;
            placement.index = i;
            return placement;
        }
    }
    // Between two answers the store commits one Set at a time: every key holds either its
    // value before or its value after the step.
    for (std::size_t i = first; i + 1 < states.size(); ++i) {
        const json& before = states[i];
        const json& after = states[i + 1];
        std::vector<std::string> arrived;
        std::vector<std::string> pending;
        bool fits = true;
        std::set<std::string> keys = KeysOf(before, after);
        // Keys found in the file alone must be checked too, or a setting that neither state has
        // would go unnoticed.
        for (const auto& [key, value] : found.items()) keys.insert(key);
        for (const std::string& key : keys) {
            if (SameAt(before, after, key)) {
                if (!SameAt(before, found, key)) fits = false;
            } else if (SameAt(after, found, key)) {
                arrived.push_back(key);
            } else if (SameAt(before, found, key)) {
                pending.push_back(key);
            } else {
                fits = false;
            }
            if (!fits) break;
        }
        // Whole states were ruled out above, so a fit here has at least one arrived and one
        // pending key.
        if (fits) {
            placement.kind = Placement::Kind::WithinStep;
            placement.index = i;
            placement.arrived = std::move(arrived);
            placement.pending = std::move(pending);
            return placement;
        }
    }
    placement.kind = Placement::Kind::Lost;
    placement.index = first;
    placement.difference = Difference(states[first], found);
    return placement;
}

}  // namespace pf::durability
