#pragma once

#include <filesystem>
#include <vector>

namespace pf {

// The executable a user starts, `pebblefort`, is a light front: it runs the tools that need no
// window itself and hands every other command line to the full app, which lives beside it in a
// build folder and in a private folder of the prefix once installed (the package's layout):
//   <prefix>/bin/pebblefort
//   <prefix>/lib/pebblefort/pebblefort-app
//   <prefix>/share/pebblefort/            the assets
inline constexpr const char* kFullAppName = "pebblefort-app";

// The prefix's folder of programs only the front runs, relative to the prefix.
std::filesystem::path PrivateProgramFolder();

// The prefix an installed executable at `executable` (its resolved path) belongs to: the parent
// of its folder for bin/pebblefort, the prefix above the private folder for the full app.
std::filesystem::path InstallPrefixOf(const std::filesystem::path& executable);

// Where the front at `front` (its resolved path) looks for the full app, in order: in the
// private folder of its prefix, then beside it (the build folder). Never $PATH or the working
// folder: a relative or empty `front` answers nothing.
std::vector<std::filesystem::path> FullAppCandidates(const std::filesystem::path& front);

}  // namespace pf
