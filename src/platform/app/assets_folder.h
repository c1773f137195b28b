#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pf {

// The folder of the app's assets when the command line names none: PEBBLEFORT_ASSETS when it is
// set, else the installed copy under the running executable's prefix (share/pebblefort, the
// layout of the package, install_layout.h), else the source tree's assets/ the app was built from,
// for runs from the build folder.
std::string FindAssetsFolder();

// The same choice with its inputs spelled out: the variable's value (empty when unset), the
// executable's resolved path (empty when unknown) and the source tree's folder. The installed
// copy counts only when it is a folder.
std::string ChooseAssetsFolder(std::string_view environment,
                               const std::filesystem::path& executable,
                               const std::string& sourceTree);

// Where an installed executable at `executable` finds its assets: share/pebblefort under its
// prefix (bin/pebblefort and lib/pebblefort/pebblefort-app both give share/pebblefort under the
// same prefix).
std::filesystem::path InstalledAssetsFolder(const std::filesystem::path& executable);

}  // namespace pf
