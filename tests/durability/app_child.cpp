/*
 * Starts a program with its standard input and output on two pipes and talks to it line by line
 * until it ends or is killed. Output passes from the pipe into buffer_ and leaves it as whole
 * lines, also when it was read during a kill or a shutdown. pid_ stays above zero only while a
 * child is still to be waited for, so Kill and Finish never wait for the same child twice.
 */
#include "durability/app_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace pf::durability {

// A failed pipe or fork leaves pid_ at -1, which running() reports. A failed exec does not: the
// child then exits with 127 and its output simply ends.
AppChild::AppChild(const std::string& executable, const std::vector<std::string>& args,
                   const std::string& stderrFile) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps these ends out of other children, whose copies would hold back the end
    // of file; the dup2 copies do not carry the flag.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    std::vector<std::string> argvText{executable};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // By reference, because argv points into the strings of argvText.
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) ::dup2(err, 2);
        ::execv(executable.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (pid < 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return;
    }
    pid_ = pid;
    in_ = toChild[1];
    out_ = fromChild[0];
}

AppChild::~AppChild() {
    if (pid_ > 0) Kill();
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
}

bool AppChild::Write(const std::string& line) {
    if (in_ < 0) return false;
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the app is gone (SIGPIPE is ignored by the driver)
        done += static_cast<size_t>(n);
    }
    return true;
}

// An unfinished line stays buffered: "ok\npar" gives "ok" and leaves "par".
std::optional<std::string> AppChild::TakeLine() {
    const size_t end = buffer_.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return line;
}

// Reads what is there, waiting at most `timeoutMs` for the first byte; false at the end of the
// output or on timeout.
bool AppChild::FillBuffer(int timeoutMs) {
    if (out_ < 0) return false;
    pollfd ready{out_, POLLIN, 0};
    int polled = 0;
    do {
        polled = ::poll(&ready, 1, timeoutMs);
    } while (polled < 0 && errno == EINTR);
    if (polled <= 0) return false;
    char chunk[65536];
    ssize_t n = 0;
    do {
        n = ::read(out_, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
}

std::optional<std::string> AppChild::ReadLine(int timeoutMs) {
    // One deadline covers all reads, so output arriving in pieces does not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (auto line = TakeLine()) return line;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !FillBuffer(static_cast<int>(left.count()))) return std::nullopt;
    }
}

// Waits for the death before draining: with a zero timeout, a pipe that is empty for a moment
// would otherwise pass for the end. A last line without its line end is not returned.
std::vector<std::string> AppChild::Kill() {
    std::vector<std::string> answered;
    if (pid_ <= 0) return answered;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // The write end died with the app: everything it wrote is in the pipe, then end of file.
    while (FillBuffer(0)) {
    }
    while (auto line = TakeLine()) answered.push_back(*line);
    return answered;
}

// Returns the raw wait status, or -1 when there is no child or it had to be killed at the
// deadline.
int AppChild::Finish(int timeoutMs) {
    if (in_ >= 0) {
        ::close(in_);
        in_ = -1;
    }
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return -1;
        }
        // Keeps the app from blocking on a full output pipe while it ends.
        FillBuffer(10);
    }
    pid_ = -1;
    return status;
}

}  // namespace pf::durability
