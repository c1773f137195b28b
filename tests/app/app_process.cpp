/*
 * Starts a child process whose standard input and output are two pipes, and exchanges one line of
 * JSON each way per command. Send blocks until a whole answer line has come, so commands and
 * answers stay paired. Quit and the destructor share pid_ and in_: Quit resets both, so the
 * destructor neither closes the stream nor waits for the child a second time.
 */
#include "app/app_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pf::testing {

AppProcess::AppProcess(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 2);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        std::vector<char*> argv;
        std::string path = PF_APP_PATH;
        argv.push_back(path.data());
        std::vector<std::string> copy = args;
        // argv points into path and copy, so both must stay alive and unchanged until execv.
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = ::fdopen(toChild[1], "w");
    out_ = ::fdopen(fromChild[0], "r");
}

AppProcess::~AppProcess() {
    if (in_ != nullptr) std::fclose(in_);
    if (out_ != nullptr) std::fclose(out_);
    if (pid_ > 0) {
        int status = 0;
        // With WNOHANG, 0 means the child is still running; it is then killed and reaped.
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
}

nlohmann::json AppProcess::Send(const nlohmann::json& command) {
    const std::string line = command.dump() + "\n";
    std::fputs(line.c_str(), in_);
    std::fflush(in_);
    std::string answer;
    for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_)) {
        answer.push_back(static_cast<char>(c));
    }
    // If the child's output ends early, the text does not parse and a discarded value comes back
    // instead of an exception.
    return nlohmann::json::parse(answer, nullptr, false);
}

int AppProcess::Quit() {
    Send({{"cmd", "quit"}});
    std::fclose(in_);
    in_ = nullptr;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pf::testing
