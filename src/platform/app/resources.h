#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pf {

// Text and binary resources by path under the engine's assets folder. A path is given without
// extension, as game code names it ("Config/Player", "Lang/English"); the usual extensions are
// tried in turn. A missing resource answers none and is never an error.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& path);
    // The file that `path` resolves to, or none; paths leaving the assets folder are refused.
    static std::optional<std::string> Resolve(const std::string& path,
                                              const std::vector<std::string>& extensions);
};

}  // namespace pf
