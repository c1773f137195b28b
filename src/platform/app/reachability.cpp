/*
 * Tells whether the machine has no network, a local one or a carrier's, by reading the kernel's
 * route tables as text. DesktopReachability fetches the tables and supplies the interface check;
 * ReachabilityFromRoutes judges them from its arguments alone, so it can be run on made-up tables.
 * NetworkReachabilityMonitor stands above both and picks the source of each answer, keeping no
 * earlier result.
 */
#include "platform/app/reachability.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/engine.h"

namespace pf {
namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;
constexpr unsigned long kRouteLocal = 0x80000000;

// Splits on white space and drops blank lines. Rows may differ in length, so callers check the
// size before they index.
std::vector<std::vector<std::string>> Rows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; fields >> field;) row.push_back(field);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

// The whole text must be hexadecimal digits. The IPv4 heading "Flags" starts with the valid digit
// F but stops at l, so it answers none and its row drops out.
std::optional<unsigned long> Hex(const std::string& text) {
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, code] = std::from_chars(text.data(), end, value, 16);
    if (text.empty() || code != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// "wwan0" starts with "ww" and counts as mobile data; "wlan0" does not.
bool IsCarrier(const std::string& name) {
    for (std::string_view prefix : {"ww", "rmnet", "ppp"}) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// Reads to the end of the stream instead of trusting a file size, which /proc reports as zero. A
// file that cannot be opened gives an empty text.
std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<NetworkReachability> ParseReachability(std::string_view name) {
    if (name == "none") return NetworkReachability::NotReachable;
    if (name == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (name == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    return std::nullopt;
}

std::string_view ReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "none";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "carrier";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "lan";
    }
    return "none";
}

NetworkReachability ReachabilityFromRoutes(
    std::string_view ipv4Routes, std::string_view ipv6Routes,
    const std::function<bool(const std::string& interfaceName)>& interfaceUp) {
    bool lan = false, carrier = false;
    // Flags 0003 pass, having the up bit and no reject bit; 0201 is up but rejects and is dropped.
    const auto consider = [&](const std::string& name, unsigned long flags) {
        if (name == "lo" || (flags & kRouteUp) == 0 || (flags & kRouteReject) != 0) return;
        // Asked last, since on the desktop each question reads a file.
        if (!interfaceUp(name)) return;
        (IsCarrier(name) ? carrier : lan) = true;
    };
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT (a heading first)
    for (const auto& row : Rows(ipv4Routes)) {
        if (row.size() < 4) continue;
        if (const auto flags = Hex(row[3])) consider(row[0], *flags);
    }
    // Destination PrefixLength Source SourcePrefixLength NextHop Metric RefCnt Use Flags Iface
    for (const auto& row : Rows(ipv6Routes)) {
        // An IPv6 destination is 16 bytes written as 32 hexadecimal digits without colons;
        // anything else is not a route row.
        if (row.size() < 10 || row[0].size() != 32) continue;
        const auto flags = Hex(row[8]);
        if (!flags || (*flags & kRouteLocal) != 0) continue;
        const std::string& destination = row[0];
        const bool multicast = destination.compare(0, 2, "ff") == 0;
        // Link-local is fe80::/10. Ten fixed bits leave two free in the third digit, so it runs
        // from 8 to b.
        const bool linkLocal =
            destination.compare(0, 3, "fe8") == 0 || destination.compare(0, 3, "fe9") == 0 ||
            destination.compare(0, 3, "fea") == 0 || destination.compare(0, 3, "feb") == 0;
        if (multicast || linkLocal) continue;
        consider(row[9], *flags);
    }
    // Chosen only after both tables are read, so the order of the routes has no influence.
    if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

NetworkReachability DesktopReachability() {
    return ReachabilityFromRoutes(
        ReadSmallFile("/proc/net/route"), ReadSmallFile("/proc/net/ipv6_route"),
        [](const std::string& name) {
            // Names come from the kernel's table; one with a path in it is not an interface.
            if (name.find('/') != std::string::npos || name == "." || name == "..") return false;
            // The file ends in a newline, which has to go before the whole-word comparisons below
            // can match.
            std::string state = ReadSmallFile("/sys/class/net/" + name + "/operstate");
            while (!state.empty() && (state.back() == '\n' || state.back() == ' '))
                state.pop_back();
            // Virtual interfaces report "unknown"; an interface with no state file is taken
            // at the route table's word.
            return state.empty() || state == "up" || state == "unknown";
        });
}

NetworkReachability NetworkReachabilityMonitor::Current() const {
    // A forced answer hides the probe even when the probe is set later. The engine's setting is
    // yes or no, so that last fallback cannot answer carrier.
    if (forced_) return *forced_;
    if (probe_) return probe_();
    return engine_.networkReachable() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                      : NetworkReachability::NotReachable;
}

}  // namespace pf
