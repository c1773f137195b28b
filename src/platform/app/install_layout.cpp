/*
 * Derives the install prefix from an executable's path by its folder names alone, without looking
 * at the disk, and builds from it the places to look for the full app.
 */
#include "platform/app/install_layout.h"

#ifndef PF_APP_PRIVATE_DIR
#define PF_APP_PRIVATE_DIR "lib/pebblefort"
#endif

namespace pf {

std::filesystem::path PrivateProgramFolder() {
    return PF_APP_PRIVATE_DIR;
}

std::filesystem::path InstallPrefixOf(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.lexically_normal().parent_path();
    const std::filesystem::path privateFolder = PrivateProgramFolder();
    std::filesystem::path prefix = folder;
    // Climbs one level for each part of the private folder. With lib/pebblefort,
    // /usr/lib/pebblefort leads to /usr and joins back to itself; /usr/bin leads to /, does not
    // match, and its parent /usr is taken.
    for (const auto& part [[maybe_unused]] : privateFolder) prefix = prefix.parent_path();
    if (prefix / privateFolder == folder) return prefix;
    return folder.parent_path();
}

std::vector<std::filesystem::path> FullAppCandidates(const std::filesystem::path& front) {
    if (!front.is_absolute()) return {};
    const std::filesystem::path normal = front.lexically_normal();
    return {InstallPrefixOf(normal) / PrivateProgramFolder() / kFullAppName,
            normal.parent_path() / kFullAppName};
}

}  // namespace pf
