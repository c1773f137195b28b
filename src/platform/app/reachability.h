#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/application.h"
#include "platform/core/engine_system.h"

namespace pf {

class Engine;

// "none", "lan" or "carrier", as the command line names the three answers.
std::optional<NetworkReachability> ParseReachability(std::string_view name);
std::string_view ReachabilityName(NetworkReachability reachability);

// What the kernel's route tables (the text of /proc/net/route and /proc/net/ipv6_route) say:
// reachable when a route that is up and not a reject route leads through an interface other
// than loopback that is up. IPv6 routes count unless they are local, link-local or multicast.
// Mobile-data interfaces (wwan*, ww*, rmnet*, ppp*) are the carrier, anything else the local
// network, which wins when both are there.
NetworkReachability ReachabilityFromRoutes(
    std::string_view ipv4Routes, std::string_view ipv6Routes,
    const std::function<bool(const std::string& interfaceName)>& interfaceUp);
// This machine's answer now, from /proc and /sys/class/net/<name>/operstate.
NetworkReachability DesktopReachability();

// Whether the network can be reached, as `Application::internetReachability` answers it: a
// forced answer (the command line), else the probe (the window app asks the desktop each time),
// else the engine's setting.
class NetworkReachabilityMonitor : public EngineSystem {
public:
    explicit NetworkReachabilityMonitor(Engine& engine) : engine_(engine) {}
    void Force(NetworkReachability reachability) { forced_ = reachability; }
    void UseProbe(std::function<NetworkReachability()> probe) { probe_ = std::move(probe); }
    NetworkReachability Current() const;

private:
    Engine& engine_;
    std::optional<NetworkReachability> forced_;
    std::function<NetworkReachability()> probe_;
};

}  // namespace pf
