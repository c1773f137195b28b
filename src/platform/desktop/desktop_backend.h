#pragma once

#include <string>

namespace pf {

class Engine;

struct DesktopOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Pebble Fort";
};

// Runs the engine in a desktop window until it is closed; answers the process exit code.
int RunDesktop(Engine& engine, const DesktopOptions& options);

}  // namespace pf
