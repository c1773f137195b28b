/*
 * Covers how network reachability is worked out and how it is overridden. ReachabilityFromRoutes
 * gets text in the layout of Linux's IPv4 and IPv6 route tables and a function that tells whether
 * an interface is up, so the result does not depend on the machine's network. The engine test then
 * follows the precedence as Application::internetReachability shows it, and the last test covers
 * the --reachability option.
 */
#include "platform/app/reachability.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/core/engine.h"

namespace pf {
namespace {

// The IPv4 table opens with this line, which must not be taken for a route. The IPv6 table has no
// heading, so its rows start straight with an entry.
constexpr const char* kHeading =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds a default route: destination and mask are both zero. The flags are hexadecimal bits, with
// 0001 for up, 0002 for a gateway and 0200 for reject. So 0003 is a working route through a
// gateway, 0002 is one that is not up, and 0201 is up but refuses traffic.
std::string Ipv4(const std::string& iface, const std::string& flags) {
    return iface + "\t00000000\t010200C0\t" + flags + "\t0\t0\t0\t00000000\t0\t0\t0\n";
}

// The interface name comes last in an IPv6 entry and first in an IPv4 one, and the parameters
// follow the order of the columns.
std::string Ipv6(const std::string& destination, const std::string& flags,
                 const std::string& iface) {
    return destination + " 40 00000000000000000000000000000000 00 " +
           "00000000000000000000000000000000 00000100 00000001 00000000 " + flags + " " + iface +
           "\n";
}

TEST(Reachability, TheRouteTablesDecide) {
    const std::string v6Default = "00000000000000000000000000000000";
    struct Case {
        const char* what;
        std::string ipv4, ipv6;
        std::set<std::string> down;
        NetworkReachability expected;
    };
    // A route counts if it is up, does not reject, and its interface is neither loopback nor down.
    // Names like wwan0 and rmnet0 give the carrier answer, but a local network beats it, so rmnet0
    // together with wlan0 reads as local. The link-local, multicast and own-address entries are
    // all up on eth0 and still do not count. Damaged lines, such as one with flags 00x3, yield no
    // route and do not fail the call.
    const Case cases[] = {
        {"no tables", "", "", {}, NetworkReachability::NotReachable},
        {"a heading only", kHeading, "", {}, NetworkReachability::NotReachable},
        {"a default route on eth0",
         kHeading + Ipv4("eth0", "0003"),
         "",
         {},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"a link route without a gateway",
         kHeading + Ipv4("wlan0", "0001"),
         "",
         {},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"a route that is not up",
         kHeading + Ipv4("eth0", "0002"),
         "",
         {},
         NetworkReachability::NotReachable},
        {"a reject route",
         kHeading + Ipv4("eth0", "0201"),
         "",
         {},
         NetworkReachability::NotReachable},
        {"its interface is down",
         kHeading + Ipv4("eth0", "0003"),
         "",
         {"eth0"},
         NetworkReachability::NotReachable},
        {"loopback only",
         kHeading + Ipv4("lo", "0001"),
         Ipv6(v6Default, "00200200", "lo"),
         {},
         NetworkReachability::NotReachable},
        {"mobile data",
         kHeading + Ipv4("wwan0", "0003"),
         "",
         {},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"mobile data and a local network",
         kHeading + Ipv4("rmnet0", "0003") + Ipv4("wlan0", "0003"),
         "",
         {},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"IPv6 only",
         "",
         Ipv6(v6Default, "00000003", "eth0"),
         {},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"IPv6 link-local, multicast and own addresses only",
         kHeading,
         Ipv6("fe800000000000000000000000000000", "00000001", "eth0") +
             Ipv6("ff000000000000000000000000000000", "00000001", "eth0") +
             Ipv6("fd000000000000000000000000000002", "80200001", "eth0"),
         {},
         NetworkReachability::NotReachable},
        {"damaged lines",
         "eth0\n\teth0 x y zz\n" + Ipv4("eth0", "00x3"),
         "short line\n",
         {},
         NetworkReachability::NotReachable},
    };
    for (const Case& c : cases) {
        // An interface is up unless the row lists it in down, so most rows can leave that set
        // empty.
        const auto up = [&](const std::string& name) { return c.down.count(name) == 0; };
        EXPECT_EQ(ReachabilityFromRoutes(c.ipv4, c.ipv6, up), c.expected) << c.what;
    }
}

TEST(Reachability, AForcedAnswerBeatsTheProbeWhichBeatsTheEngineSetting) {
    EngineConfig config;
    // With no probe and no forced answer yet, the first check shows the engine setting by itself.
    config.networkReachable = false;
    Engine engine(config);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    auto& monitor = engine.GetSystem<NetworkReachabilityMonitor>();
    NetworkReachability desktop = NetworkReachability::ReachableViaCarrierDataNetwork;
    // The probe captures desktop by reference, so assigning to the variable changes its answer
    // without installing it again. The variable must therefore outlive the calls that ask.
    monitor.UseProbe([&] { return desktop; });
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
    desktop = NetworkReachability::NotReachable;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable)
        << "the desktop is asked again each time";
    // The probe is still installed and still says not reachable, so the local network answer can
    // only come from the forced value.
    monitor.Force(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(CommandLine, ReachabilityIsForcedByName) {
    const std::pair<const char*, NetworkReachability> cases[] = {
        {"none", NetworkReachability::NotReachable},
        {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    for (const auto& [name, reachability] : cases) {
        const auto parsed = ParseCommandLine({"--headless", "--reachability", name});
        ASSERT_TRUE(parsed.options) << parsed.error;
        // One option sets two things: the forced answer and the engine's own flag, which is false
        // for none and true for lan and carrier. ReachabilityName has to give back the same word.
        EXPECT_EQ(parsed.options->reachability, reachability) << name;
        EXPECT_EQ(parsed.options->engine.networkReachable,
                  reachability != NetworkReachability::NotReachable)
            << name;
        EXPECT_EQ(ReachabilityName(reachability), name);
    }
    // Without the option the field holds no value, which keeps "nothing forced" apart from a
    // forced none.
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options->reachability);
    // Unlike --lang, this option is strict about case, so NONE is refused. The error has to list
    // the accepted words.
    for (const char* bad : {"wifi", "NONE", ""}) {
        const auto parsed = ParseCommandLine({"--reachability", bad});
        EXPECT_FALSE(parsed.options) << bad;
        EXPECT_NE(parsed.error.find("none, lan or carrier"), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace pf
