/*
 * Checks links against a fixed list of schemes or, for files, against the data folder, and starts
 * the desktop's opener for those that pass; the Application functions forward to the current
 * engine and its systems. Open tries AllowedFile for a "file" link and falls back to IsAllowed
 * when no file resolved, records what passes, and launches only when launch_ is set.
 */
#include "platform/app/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

#include "platform/app/reachability.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

extern char** environ;

namespace pf {
namespace {

std::string Scheme(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

bool LinkOpener::IsAllowed(const std::string& url) {
    static const std::vector<std::string> kSchemes = {"http",   "https",     "mailto",
                                                      "market", "itms-apps", "itms-appss"};
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    });
    const std::string scheme = Scheme(url);
    if (!clean || std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end()) {
        return false;
    }
    // A web link needs a host.
    if (scheme == "http" || scheme == "https") {
        return url.size() > scheme.size() + 3 && url.compare(scheme.size(), 3, "://") == 0;
    }
    return url.size() > scheme.size() + 1;
}

std::string LinkOpener::AllowedFile(const std::string& url) const {
    namespace fs = std::filesystem;
    const std::string prefix = "file://";
    if (url.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string text = url.substr(prefix.size());
    if (text.empty() || text.front() != '/' || std::any_of(text.begin(), text.end(), [](char c) {
            return std::iscntrl(static_cast<unsigned char>(c));
        })) {
        return {};
    }
    const std::string& dataPath = engine_.persistentDataPath();
    if (dataPath.empty()) return {};
    std::error_code ec;
    const fs::path root = fs::canonical(dataPath, ec);
    if (ec) return {};
    const fs::path given(text);
    if (!given.has_filename()) return {};
    // The folder is resolved, links and ".." included; the file itself must be a regular file
    // and not a link, which could lead anywhere.
    const fs::path folder = fs::canonical(given.parent_path(), ec);
    if (ec) return {};
    const fs::path file = folder / given.filename();
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular || ec) return {};
    // Compared by path component, not by character: with root /data/app, the folder
    // /data/app/shots passes, while /data/app2 differs at its last name and is refused.
    const auto [rootEnd, folderAt] =
        std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
    if (rootEnd != root.end()) return {};
    (void)folderAt;
    return file.string();
}

// True means the link was accepted and recorded, not that anything opened: it is also returned
// with launching off or when the opener cannot start.
bool LinkOpener::Open(const std::string& url) {
    const std::string file = Scheme(url) == "file" ? AllowedFile(url) : std::string();
    if (file.empty() && !IsAllowed(url)) {
        Log::Warning("refused to open link: " + url);
        return false;
    }
    opened_.push_back(url);
    Log::Info("open link: " + url);
    if (!launch_) return true;
    // The URL (or the file's path) is one argument of the opener: no shell ever sees it.
    const std::string& argument = file.empty() ? url : file;
    const char* argv[] = {"xdg-open", argument.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        Log::Warning("no link opener available for: " + url);
        return true;
    }
    // The child has to be waited for or it stays a zombie; a detached thread does that without
    // blocking the caller. It takes pid by value because this call may have returned by then.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool Application::OpenURL(const std::string& url) {
    return Engine::current().GetSystem<LinkOpener>().Open(url);
}

const std::string& Application::systemLanguage() {
    return Engine::current().systemLanguage();
}

NetworkReachability Application::internetReachability() {
    return Engine::current().GetSystem<NetworkReachabilityMonitor>().Current();
}

const std::string& Application::persistentDataPath() {
    return Engine::current().persistentDataPath();
}

int Application::targetFrameRate() {
    return Engine::current().targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::current().SetTargetFrameRate(fps);
}
void Application::Quit() {
    Engine::current().RequestQuit();
}

}  // namespace pf
