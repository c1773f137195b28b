/*
 * Finds resources under the assets folder and reads them whole within a byte limit. LoadText and
 * LoadBytes take the same route with different extension lists: Resolve turns the name into the
 * first matching file, then ReadRegularFile opens it, checks its type and size on the open
 * descriptor and reads it. The root folder is asked of the current engine on each call.
 */
#include "platform/app/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/core/engine.h"

namespace pf {
namespace {

// Tried from left to right, so a file with the exact name wins over one with an extension, and
// Player.txt wins over Player.json.
const std::vector<std::string> kTextExtensions = {"", ".txt", ".json", ".xml", ".bytes"};
const std::vector<std::string> kBinaryExtensions = {"", ".png", ".jpg", ".jpeg", ".bytes"};

// Compares whole path parts: "a..b" is accepted, while "a/../b" is refused although it would stay
// inside the folder.
bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Not copyable, because two owners would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::optional<std::string> Refuse(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string* error) {
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting; the
    // type is then checked on the open file itself, never on a name that may change meanwhile.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // errno is read right after the failing call, before another call can overwrite it.
    if (file.get() < 0) return Refuse(error, std::strerror(errno));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return Refuse(error, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Refuse(error, "not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Refuse(error, tooLarge);
    }
    // One byte beyond what fstat saw, to notice a file that grows while it is read.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // The new size is at least one byte more than what is filled. With a limit of 10 and a
        // file first seen at 4 bytes, the buffer goes 5, 10, 11, and filling the eleventh byte is
        // what proves the file too large.
        if (filled == bytes.size()) {
            if (filled > maxBytes) return Refuse(error, tooLarge);
            bytes.resize(std::min(maxBytes + 1, filled * 2));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        // A signal interrupted the read before any data came; that is no failure, so it is tried
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Refuse(error, std::strerror(errno));
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) return Refuse(error, tooLarge);
    // Cuts off the spare room, at least the one extra byte when the file did not grow.
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> Resources::Resolve(const std::string& path,
                                              const std::vector<std::string>& extensions) {
    if (!IsSafeRelative(path)) return std::nullopt;
    const std::filesystem::path root(Engine::current().assetsPath());
    for (const auto& ext : extensions) {
        std::error_code ec;
        // The extension is appended to the text, so a dot already in the name stays: "level.1"
        // becomes "level.1.txt".
        const std::filesystem::path candidate = root / (path + ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Resolve(path, kTextExtensions);
    if (!file) return std::nullopt;
    return ReadRegularFile(*file, kMaxResourceBytes);
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& path) {
    auto file = Resolve(path, kBinaryExtensions);
    if (!file) return std::nullopt;
    const std::optional<std::string> bytes = ReadRegularFile(*file, kMaxResourceBytes);
    if (!bytes) return std::nullopt;
    return std::vector<unsigned char>(bytes->begin(), bytes->end());
}

}  // namespace pf
