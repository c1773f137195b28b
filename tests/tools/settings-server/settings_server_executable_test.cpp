// Runs the real executable: its commands, and the server on a free port.

#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "tools/settings-server/serving.h"
#include "tools/settings-server/temp_folder.h"

// POSIX leaves it to the program to declare this variable. Passing it to posix_spawn gives the
// child the test's own environment.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// The build supplies the path of the binary through this macro.
const char* const kServer = PF_SETTINGS_SERVER_PATH;

// A started process and the read end of its output pipe. Wait must be called once for each one, to
// reap the process and close the pipe.
struct Child {
    pid_t pid = -1;
    int stdout_fd = -1;
};

// Starts the server binary with its standard output on a pipe.
std::optional<Child> Spawn(const std::vector<std::string>& args) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return std::nullopt;
    // The child carries these out in the order they were added, so the write end is copied onto
    // standard output before both original pipe descriptors are closed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    std::vector<std::string> all = {kServer};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in all, so they are taken only after it is complete:
    // growing the vector later could move the strings. The list must end with a null pointer.
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Child child;
    const int spawned = posix_spawn(&child.pid, kServer, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end. While it stayed open, reading the pipe would
    // never report the end of output, even after the child had gone.
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        return std::nullopt;
    }
    child.stdout_fd = pipe_fds[0];
    return child;
}

// Follows the shell's convention for a process ended by a signal: 128 plus its number, so SIGTERM
// (15) gives 143. The pipe is closed only after the exit, so the child can't lose its reader while
// it is still writing.
int Wait(Child& child) {
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.stdout_fd);
    child.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunTool(const std::vector<std::string>& args) {
    auto child = Spawn(args);
    return child ? Wait(*child) : -1;
}

// The first line of output, within the time limit.
std::string ReadLine(int fd, std::chrono::milliseconds limit) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0) continue;
        // Reads one byte at a time so that nothing after the newline is taken from the pipe. At
        // the end of output or of the time limit, the caller gets whatever part of the line has
        // come.
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return line;
}

TEST(SettingsServerExecutable, CommandsFillTheDatabaseAndTheServerAnswersOnAFreePort) {
    pf::testing::TempFolder folder;
    const std::string db = folder.PathOf("settings.db");
    const std::string pictures = folder.PathOf("pictures");
    // One file holds a real JPEG. The other has a .jpg name but plain text inside, so only a look
    // at its content can tell them apart.
    const std::vector<std::uint8_t> jpeg = pf::EncodeJpeg(pf::Image(8, 8), 80);
    const std::string icon_bytes(jpeg.begin(), jpeg.end());
    folder.Write("icon.jpg", icon_bytes);
    folder.Write("notes.jpg", "picture bytes");

    EXPECT_NE(RunTool({"serve", "--db", db, "--port", "0"}), 0) << "no database yet";
    ASSERT_EQ(RunTool({"init-db", "--db", db}), 0);
    ASSERT_EQ(RunTool({"put-settings", "--db", db, "--json",
                       R"({"sno":3,"packageName":"com.maker.pebblefort","delayInAds":12})"}),
              0);
    ASSERT_EQ(
        RunTool({"put-games", "--db", db, "--json",
                 R"({"gamesdata":[{"sno":1,"packageName":"com.maker.dice","appStoreId":"5"}]})"}),
        0);
    ASSERT_EQ(RunTool({"add-picture", "--pictures", pictures, "--folder", "icons", "--id",
                       "com.maker.dice", "--file", folder.PathOf("icon.jpg")}),
              0);
    EXPECT_NE(RunTool({"add-picture", "--pictures", pictures, "--folder", "icons", "--id", "../up",
                       "--file", folder.PathOf("icon.jpg")}),
              0);
    EXPECT_NE(RunTool({"add-picture", "--pictures", pictures, "--folder", "icons", "--id",
                       "com.maker.text", "--file", folder.PathOf("notes.jpg")}),
              0);
    EXPECT_NE(RunTool({"put-settings", "--db", db, "--json", R"({"sno":4})"}), 0);
    // A port that is not a number is a usage error, with its own exit code 2.
    EXPECT_EQ(RunTool({"--port", "seventy"}), 2);

    // Options without a command start the server. Port 0 lets the system choose a free port, which
    // the test learns from the first line of output.
    auto server = Spawn({"--db", db, "--port", "0", "--pictures", pictures});
    ASSERT_TRUE(server.has_value());
    const std::string line = ReadLine(server->stdout_fd, 10s);
    const std::string prefix = "listening on http://127.0.0.1:";
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // line begins with the prefix.
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    const auto settings = client.Post(
        "/db/getgamesettings.php",
        httplib::Params{{"tablename", "basicsettings"}, {"packageName", "com.maker.pebblefort"}});
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->body,
              R"([{"sno":3,"packageName":"com.maker.pebblefort","delayInAds":12}])");
    const auto games =
        client.Post("/db/getmoregames.php", httplib::Params{{"tablename", "gamesdata"}});
    ASSERT_TRUE(games);
    EXPECT_EQ(games->body, R"([{"sno":1,"packageName":"com.maker.dice","appStoreId":"5"}])");
    const auto icon = client.Get("/icons/com.maker.dice.jpg");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->body, icon_bytes);
    // The refused add-picture above must not have left a file behind.
    const auto text = client.Get("/icons/com.maker.text.jpg");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->status, 404);

    // The limits it serves with: a chunked form is refused once it passes 64 KiB, while the
    // client is still sending.
    pf::testing::RawConnection oversized(port);
    // Each piece is one chunk: hexadecimal 1000 is 4096 bytes.
    std::size_t sent = 0;
    const std::size_t offered = 64 << 20;
    const std::string refusal = oversized.SendWhileReading(
        "POST /db/getgamesettings.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
        "1000\r\n" + std::string(4096, 'a') + "\r\n", offered, 10s, &sent);
    EXPECT_EQ(pf::testing::StatusOf(refusal), 413) << refusal.substr(0, 100);
    EXPECT_LT(sent, offered / 2);

    kill(server->pid, SIGTERM);
    // Had the signal itself ended the process, Wait would give 143. A 0 means the server handled
    // it and exited normally.
    EXPECT_EQ(Wait(*server), 0) << "stops cleanly on SIGTERM";
}

}  // namespace
