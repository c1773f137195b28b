#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf::testing {

// `pebblefort <args>` with a conversation over its standard input and output: one JSON command
// a line in, one JSON answer a line out. The process is killed if it is still running when the
// conversation is dropped, so a failed test leaves nothing behind.
class AppProcess {
public:
    explicit AppProcess(const std::vector<std::string>& args);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool running() const { return in_ != nullptr && out_ != nullptr; }
    pid_t pid() const { return pid_; }

    // The answer to the command; a discarded JSON value if the answer line is not JSON.
    nlohmann::json Send(const nlohmann::json& command);
    // Ends the conversation and answers the exit code.
    int Quit();

    nlohmann::json State() { return Send({{"cmd", "dump"}})["state"]; }
    void Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

}  // namespace pf::testing
