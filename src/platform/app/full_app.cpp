#include "platform/app/full_app.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/app/install_layout.h"

namespace pf {
namespace {

// What a shell answers for a program it cannot find.
constexpr int kExitMissingProgram = 127;

}  // namespace

int ExecFullApp(char** argv) {
    std::error_code ec;
    // Resolved, so a symlink to the front (a launcher in ~/bin, say) finds the real prefix.
    const std::filesystem::path front = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "pebblefort: cannot find its own executable to start " << kFullAppName << ": "
                  << ec.message() << "\n";
        return kExitMissingProgram;
    }
    std::string tried;
    for (const std::filesystem::path& candidate : FullAppCandidates(front)) {
        if (::access(candidate.c_str(), X_OK) != 0) {
            tried += "\n  " + candidate.string();
            continue;
        }
        ::execv(candidate.c_str(), argv);
        // Only a failed exec comes back.
        std::cerr << "pebblefort: cannot start " << candidate.string() << ": "
                  << std::strerror(errno) << "\n";
        return kExitMissingProgram;
    }
    std::cerr << "pebblefort: the app " << kFullAppName << " is missing; looked for:" << tried
              << "\n";
    return kExitMissingProgram;
}

}  // namespace pf
