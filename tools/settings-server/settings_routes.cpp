/*
 * Answers two form posts with text looked up in the settings database, and picture requests with
 * JPEG bytes read from disk. A form field travels from the request through a database lookup to a
 * reply whose content type depends on whether anything was found. A picture request first has its
 * folder and file names checked as text, then the file is resolved and read in full, and last the
 * Range header decides how much of it is sent. The name checks must come before the disk is
 * touched, because the names are joined into a path.
 */
#include "settings-server/settings_routes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "settings-server/byte_ranges.h"

namespace pf::settings_server {

namespace {

constexpr std::array<std::string_view, 4> kPictureFolders = {"bigadlandscape", "bigadportrait",
                                                             "icons", "moregames"};
constexpr std::string_view kPictureExtension = ".jpg";
// Counts the extension too, so a picture name has at most 196 characters before ".jpg".
constexpr std::size_t kMaxNameLength = 200;

// A form field from either form encoding; empty when absent.
std::string FormValue(const httplib::Request& request, const std::string& name) {
    // Parameters win over a multipart part of the same name.
    if (request.has_param(name)) return request.get_param_value(name);
    if (request.has_file(name)) return request.get_file_value(name).content;
    return {};
}

// A file descriptor closed with its owner.
class OwnedFd {
public:
    // Takes ownership of `fd`. A negative value is accepted, so the result of open() can be passed
    // straight in and tested through get().
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // in between.
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads `name` from `folder` only when it is a regular file that resolves inside the folder:
// a link that leads out of it, to a directory or to a device, FIFO or socket is not served.
bool ReadPicture(const std::filesystem::path& folder, std::string_view name, std::string& bytes) {
    std::error_code error;
    const auto real_folder = std::filesystem::canonical(folder, error);
    if (error) return false;
    // A missing file makes canonical() report an error, which ends as false here and as a 404 in
    // the route.
    const auto real_file = std::filesystem::canonical(folder / std::string(name), error);
    // The resolved file must lie directly in the folder. A link to another file in the same folder
    // passes, and the target's own name is what gets opened below.
    if (error || real_file.parent_path() != real_folder) return false;
    const OwnedFd directory(open(real_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0) return false;
    // No link is followed from here on, should one be put in the file's place meanwhile, and
    // opening a FIFO does not wait for a writer.
    const OwnedFd file(openat(directory.get(), real_file.filename().c_str(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // The type is read from the open descriptor, not from the path, so the file checked is the
    // very one read below.
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    bytes.clear();
    // Only a size hint: the loop reads until end of file, whatever length was reported.
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(file.get(), buffer, sizeof buffer);
        if (n == 0) return true;
        // `bytes` may hold part of the file at this point, so callers must use it only after true.
        if (n < 0) return false;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// The picture, or the parts of it the Range header asks for.
void AnswerPicture(const httplib::Request& request, httplib::Response& response,
                   std::string bytes) {
    constexpr const char* kType = "image/jpeg";
    const std::string size = std::to_string(bytes.size());
    const RangePlan plan = PlanRanges(request.get_header_value("Range"), bytes.size());
    response.set_header("Accept-Ranges", "bytes");
    if (plan.answer == RangePlan::Answer::Whole) {
        response.set_content(bytes, kType);
        return;
    }
    if (plan.answer == RangePlan::Answer::Unsatisfiable) {
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + size);
        response.set_content("Range Not Satisfiable", "text/plain");
        return;
    }
    const auto content_range = [&size](const ByteRange& range) {
        return "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" +
               size;
    };
    response.status = 206;
    if (plan.ranges.size() == 1) {
        const ByteRange& range = plan.ranges.front();
        response.set_header("Content-Range", content_range(range));
        // Both ends of a range are inclusive, hence the + 1: first 0 and last 499 give 500 bytes,
        // announced as "bytes 0-499/1000". This relies on first <= last < size.
        response.set_content(bytes.substr(range.first, range.last - range.first + 1), kType);
        return;
    }
    constexpr std::string_view kBoundary = "pebblefort-picture-part";
    std::string body;
    // With several ranges, each part carries its own Content-Range and the response itself has
    // none. Parts follow the order of the plan.
    for (const ByteRange& range : plan.ranges) {
        body.append("--").append(kBoundary).append("\r\nContent-Type: ").append(kType);
        body.append("\r\nContent-Range: ").append(content_range(range)).append("\r\n\r\n");
        body.append(bytes, range.first, range.last - range.first + 1).append("\r\n");
    }
    body.append("--").append(kBoundary).append("--\r\n");
    response.set_content(body, "multipart/byteranges; boundary=" + std::string(kBoundary));
}

// A miss is recognised by comparing the text with `kNotFound`. No status is set, so a miss leaves
// with the same status as a hit, unlike a missing picture.
void AnswerText(httplib::Response& response, const std::string& text) {
    const bool found = text != kNotFound;
    response.set_content(text, found ? "application/json" : "text/plain");
}

}  // namespace

bool IsPictureFolder(std::string_view folder) {
    for (const std::string_view known : kPictureFolders) {
        if (folder == known) return true;
    }
    return false;
}

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (const char c : name) {
        // Explicit ranges keep the test independent of the locale and refuse every byte outside
        // ASCII.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) return false;
    }
    // Two dots in a row are refused anywhere, so "a..b.jpg" fails while "a.b.jpg" passes.
    return name.find("..") == std::string_view::npos;
}

std::optional<std::filesystem::path> PicturePath(const std::filesystem::path& pictures,
                                                 std::string_view folder, std::string_view file) {
    if (!IsPictureFolder(folder) || !IsPlainName(file)) return std::nullopt;
    // The comparison is case-sensitive: "7.jpg" passes and "7.JPG" does not.
    if (file.size() <= kPictureExtension.size() || !file.ends_with(kPictureExtension)) {
        return std::nullopt;
    }
    return pictures / std::string(folder) / std::string(file);
}

std::string SettingsAnswer(const SettingsDatabase& database, std::string_view table,
                           std::string_view package_name) {
    // The row is wrapped as a one-element array, whereas GamesAnswer passes its list on as the
    // database gives it.
    if (const auto row = database.SettingsRow(table, package_name)) return "[" + *row + "]";
    return std::string(kNotFound);
}

std::string GamesAnswer(const SettingsDatabase& database, std::string_view table) {
    if (auto list = database.GamesList(table)) return std::move(*list);
    return std::string(kNotFound);
}

void AddRoutes(httplib::Server& server, const SettingsDatabase& database,
               const std::filesystem::path& pictures) {
    // The handlers keep a reference to `database` but their own copy of the `pictures` path.
    server.Post(std::string(kSettingsPath),
                [&database](const httplib::Request& request, httplib::Response& response) {
                    AnswerText(response, SettingsAnswer(database, FormValue(request, "tablename"),
                                                        FormValue(request, "packageName")));
                });
    server.Post(std::string(kGamesPath),
                [&database](const httplib::Request& request, httplib::Response& response) {
                    AnswerText(response, GamesAnswer(database, FormValue(request, "tablename")));
                });
    // Matches exactly two non-empty segments, so "/icons/7.jpg" gets here and "/icons/a/7.jpg"
    // does not.
    server.Get(R"(/([^/]+)/([^/]+))",
               [pictures](const httplib::Request& request, httplib::Response& response) {
                   const std::string folder = request.matches[1].str();
                   const std::string file = request.matches[2].str();
                   std::string bytes;
                   // Used only as a check; the path it returns is dropped, since ReadPicture
                   // resolves folder and name itself. A refused name answers 400, and an
                   // acceptable name that cannot be read answers 404.
                   if (!PicturePath(pictures, folder, file)) {
                       response.status = 400;
                       response.set_content("Bad picture path", "text/plain");
                   } else if (!ReadPicture(pictures / folder, file, bytes)) {
                       response.status = 404;
                       response.set_content(std::string(kNotFound), "text/plain");
                   } else {
                       AnswerPicture(request, response, std::move(bytes));
                   }
               });
}

}  // namespace pf::settings_server
