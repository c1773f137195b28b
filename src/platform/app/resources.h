#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pf {

// The most a resource file, a sprite picture or a record file may hold.
inline constexpr std::size_t kMaxResourceBytes = std::size_t{16} << 20;

// The whole content of `path` when it is a regular file (symbolic links followed) of at most
// `maxBytes`; otherwise none, with the reason in `error` when given. A device, a FIFO or a
// folder is refused without being read or waited on, and the size is checked while reading too,
// so a file that grows meanwhile is refused rather than read without end. Every file the app
// reads from its assets, its settings file or its data folder goes through here.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string* error = nullptr);

// Text and binary resources by path under the engine's assets folder. A path is given without
// extension, as game code names it ("Config/Player", "Lang/English"); the usual extensions are
// tried in turn. A missing resource answers none and is never an error; so does one that is no
// regular file or holds more than kMaxResourceBytes.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& path);
    // The file that `path` resolves to, or none; paths leaving the assets folder are refused.
    static std::optional<std::string> Resolve(const std::string& path,
                                              const std::vector<std::string>& extensions);
};

}  // namespace pf
