#include "platform/app/assets_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/app/install_layout.h"

#ifndef PF_DEFAULT_ASSETS_DIR
#define PF_DEFAULT_ASSETS_DIR "assets"
#endif

namespace pf {

std::filesystem::path InstalledAssetsFolder(const std::filesystem::path& executable) {
    return InstallPrefixOf(executable) / "share" / "pebblefort";
}

std::string ChooseAssetsFolder(std::string_view environment,
                               const std::filesystem::path& executable,
                               const std::string& sourceTree) {
    if (!environment.empty()) return std::string(environment);
    if (executable.is_absolute()) {
        const std::filesystem::path installed = InstalledAssetsFolder(executable);
        std::error_code ec;
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
    }
    return sourceTree;
}

std::string FindAssetsFolder() {
    const char* env = std::getenv("PEBBLEFORT_ASSETS");
    // The link resolves to the file itself, so a symlink to the executable (a launcher in
    // ~/bin, say) still finds the assets beside the real one.
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ChooseAssetsFolder(env != nullptr ? env : "", ec ? std::filesystem::path() : executable,
                              PF_DEFAULT_ASSETS_DIR);
}

}  // namespace pf
