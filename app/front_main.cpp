// pebblefort: the tools that need no window (`solve`, `tables`) run here, in a program that links
// none of the window, sound, picture and network libraries, so they start as fast as a plain
// program; every other command line becomes the full app, pebblefort-app, in this same process.
#include <string>
#include <vector>

#include "platform/app/full_app.h"
#include "tools.h"

int main(int argc, char** argv) {
    if (const auto exitCode = pf::RunTool(std::vector<std::string>(argv + 1, argv + argc))) {
        return *exitCode;
    }
    return pf::ExecFullApp(argv);
}
