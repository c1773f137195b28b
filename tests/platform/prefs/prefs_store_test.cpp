/*
 * Checks PrefsStore against real SQLite files: values and their types, damaged or unusable files,
 * failed writes, batches and the one-owner lock. Most tests write through one store, let it close
 * at the end of a scope, then open another on the same path to see what reached the disk. That
 * closing matters, because a store opened while another still holds the file works in memory
 * instead. LogCapture shows what was reported meanwhile, and a separate SQLite connection shows
 * what is committed while a store is still open.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class PrefsFolder : public ::testing::Test {
protected:
    // mkdtemp creates the folder and writes its unique name over the X's in place, so the path is
    // taken from the pattern only after the call. A failure here is fatal and the test body does
    // not run.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pf-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The overload with an error code does not throw for a file that cannot be removed, so
        // cleaning up does not fail a test.
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// Answers an empty string for a file that cannot be opened, the same as for an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the caller's next step.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Uses a connection of its own, and sqlite3_open creates a missing file, so the damage cases can
// build a database from nothing. The ASSERT leaves only this helper, not the test that called it.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// ---- values ----

using PrefsValues = PrefsFolder;

TEST_F(PrefsValues, EveryKindOfValueRoundTripsLiveAndAfterReopen) {
    // The cases sit at the edges of each type, and in keys and strings that hold a NUL byte, where
    // code relying on C strings would cut them short.
    const std::string path = PathOf("prefs.db");
    const std::vector<std::pair<std::string, PrefValue>> cases{
        {"int.zero", 0},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"float.half", 0.5f},
        {"float.negative-zero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.unicode", std::string("Крепость 石头 ✓")},
        {"string.embedded-nul", std::string("a\0b", 3)},
        {"string.sql", std::string("'); DROP TABLE prefs; --")},
        {"string.long", std::string(200000, 'x')},
        {std::string("key\0with nul", 12), 7},
        {"", std::string("empty key")},
    };
    // Same bits back, so -0 stays -0 and NaN stays NaN.
    const auto same = [](const PrefValue& a, const PrefValue& b) {
        // Checked first because std::get below throws when b holds another type.
        if (a.index() != b.index()) return false;
        if (const float* fa = std::get_if<float>(&a)) {
            const float fb = std::get<float>(b);
            // -0.0f == 0.0f is true, so the sign is compared separately; NaN equals nothing,
            // itself included, so two NaNs are matched by isnan.
            return std::signbit(*fa) == std::signbit(fb) &&
                   (*fa == fb || (std::isnan(*fa) && std::isnan(fb)));
        }
        return a == b;
    };
    // Picks the getter by the type of the expected value. None of the cases equals one of these
    // defaults, so a lost value cannot pass for a kept one.
    const auto read = [](const PrefsStore& store, const std::string& key, const PrefValue& like) {
        switch (like.index()) {
            case 0:
                return PrefValue(store.GetInt(key, -12345));
            case 1:
                return PrefValue(store.GetFloat(key, -12345.0f));
            default:
                return PrefValue(store.GetString(key, "default"));
        }
    };

    LogCapture log;
    {
        PrefsStore store(path);
        for (const auto& [key, value] : cases) {
            // A variant holds one type at a time, so just one of these three lines writes.
            if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
        }
        // Read in a second pass, after all the writes, so a key that overwrote another one would
        // show.
        for (const auto& [key, value] : cases) {
            EXPECT_TRUE(same(read(store, key, value), value)) << "live: " << key;
        }
    }
    PrefsStore reopened(path);
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(same(read(reopened, key, value), value)) << "reopened: " << key;
    }
    // The count shows that no key was lost or merged with another, the empty one and the one with
    // a NUL inside included.
    EXPECT_EQ(reopened.All().size(), cases.size());
    EXPECT_TRUE(log.Lines().empty());
}

// There is no conversion between numbers either: the int 3 read as a float answers the default,
// and so does the float 2.0 read as an int.
TEST(PrefsTypes, ReadingAsAnotherTypeAnswersTheDefaultAndNeverParses) {
    PrefsStore store;
    store.SetString("digits", "12");
    store.SetInt("count", 3);
    store.SetFloat("ratio", 2.0f);

    EXPECT_EQ(store.GetInt("digits", -1), -1);
    EXPECT_EQ(store.GetFloat("digits", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("ratio", -1), -1);
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(store.HasKey("digits"));  // present, whatever type it is read as
}

TEST_F(PrefsValues, SettingAnotherTypeReplacesTheOldOneAlsoOnDisk) {
    const std::string path = PathOf("prefs.db");
    {
        PrefsStore store(path);
        store.SetInt("level", 4);
        store.SetString("level", "four");
        EXPECT_EQ(store.GetInt("level", -1), -1);
        EXPECT_EQ(store.GetString("level"), "four");
    }
    PrefsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("level", -1), -1);
    EXPECT_EQ(reopened.GetString("level"), "four");
    // One entry per key whatever its type: the string took the int's place and does not sit beside
    // it.
    ASSERT_EQ(reopened.All().size(), 1u);
}

TEST_F(PrefsValues, HasDeleteAndDeleteAllLastAcrossReopen) {
    const std::string path = PathOf("prefs.db");
    {
        PrefsStore store(path);
        store.SetInt("b", 2);
        store.SetInt("a", 1);
        store.SetString("c", "three");
        store.DeleteKey("b");
        // Deleting a key that was never set changes nothing and is no error.
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", -1), -1);
        const auto all = store.All();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].first, "a");  // sorted by key
        EXPECT_EQ(all[1].first, "c");
    }
    {
        // The second store checks that the deletion of "b" reached the file, and then empties it
        // for the third one.
        PrefsStore store(path);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("c"), "three");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.All().empty());
        store.SetInt("after", 1);  // still writable after a delete-all
    }
    PrefsStore reopened(path);
    ASSERT_EQ(reopened.All().size(), 1u);
    EXPECT_EQ(reopened.GetInt("after"), 1);
}

// The store makes the whole chain a/b/c itself, and does so without logging.
TEST_F(PrefsValues, MissingFoldersAreCreated) {
    const std::string path = PathOf("a/b/c/prefs.db");
    LogCapture log;
    {
        PrefsStore store(path);
        store.SetInt("x", 9);
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    // This store is a temporary that closes at the end of the statement.
    EXPECT_EQ(PrefsStore(path).GetInt("x"), 9);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefsMemory, InMemoryStoresAreSeparateAndLeaveNoFile) {
    PrefsStore first;
    PrefsStore second(":memory:");
    first.SetInt("x", 1);
    EXPECT_FALSE(second.HasKey("x"));
    // ":memory:" is taken as a request for a store without a file, not as a file name in the
    // working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
}

// ---- damaged files ----

struct DamageCase {
    // Also becomes part of the test's name with an underscore for each character that is not a
    // letter or digit, so names must still differ after that.
    const char* name;
    // Puts something unusable at `path`.
    std::function<void(const std::string& path)> damage;
};

// 500 values of 100 bytes make at least 50,000 bytes, enough to spread over many database pages.
// The store closes on return, so the damage is done to a file that nobody has open.
void MakeHealthyStore(const std::string& path) {
    PrefsStore store(path);
    for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
}

const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const std::string& path) {
         std::string bytes(8192, '\0');
         // A fixed pattern, so a failure repeats: the bytes run 7, 138, 18 and so on, which does
         // not match the header of a SQLite file.
         for (size_t i = 0; i < bytes.size(); ++i)
             bytes[i] = static_cast<char>((i * 131 + 7) % 251);
         WriteFile(path, bytes);
     }},
    {"text file", [](const std::string& path) { WriteFile(path, "volume=0.5\nmusic=on\n"); }},
    {"header only",
     [](const std::string& path) { WriteFile(path, std::string("SQLite format 3\0", 16)); }},
    {"truncated store",
     [](const std::string& path) {
         MakeHealthyStore(path);
         // Half the size plus 100 ends the file in the middle of a page. With 4096-byte pages, a
         // file of 81920 bytes is cut to 41060: ten whole pages and 100 bytes.
         fs::resize_file(path, fs::file_size(path) / 2 + 100);
     }},
    {"overwritten pages",
     [](const std::string& path) {
         MakeHealthyStore(path);
         // Opened for reading as well as writing, since writing alone would empty the file first.
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         // Starts at byte 4106 and ends before 7106. With 4096-byte pages that lies inside the
         // second page, so the header still looks right and the damage shows only further in.
         file.seekp(4096 + 10);
         file << std::string(3000, '\x5a');
     }},
    {"directory", [](const std::string& path) { fs::create_directories(path + "/inside"); }},
    {"wrong columns",
     [](const std::string& path) {
         // A valid database this time, but its table lacks the columns the store needs.
         RunSql(path, "CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES('a','b');");
     }},
    {"no primary key",
     [](const std::string& path) {
         // The column names fit, but without a primary key nothing stops two rows from having the
         // same key.
         RunSql(path, "CREATE TABLE prefs(key TEXT, type TEXT, value);");
     }},
    {"a view named prefs",
     [](const std::string& path) {
         // Reading from it would give the expected columns, but SQLite does not allow inserting
         // into a plain view, so it cannot serve as the table.
         RunSql(path, "CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS type, 1 AS value;");
     }},
};

class PrefsDamage : public PrefsFolder, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamage, FileIsSetAsideWithOneErrorAndAFreshStoreWorks) {
    const std::string path = PathOf("prefs.db");
    GetParam().damage(path);
    // Both facts are taken before the store opens, because opening moves whatever is at the path.
    const bool wasDirectory = fs::is_directory(path);
    const std::string original = wasDirectory ? "" : ReadFile(path);

    LogCapture log;
    {
        PrefsStore store(path);
        EXPECT_TRUE(store.All().empty());
        // "key1" was in the healthy store behind two of the cases. Nothing is salvaged from a
        // damaged file; the new store starts empty.
        EXPECT_EQ(store.GetInt("key1", -1), -1);
        store.SetInt("fresh", 5);
    }
    // Take also empties the capture, so the check at the end sees only what reopening logs.
    const auto lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(path + ".damaged-1"), std::string::npos) << lines[0].text;

    const std::string aside = path + ".damaged-1";
    if (wasDirectory) {
        // The directory is moved with its contents.
        EXPECT_TRUE(fs::is_directory(aside + "/inside"));
    } else {
        // EXPECT_EQ would print both files in full on a mismatch.
        EXPECT_TRUE(ReadFile(aside) == original);  // kept byte for byte for inspection
    }

    PrefsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("fresh"), 5);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(PrefsDamageKinds, PrefsDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores here: "a view
                             // named prefs" becomes "a_view_named_prefs". The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

using PrefsOpen = PrefsFolder;

TEST_F(PrefsOpen, DamageASecondTimeNeverOverwritesTheFirstAsideCopy) {
    const std::string path = PathOf("prefs.db");
    WriteFile(path, "first damage");
    {
        LogCapture quiet;
        PrefsStore store(path);
    }
    // Clears the fresh store that the first opening left, with its side files, so that a leftover
    // write-ahead log is not applied to the second damaged file.
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    WriteFile(path, "second damage");
    LogCapture log;
    { PrefsStore store(path); }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(ReadFile(path + ".damaged-1"), "first damage");
    // The number moves on to one that is free, so both copies remain.
    EXPECT_EQ(ReadFile(path + ".damaged-2"), "second damage");
}

// SQLite itself takes a file of zero bytes as a new database, so there is nothing to set aside.
TEST_F(PrefsOpen, AnEmptyFileIsAFreshStoreNotDamage) {
    const std::string path = PathOf("prefs.db");
    WriteFile(path, "");
    LogCapture log;
    PrefsStore store(path);
    store.SetInt("x", 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
}

TEST_F(PrefsOpen, UnusableFolderFallsBackToMemoryWithOneError) {
    // A regular file stands where a folder is needed, so neither the folders below it nor the
    // database can be created.
    WriteFile(PathOf("not-a-folder"), "x");
    const std::string path = PathOf("not-a-folder/sub/prefs.db");
    LogCapture log;
    PrefsStore store(path);
    store.SetInt("x", 3);
    EXPECT_EQ(store.GetInt("x"), 3);  // the session still works
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ReadFile(PathOf("not-a-folder")), "x");  // nothing at the path was moved
    // Falling back to memory counts as not saving, unlike a store that was opened in memory on
    // purpose.
    EXPECT_FALSE(store.saving());
    int notices = 0;
    store.SetNoticeHandler([&](const std::string&) { ++notices; });
    EXPECT_EQ(notices, 1) << "a problem known before the handler came is told at once";
}

// ---- a store that cannot keep its values says so ----

using PrefsSaving = PrefsFolder;

struct SavingCase {
    const char* name;
    // Spoils the file at `path` (which holds "kept" = 1) and opens a store on it; `holder` may
    // keep something alive for the store's life.
    std::function<std::unique_ptr<PrefsStore>(const std::string& path,
                                              std::unique_ptr<PrefsStore>& holder)>
        open;
    // False for a store that fell back to memory: it starts empty, and its own writes read back as
    // usual.
    bool keepsFileValues;  // whether reads still answer what the file holds
};

const SavingCase kSavingCases[] = {
    {"a directory at the shared-memory file",
     [](const std::string& path, std::unique_ptr<PrefsStore>&) {
         // SQLite keeps the index of its write-ahead log in this file; a directory of the same
         // name stops it from opening one.
         fs::remove(path + "-shm");
         fs::create_directory(path + "-shm");
         return std::make_unique<PrefsStore>(path);
     },
     true},
    {"another store owns the file",
     [](const std::string& path, std::unique_ptr<PrefsStore>& holder) {
         // The holder opens first and owns the file, so the store under test is the one turned
         // away.
         holder = std::make_unique<PrefsStore>(path);
         return std::make_unique<PrefsStore>(path);
     },
     false},
};

TEST_F(PrefsSaving, AStoreThatCannotWriteTellsThePlayerOnceAndShowsNothingUnwritten) {
    for (const SavingCase& c : kSavingCases) {
        SCOPED_TRACE(c.name);
        // The distance from the start of the array is the case's index, giving prefs-0.db and
        // prefs-1.db, so the cases do not share a file. The loop variable must stay a reference
        // for this to work.
        const std::string path =
            PathOf(std::string("prefs-") + std::to_string(&c - kSavingCases) + ".db");
        { PrefsStore(path).SetInt("kept", 1); }
        LogCapture log;
        std::unique_ptr<PrefsStore> holder;
        const std::unique_ptr<PrefsStore> store = c.open(path, holder);
        std::vector<std::string> notices;
        store->SetNoticeHandler([&](const std::string& notice) { notices.push_back(notice); });
        // Four writes of different kinds, all of which must fail to reach the file without a
        // second notice.
        store->SetInt("kept", 2);
        store->SetString("new", "x");
        store->DeleteKey("kept");
        store->SetInt("again", 3);

        EXPECT_FALSE(store->saving());
        EXPECT_FALSE(store->problem().empty());
        EXPECT_GE(log.Count(LogLevel::Error), 1);
        ASSERT_EQ(notices.size(), 1u) << "told once, however many writes fail";
        EXPECT_EQ(notices[0], kCannotSaveNotice);
        if (c.keepsFileValues) {
            // Deleting counts as a write too: three Sets and one DeleteKey make four.
            EXPECT_EQ(store->failedWrites(), 4);
            EXPECT_EQ(store->GetInt("kept"), 1) << "a failed write does not read as written";
            EXPECT_FALSE(store->HasKey("new"));
            EXPECT_FALSE(store->HasKey("again"));
        }
        // Lets the other owner go before the next case begins.
        holder.reset();
    }
}

// The reverse of the test above: a notice without a failure would alarm the player for nothing.
TEST_F(PrefsSaving, AHealthyStoreNeverTellsThePlayer) {
    PrefsStore store(PathOf("prefs.db"));
    int notices = 0;
    store.SetNoticeHandler([&](const std::string&) { ++notices; });
    store.SetInt("x", 1);
    store.DeleteKey("x");
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(store.failedWrites(), 0);
    EXPECT_EQ(notices, 0);
    PrefsStore throwAway(":memory:");
    EXPECT_TRUE(throwAway.saving()) << "a throw-away store was asked for";
}

// ---- values written together ----

using PrefsBatch = PrefsFolder;

// What the file itself holds for `key`, through a connection of its own (committed values only).
std::string CommittedText(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    // Stays as the answer when the file cannot be opened or the query fails too, not only when the
    // key is missing.
    std::string value = "(absent)";
    // Read-only, so looking neither creates the file nor changes it.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) {
                // The text belongs to the statement and is copied before finalize frees it. SQLite
                // turns numbers into text here, so an int 15 reads as "15".
                value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
}

TEST_F(PrefsBatch, ValuesReachTheFileWhenTheOutermostBatchEndsAndReadAtOnce) {
    const std::string path = PathOf("prefs.db");
    PrefsStore store(path);
    store.SetString("board", "old");
    {
        const PrefsStore::Batch outer(store);
        store.SetString("board", "new");
        {
            // Batches nest. The end of this inner one must commit nothing, which the checks after
            // its scope confirm while the outer one is still open.
            const PrefsStore::Batch inner(store);
            store.SetString("life", "new");
            store.DeleteKey("heart");
        }
        EXPECT_EQ(store.GetString("board"), "new") << "the batch's values read at once";
        EXPECT_EQ(store.GetString("life"), "new");
        EXPECT_EQ(CommittedText(path, "board"), "old") << "nothing is committed before the end";
        EXPECT_EQ(CommittedText(path, "life"), "(absent)");
    }
    // The store is still open here, so it was the end of the batch that committed, not the closing
    // of the store.
    EXPECT_EQ(CommittedText(path, "board"), "new");
    EXPECT_EQ(CommittedText(path, "life"), "new");
    EXPECT_TRUE(store.saving());
    store.SetString("after", "x");
    EXPECT_EQ(CommittedText(path, "after"), "x") << "single writes commit at once again";
}

TEST_F(PrefsBatch, AFailedWriteKeepsNoneOfTheBatchAndIsReported) {
    const std::string path = PathOf("prefs.db");
    {
        PrefsStore store(path);
        store.SetString("board", "old");
        store.SetString("heart", "3");
    }
    // The trigger is stored in the file and refuses just the key "life". The two writes before it
    // in the batch therefore succeed first and have to be undone.
    RunSql(path,
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'life' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    LogCapture log;
    PrefsStore store(path);
    int notices = 0;
    store.SetNoticeHandler([&](const std::string&) { ++notices; });
    {
        const PrefsStore::Batch together(store);
        store.SetString("board", "new");
        store.DeleteKey("heart");
        store.SetString("life", "new");  // refused
        store.SetString("score", "10");  // not tried once the batch failed
    }
    // The values set in the batch had been readable at once, so after the failure the store has to
    // drop them from its reads as well.
    EXPECT_EQ(store.GetString("board"), "old") << "reads answer what the file holds again";
    EXPECT_EQ(store.GetString("heart"), "3");
    EXPECT_FALSE(store.HasKey("life"));
    EXPECT_FALSE(store.HasKey("score"));
    EXPECT_EQ(CommittedText(path, "board"), "old");
    EXPECT_EQ(CommittedText(path, "heart"), "3");
    EXPECT_EQ(CommittedText(path, "score"), "(absent)");
    EXPECT_FALSE(store.saving());
    // Not a count of all that was lost: the batch made four calls.
    EXPECT_EQ(store.failedWrites(), 2);
    EXPECT_EQ(notices, 1);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

// A frame's writes: a sign-in day marked taken, then its diamonds, are committed together when
// the frame ends, so a kill between them cannot keep the day and lose the reward.
class ClaimsADay : public Component {
public:
    // Set by the test before the first frame; Update needs it to look into the file.
    std::string path;
    // What the file held for "days" in the middle of the frame, kept for the test to check
    // afterwards.
    std::string committedInside;
    void Update() override {
        // Update runs again on later frames, but the claim is made once.
        if (done_) return;
        done_ = true;
        PlayerPrefs::SetString("days", "2,1,0");
        // Read between the two Sets, the moment at which a kill could otherwise separate the day
        // from its reward.
        committedInside = CommittedText(path, "days");
        PlayerPrefs::SetInt("diamonds", 15);
    }

private:
    bool done_ = false;
};

TEST_F(PrefsBatch, WhatAFrameStoresIsCommittedWhenItEnds) {
    const std::string path = PathOf("prefs.db");
    EngineConfig config;
    config.prefsPath = path;
    Engine engine(config);
    // PlayerPrefs writes to the engine's store, so the engine has to exist first. This value is
    // also the old one that the component must still find in the file during the frame.
    PlayerPrefs::SetString("days", "1,0,0");
    EXPECT_EQ(CommittedText(path, "days"), "1,0,0") << "outside a frame a Set commits at once";
    ClaimsADay* claim =
        CreateGameObject("claim")->AddComponent<ClaimsADay>([&](ClaimsADay& c) { c.path = path; });
    // Runs Update once; the frame acts as a batch around it and commits both values on the way
    // out.
    engine.StepFrames(1);
    EXPECT_EQ(claim->committedInside, "1,0,0")
        << "nothing of the frame is committed before its end";
    EXPECT_EQ(CommittedText(path, "days"), "2,1,0");
    EXPECT_EQ(CommittedText(path, "diamonds"), "15");
}

// ---- one owner per file ----

using PrefsOwner = PrefsFolder;

// Ten clicks of the owner must not be replaced by the single click of a second instance.
TEST_F(PrefsOwner, ASecondStoreOnTheSameFileWorksInMemoryAndOverwritesNothing) {
    const std::string path = PathOf("prefs.db");
    LogCapture log;
    {
        PrefsStore owner(path);
        for (int click = 1; click <= 10; ++click) owner.SetInt("clicks", click);
        {
            // Opened while the owner is alive, so it cannot get the lock and falls back to memory
            // with one error.
            PrefsStore second(path);
            ASSERT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "database is locked")) << log.Lines()[0].text;
            EXPECT_EQ(second.GetInt("clicks"), 0) << "the second store starts empty in memory";
            second.SetInt("clicks", 1);
            EXPECT_EQ(second.GetInt("clicks"), 1) << "its session still works";
        }
        // The second store has closed by now, and the owner must still be able to write.
        owner.SetInt("after", 1);
        EXPECT_EQ(owner.GetInt("clicks"), 10);
    }
    // Drops the second store's error, so the next check covers only the opening below.
    log.Take();
    PrefsStore next(path);
    EXPECT_TRUE(log.Lines().empty()) << "the owner's lock went with it";
    EXPECT_EQ(next.GetInt("clicks"), 10);
    EXPECT_EQ(next.GetInt("after"), 1);
}

// The lock is the kernel's: another process holding the file locks it, and a process that dies
// without closing its store leaves no stale lock behind.
TEST_F(PrefsOwner, AnotherProcessHoldsTheFileUntilItIsKilled) {
    const std::string path = PathOf("prefs.db");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Forked before this process opens a store, since a SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends the child by itself if the test stops before killing it.
        alarm(30);
        close(ready[0]);
        PrefsStore store(path);
        store.SetInt("child", 1);
        // Sent only once the store is open and the value written, so the parent does not try the
        // file too early. _exit leaves without running the test program's own cleanup in the
        // child.
        if (write(ready[1], "r", 1) != 1) _exit(2);
        // Keeps the store open for good; its destructor does not run, as in a crash.
        for (;;) pause();
    }
    // With the parent's copy closed, a child that dies early makes the read below return 0 instead
    // of blocking.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    {
        LogCapture log;
        PrefsStore second(path);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "database is locked"));
        EXPECT_FALSE(second.HasKey("child"));
    }
    kill(child, SIGKILL);
    int status = 0;
    // The kernel frees the lock when the process ends, so the file is opened again only after the
    // child is known to be gone.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    LogCapture log;
    PrefsStore after(path);
    EXPECT_TRUE(log.Lines().empty());
    // The child never closed its store, so the value is there because a Set outside a batch
    // commits at once.
    EXPECT_EQ(after.GetInt("child"), 1);
}

}  // namespace
}  // namespace pf
