#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 16;

std::string Payload(std::uint32_t i) {
    return std::to_string(i) + ":" + std::string(150 + i % 100, static_cast<char>('a' + i % 26));
}

std::string CountKey(int round, std::uint32_t i) {
    std::string key = "r";
    key += std::to_string(round);
    key += ".n";
    key += std::to_string(i);
    return key;
}

std::string SlotKey(int slot) {
    return "slot" + std::to_string(slot);
}

// Runs in the forked child: writes with a store of its own and reports each iteration after
// its Sets returned. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int reportFd) {
    alarm(60);  // a child the test failed to kill does not outlive it
    PrefsStore store(path);
    for (std::uint32_t i = 0;; ++i) {
        store.SetInt(CountKey(round, i), static_cast<int>(i));
        store.SetString(SlotKey(static_cast<int>(i % kSlots)), Payload(i));
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

// Kills a writer process at random moments (from during its first open to thousands of writes
// in, across WAL checkpoints) on the same file, then checks that everything it reported is there.
TEST(PrefsCrash, ValuesReportedWrittenSurviveKillNine) {
    std::string folder = (fs::temp_directory_path() / "pf-prefs-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    struct RemoveFolder {
        std::string folder;
        ~RemoveFolder() {
            std::error_code error;
            fs::remove_all(folder, error);
        }
    } removeFolder{folder};
    const std::string path = folder + "/prefs.db";

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<std::uint32_t> killAfter{0, 1};
    for (int i = 0; i < 4; ++i) killAfter.push_back(std::uniform_int_distribution(2, 4000)(random));

    std::map<int, std::uint32_t> lastReportedInSlot;
    for (int round = 0; round < static_cast<int>(killAfter.size()); ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " +
                     std::to_string(killAfter[round]) + " reports");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, round, fds[1]);
        }
        close(fds[1]);

        if (killAfter[round] == 0) {
            // Lands anywhere from before the open to the first writes.
            usleep(std::uniform_int_distribution(0, 3000)(random));
            kill(child, SIGKILL);
        }
        std::vector<std::uint32_t> reported;
        std::uint32_t pending = 0;
        size_t pendingBytes = 0;
        bool killed = killAfter[round] == 0;
        for (;;) {
            const ssize_t got = read(fds[0], reinterpret_cast<char*>(&pending) + pendingBytes,
                                     sizeof pending - pendingBytes);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;  // the child is gone and everything it reported has been read
            pendingBytes += static_cast<size_t>(got);
            if (pendingBytes < sizeof pending) continue;
            pendingBytes = 0;
            reported.push_back(pending);
            if (!killed && reported.size() >= killAfter[round]) {
                kill(child, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        if (fs::exists(path)) {
            ASSERT_EQ(IntegrityCheck(path), "ok");
        } else {
            ASSERT_TRUE(reported.empty());  // killed before the store was created
        }
        LogCapture log;
        PrefsStore store(path);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        for (const std::uint32_t i : reported) {
            ASSERT_EQ(store.GetInt(CountKey(round, i), -1), static_cast<int>(i)) << "value " << i;
            lastReportedInSlot[static_cast<int>(i % kSlots)] = i;
        }
        // Overwritten values: each slot holds a whole value written to it, never older than the
        // last one reported (a later one may have landed just before the kill).
        for (const auto& [slot, last] : lastReportedInSlot) {
            const std::string stored = store.GetString(SlotKey(slot));
            const std::uint32_t value = static_cast<std::uint32_t>(std::stoul(stored));
            EXPECT_EQ(stored, Payload(value)) << "slot " << slot;
            EXPECT_EQ(static_cast<int>(value % kSlots), slot);
            EXPECT_GE(value, last) << "slot " << slot;
            EXPECT_LE(value, reported.back() + 1) << "slot " << slot;  // only one was in flight
        }
        // Next round writes new counts; slots restart from 0, so forget this round's.
        lastReportedInSlot.clear();
    }
}

// Values written under one Batch are kept together: a writer killed at random moments leaves
// a board and its lives from the same step, and one killed inside a batch leaves the step before.
TEST(PrefsCrash, ABatchIsKeptWholeOrNotAtAllWhenKilled) {
    std::string folder = (fs::temp_directory_path() / "pf-prefs-batch-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    struct RemoveFolder {
        std::string folder;
        ~RemoveFolder() {
            std::error_code error;
            fs::remove_all(folder, error);
        }
    } removeFolder{folder};
    const std::string path = folder + "/prefs.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // Goes on from the stored step and reports each one after its batch ended; with
    // `holdInside` set, stops inside the batch of its holdInside-th step after reporting it,
    // until killed.
    const auto writer = [&](std::uint32_t holdInside, int reportFd) {
        alarm(60);
        PrefsStore store(path);
        const auto first = static_cast<std::uint32_t>(store.GetInt("lives", 0) + 1);
        for (std::uint32_t i = first;; ++i) {
            {
                const PrefsStore::Batch together(store);
                store.SetString("board", Payload(i));
                store.SetInt("lives", static_cast<int>(i));
                if (i - first + 1 == holdInside) {
                    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
                    pause();
                }
            }
            if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
        }
    };
    for (int round = 0; round < 6; ++round) {
        const bool inside = round % 2 == 1;
        const auto after = std::uniform_int_distribution<std::uint32_t>(1, 2000)(random);
        SCOPED_TRACE("round " + std::to_string(round) + (inside ? ", held inside" : ", after ") +
                     std::to_string(after));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writer(inside ? after : 0, fds[1]);
            _exit(0);
        }
        close(fds[1]);
        std::uint32_t last = 0;
        for (std::uint32_t seen = 0; seen < after;) {
            std::uint32_t i = 0;
            if (read(fds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
            last = i;
            ++seen;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The reports the child made before it died, after the ones read.
        for (std::uint32_t i = 0; read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i);) {
            last = i;
        }
        close(fds[0]);

        PrefsStore store(path);
        const int lives = store.GetInt("lives", 0);
        ASSERT_GE(lives, inside ? 0 : 1);
        if (lives > 0) {
            EXPECT_EQ(store.GetString("board"), Payload(static_cast<std::uint32_t>(lives)))
                << "the board and the lives come from the same step";
        }
        if (inside) {
            EXPECT_EQ(lives, static_cast<int>(last) - 1) << "the batch being written is not kept";
        } else {
            EXPECT_GE(lives, static_cast<int>(last));
            EXPECT_LE(lives, static_cast<int>(last) + 1);
        }
    }
}

}  // namespace
}  // namespace pf
