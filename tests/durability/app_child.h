#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace pf::durability {

// The app as a child process spoken to over pipes: command lines in on its standard input,
// answer lines out of its standard output, its standard error into a file. Unlike a test's
// conversation helper it can be killed at any moment, and afterwards says which answers the
// app had already written.
class AppChild {
public:
    AppChild(const std::string& executable, const std::vector<std::string>& args,
             const std::string& stderrFile);
    ~AppChild();
    AppChild(const AppChild&) = delete;
    AppChild& operator=(const AppChild&) = delete;

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Hands the app one line (a line end is added); false once the app is gone.
    bool Write(const std::string& line);
    // The next answer line, waiting at most `timeoutMs`; nothing when the app ended or was slow.
    std::optional<std::string> ReadLine(int timeoutMs);
    // SIGKILL, then the answer lines the app had written before it died.
    std::vector<std::string> Kill();
    // Closes its input and waits for it to end: its exit status as waitpid gives it.
    int Finish(int timeoutMs);

private:
    bool FillBuffer(int timeoutMs);
    std::optional<std::string> TakeLine();

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

}  // namespace pf::durability
