#pragma once

#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace pf {

class Engine;

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// Opens links without a shell. Only http, https, mailto and store links are accepted, and
// "file://" followed by the absolute path of an existing regular file (not a link) inside the
// engine's persistent data folder (the picture a share hands over); anything else is refused with
// a warning line. Every accepted link is recorded; on the desktop it is also handed to the
// system's opener as a single argument (a file as its resolved path).
class LinkOpener : public EngineSystem {
public:
    explicit LinkOpener(Engine& engine) : engine_(engine) {}
    bool Open(const std::string& url);
    // Whether a link that is not a file may be opened.
    static bool IsAllowed(const std::string& url);
    // The resolved path of a "file://" link that may be opened, or empty.
    std::string AllowedFile(const std::string& url) const;
    const std::vector<std::string>& opened() const { return opened_; }
    // Whether accepted links are handed to the desktop's opener (off headless and in tests).
    void SetLaunchExternally(bool launch) { launch_ = launch; }

private:
    Engine& engine_;
    std::vector<std::string> opened_;
    bool launch_ = false;
};

// The app as game code reaches it.
class Application {
public:
    static bool OpenURL(const std::string& url);
    static const std::string& systemLanguage();
    // See NetworkReachabilityMonitor: forced, the desktop's route tables, or the engine's setting.
    static NetworkReachability internetReachability();
    static const std::string& persistentDataPath();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Quit();
};

}  // namespace pf
