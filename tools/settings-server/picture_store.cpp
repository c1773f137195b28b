/*
 * Checks a picture's place and content, then publishes it with a single rename. StorePicture makes
 * its checks before it touches the disk, and only then creates the folder and hands the bytes to
 * ReplaceAtomically. Failures travel back as false or no path, with the reason in the optional
 * error string.
 */
#include "settings-server/picture_store.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/image/image.h"
#include "settings-server/settings_routes.h"

namespace pf::settings_server {

namespace {

namespace fs = std::filesystem;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Reads errno, so it must be called before another system call can overwrite the failure's code.
std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// write may take only part of the bytes, so the rest is offered again; an interrupted call is
// repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes a hidden file beside `target` and renames it into place; on any failure the hidden
// file goes and `target` is as it was.
bool ReplaceAtomically(const fs::path& target, std::string_view bytes, std::string* error) {
    // Staying in the target's own folder keeps the rename within one file system. mkostemp fills
    // in the X's in place, so the string must be modifiable.
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkostemp creates the file exclusively, so no link is followed to make it.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, SystemError("cannot create a file in " + target.parent_path().string()));
        return false;
    }
    // Readable by whoever serves the folder, as a copied-in file would be.
    bool written = fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    if (!written) SetError(error, SystemError("cannot write " + temporary));
    // The descriptor is closed even after a failure, but a close error is reported only when
    // nothing failed earlier, which keeps the first reason.
    if (close(fd) != 0 && written) {
        written = false;
        SetError(error, SystemError("cannot write " + temporary));
    }
    // Comes after fsync and close, so the final name never points at bytes whose writing had
    // failed.
    if (written && rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        SetError(error, SystemError("cannot put the picture at " + target.string()));
    }
    if (!written) unlink(temporary.c_str());
    return written;
}

}  // namespace

bool IsServablePicture(std::string_view bytes) {
    return DecodeImage(bytes).has_value();
}

std::optional<fs::path> StorePicture(const fs::path& pictures, std::string_view folder,
                                     std::string_view id, std::string_view bytes,
                                     std::string* error) {
    const auto target = PicturePath(pictures, folder, std::string(id) + ".jpg");
    if (!target) {
        SetError(error,
                 "the folder must be bigadlandscape, bigadportrait, icons or moregames, and the "
                 "id a plain name (letters, digits, '.', '_' and '-', not starting with '.')");
        return std::nullopt;
    }
    if (!IsServablePicture(bytes)) {
        SetError(error, "not a whole PNG or JPEG picture of at most " +
                            std::to_string(kMaxImagePixels) + " pixels");
        return std::nullopt;
    }
    std::error_code code;
    // A folder that already exists is not an error here.
    fs::create_directories(target->parent_path(), code);
    if (code) {
        SetError(error, "cannot make " + target->parent_path().string() + ": " + code.message());
        return std::nullopt;
    }
    if (!ReplaceAtomically(*target, bytes, error)) return std::nullopt;
    return target;
}

}  // namespace pf::settings_server
