// pebblefort-app: the app in a window, headless under the control protocol, or one of the tools
// (which `pebblefort` runs without starting this program).
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/adsdk/ad_sdk_system.h"
#include "platform/app/app_settings.h"
#include "platform/app/command_line.h"
#include "platform/app/reachability.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/headless/headless_runner.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/screen_notice.h"
#include "scenes/scene_list.h"
#include "tools.h"

namespace {

int RunApp(const pf::LaunchOptions& options) {
    pf::Engine engine(options.engine);
    // Captures from the first line on, so the log command also sees start-up.
    std::unique_ptr<pf::HeadlessRunner> runner;
    if (options.headless) runner = std::make_unique<pf::HeadlessRunner>(engine);
    // A store that cannot keep the player's progress says so on screen, once.
    engine.prefs().SetNoticeHandler([&engine](const std::string& notice) {
        engine.GetSystem<pf::ui::ScreenNotice>().Show(notice);
    });
    engine.GetSystem<pf::AppSettings>().Load(
        options.settingsFile.empty() ? pf::AppSettings::DefaultPath(engine) : options.settingsFile);
    // The simulated advertisements: the settings file's values, the command line over them, and
    // the frame clock headless so that a seeded run replays.
    auto ads = pf::adsdk::SimulatedAdSettings::FromAppSettings(engine.GetSystem<pf::AppSettings>());
    if (options.adFill) ads.fill = *options.adFill;
    if (options.adSeconds) ads.adSeconds = *options.adSeconds;
    ads.realTime = !options.headless;
    ads.seed = options.engine.seed;
    engine.GetSystem<pf::adsdk::AdSdkSystem>().Configure(ads);
    if (options.seedFromClock) {
        // The one thing needed to play the same dice again.
        pf::Log::Info("random seed " + std::to_string(options.engine.seed) +
                      " (--seed replays it)");
    }
    auto& reachability = engine.GetSystem<pf::NetworkReachabilityMonitor>();
    if (options.reachability) {
        reachability.Force(*options.reachability);
    } else if (!options.headless) {
        reachability.UseProbe(pf::DesktopReachability);
    }
    pf::RegisterScenes(engine);
    const pf::SceneInfo* start = nullptr;
    if (options.sceneName) {
        start = engine.FindScene(*options.sceneName);
    } else {
        start = engine.FindScene(options.sceneIndex.value_or(0));
    }
    if (start == nullptr) {
        std::cerr << "pebblefort: no such scene\n";
        return 2;
    }
    engine.LoadSceneNow(start->name);
    if (!options.headless) return pf::RunDesktop(engine, options.desktop);
    pf::Log::SetEcho(true);  // log lines reach stderr as well as the log command
    runner->Run(std::cin, std::cout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto exitCode = pf::RunTool(args)) return *exitCode;
    const pf::ParsedCommandLine parsed = pf::ParseCommandLine(args, pf::DesktopLaunchDefaults());
    if (!parsed.options) {
        if (!parsed.error.empty()) std::cerr << "pebblefort: " << parsed.error << "\n";
        std::cerr << pf::UsageText();
        return parsed.error.empty() ? 0 : 2;
    }
    return RunApp(*parsed.options);
}
