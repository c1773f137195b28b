#include "platform/prefs/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/log/log.h"

// Durability. The database runs in WAL mode with synchronous=NORMAL. Each Set is one autocommit
// transaction: before sqlite3_step returns, its frames (with the commit marker and checksums) have
// been handed to the kernel with write(2). From then on the bytes live in the OS page cache, not in
// the process, so killing the process at any later moment cannot lose them; a kill in the middle of
// a commit leaves a WAL tail whose checksum fails and is ignored on the next open, so the file is
// never left half-written. NORMAL does not fsync at each commit, only at checkpoints, so a power
// cut or kernel crash may roll the store back to an earlier, still consistent, state. Settings are
// required to survive the app being killed or crashing, not the machine losing power, and FULL
// (an fsync per Set, milliseconds on real disks) would cut writes by two orders of magnitude.

namespace pf {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a statement when the write or read that used it is done, whatever the outcome.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

std::string TypeName(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return std::string(kTypeInt);
        case 1:
            return std::string(kTypeFloat);
        default:
            return std::string(kTypeString);
    }
}

// Why an open failed, and whether the file itself is at fault (so it is set aside) or the
// failure is about the surroundings (a lock held elsewhere, a full disk), where the file is kept.
struct OpenFailure {
    std::string reason;
    bool fileIsDamaged = false;
};

bool PathExists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// SQLite also answers "cannot open" when the process is out of file handles; only a path that
// is no readable, writable regular file counts against the file.
bool IsUnopenableFile(const std::string& path) {
    std::error_code error;
    if (!PathExists(path)) return false;
    if (!fs::is_regular_file(path, error)) return true;
    return access(path.c_str(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

bool IsDamage(int code, const std::string& path) {
    const int primary = code & 0xff;
    if (primary == SQLITE_CANTOPEN) return IsUnopenableFile(path);
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string DescribeError(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(": ") + detail;
    }
    return text;
}

// One store owns one file for as long as it is open: a second store on the same file, in this
// process or another, would keep its own copy and overwrite the first one's values. The owner
// holds an exclusive flock on "<file>.lock" beside the database (a separate file: SQLite's own
// POSIX locks on the database would be dropped by closing another descriptor of it). The kernel
// releases the lock when the process ends, also on a crash, so no stale lock is ever left.
class OwnerLock {
public:
    enum class Result { Held, HeldElsewhere, Unavailable };

    OwnerLock() = default;
    ~OwnerLock() { Release(); }
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;

    Result Acquire(const std::string& databasePath) {
        Release();
        const std::string lockPath = databasePath + ".lock";
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) return Result::Unavailable;
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Held;
        const bool elsewhere = errno == EWOULDBLOCK;
        Release();
        return elsewhere ? Result::HeldElsewhere : Result::Unavailable;
    }

    void Release() {
        if (fd_ >= 0) ::close(fd_);  // closing the descriptor drops the lock
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

}  // namespace

struct PrefsStore::Impl {
    DbHandle db;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    // Mirrors the table so reads never touch SQLite; every change reaches the table first.
    std::unordered_map<std::string, PrefValue> cache;
    std::string path;
    OwnerLock owner;
    // Empty while every value reaches the file (or a throw-away store was asked for).
    std::string problem;
    int failedWrites = 0;
    PrefsStore::NoticeHandler noticeHandler;
    bool playerTold = false;
    // An open Batch: its depth, whether its transaction began, whether one of its writes
    // failed, and the copy's entries as they were before it first touched them.
    int batchDepth = 0;
    bool batchOpen = false;
    bool batchFailed = false;
    bool batchBeginFailed = false;
    std::vector<std::pair<std::string, std::optional<PrefValue>>> batchUndo;

    void Close() {
        cache.clear();
        upsert.reset();
        remove.reset();
        removeAll.reset();
        db.reset();
    }

    std::optional<OpenFailure> Open(const std::string& file) {
        Close();
        auto failure = OpenSteps(file);
        if (failure) Close();
        return failure;
    }

    std::optional<OpenFailure> OpenSteps(const std::string& file) {
        sqlite3* raw = nullptr;
        // No SQLITE_OPEN_URI: the path is always a plain file name, never parsed for options.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
        db.reset(raw);
        if (code != SQLITE_OK) return Failure(code);
        // SQLite quietly falls back to read-only when it cannot write the file; settings that
        // cannot be written must not look stored.
        if (sqlite3_db_readonly(db.get(), "main") == 1) {
            return OpenFailure{"the file cannot be written", false};
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), 2000);

        // Checked before anything is written, so a file set aside keeps its bytes as found.
        if (auto failure = CheckIntegrity()) return failure;
        if (auto failure = CheckShape()) return failure;
        if (auto failure = Exec("PRAGMA journal_mode=WAL")) return failure;
        if (auto failure = Exec("PRAGMA synchronous=NORMAL")) return failure;
        if (auto failure = Exec("CREATE TABLE IF NOT EXISTS prefs("
                                "key TEXT PRIMARY KEY NOT NULL, "
                                "type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
                                "value) WITHOUT ROWID")) {
            return failure;
        }
        if (auto failure = Prepare(
                "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", upsert)) {
            return failure;
        }
        if (auto failure = Prepare("DELETE FROM prefs WHERE key = ?1", remove)) return failure;
        if (auto failure = Prepare("DELETE FROM prefs", removeAll)) return failure;
        return Load();
    }

    OpenFailure Failure(int code) const {
        return OpenFailure{DescribeError(db.get(), code), IsDamage(code, path)};
    }

    std::optional<OpenFailure> Exec(const char* sql) {
        const int code = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return Failure(code);
        return std::nullopt;
    }

    std::optional<OpenFailure> Prepare(const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        const int code =
            sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        if (code != SQLITE_OK) return Failure(code);
        return std::nullopt;
    }

    std::optional<OpenFailure> CheckIntegrity() {
        Statement check;
        if (auto failure = Prepare("PRAGMA quick_check", check)) return failure;
        const int code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) return Failure(code);
        const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string verdict = result ? result : "";
        if (verdict != "ok") return OpenFailure{"integrity check failed: " + verdict, true};
        return std::nullopt;
    }

    // Something else under our name: it must be a table with exactly our columns and `key` as
    // its primary key, or upserts would not replace.
    std::optional<OpenFailure> CheckShape() {
        Statement kind;
        if (auto failure = Prepare("SELECT type FROM sqlite_schema WHERE name = 'prefs'", kind)) {
            return failure;
        }
        int code = sqlite3_step(kind.get());
        if (code == SQLITE_DONE) return std::nullopt;  // a new store: the table is created next
        if (code != SQLITE_ROW) return Failure(code);
        const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(kind.get(), 0));
        if (!kindText || std::string_view(kindText) != "table") {
            return OpenFailure{"'prefs' is not a table", true};
        }

        Statement columns;
        if (auto failure =
                Prepare("SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", columns)) {
            return failure;
        }
        std::vector<std::pair<std::string, int>> found;
        while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            found.emplace_back(name ? name : "", sqlite3_column_int(columns.get(), 1));
        }
        if (code != SQLITE_DONE) return Failure(code);
        const std::vector<std::pair<std::string, int>> expected{
            {"key", 1}, {"type", 0}, {"value", 0}};
        if (found != expected) return OpenFailure{"table 'prefs' has the wrong columns", true};
        return std::nullopt;
    }

    std::optional<OpenFailure> Load() {
        Statement select;
        if (auto failure = Prepare("SELECT key, type, value FROM prefs", select)) return failure;
        int skipped = 0;
        int code = SQLITE_OK;
        while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = select.get();
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            std::string key(keyText ? keyText : "",
                            static_cast<size_t>(sqlite3_column_bytes(row, 0)));
            const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            const std::string_view type = typeText ? typeText : "";
            if (auto value = ReadValue(row, type)) {
                cache.emplace(std::move(key), std::move(*value));
            } else {
                ++skipped;
            }
        }
        if (code != SQLITE_DONE) return Failure(code);
        if (skipped > 0) {
            Log::Warning("prefs: " + path + ": skipped " + std::to_string(skipped) +
                         " stored value(s) of an unreadable type");
        }
        return std::nullopt;
    }

    static std::optional<PrefValue> ReadValue(sqlite3_stmt* row, std::string_view type) {
        const int storage = sqlite3_column_type(row, 2);
        if (type == kTypeInt) {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return PrefValue(static_cast<int>(value));
        }
        if (type == kTypeFloat) {
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
            return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
        }
        if (type == kTypeString) {
            if (storage != SQLITE_TEXT) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return PrefValue(
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
        }
        return std::nullopt;
    }

    // Moves the file and its companions to the first free "<path>.damaged-<n>", keeping them
    // paired so the aside copy can still be opened for inspection. A WAL or rollback journal
    // left next to a fresh database would otherwise be replayed into it.
    std::optional<std::string> SetAside() const {
        for (int n = 1; n < 10000; ++n) {
            const std::string aside = path + ".damaged-" + std::to_string(n);
            if (PathExists(aside) || PathExists(aside + "-wal") || PathExists(aside + "-shm") ||
                PathExists(aside + "-journal")) {
                continue;
            }
            std::error_code error;
            fs::rename(path, aside, error);
            if (error) return std::nullopt;
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                if (!PathExists(path + suffix)) continue;
                fs::rename(path + suffix, aside + suffix, error);
                if (error) fs::remove(path + suffix, error);
            }
            return aside;
        }
        return std::nullopt;
    }

    // The last resort when no file can be used: the session keeps working, nothing persists.
    void OpenInMemory() { Open(":memory:"); }

    // Whether the value reached the table.
    bool Write(const std::string& key, const PrefValue& value) {
        if (!upsert) return false;
        sqlite3_stmt* statement = upsert.get();
        StatementUse use(statement);
        const std::string type = TypeName(value);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(statement, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        return Step(statement, "write", key);
    }

    bool Step(sqlite3_stmt* statement, std::string_view verb, std::string_view key) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) return true;
        const std::string line = "prefs: " + path + ": could not " + std::string(verb) + " '" +
                                 std::string(key) + "': " + DescribeError(db.get(), code);
        Log::Error(line);
        ++failedWrites;
        NoteProblem(line);
        return false;
    }

    // A value that did not reach the file is not shown as set: reads keep answering what the
    // file holds.
    void Set(const std::string& key, PrefValue value) {
        if (BatchHasFailed()) return;
        // The cache holds what the file holds: the same value again needs no write.
        if (const auto found = cache.find(key); found != cache.end() && found->second == value) {
            return;
        }
        JoinBatch();
        if (!Write(key, value)) {
            if (batchOpen) batchFailed = true;
            return;
        }
        RememberForBatch(key);
        cache.insert_or_assign(key, std::move(value));
    }

    // A batch with a failed write keeps none of its values: the later ones are not even tried
    // (SQLite may have ended the transaction, so they would commit alone).
    bool BatchHasFailed() {
        if (!batchFailed) return false;
        ++failedWrites;
        return true;
    }

    void RememberForBatch(const std::string& key) {
        if (!batchOpen) return;
        for (const auto& [touched, before] : batchUndo) {
            if (touched == key) return;
        }
        const auto found = cache.find(key);
        batchUndo.emplace_back(
            key, found == cache.end() ? std::nullopt : std::optional<PrefValue>(found->second));
    }

    void BeginBatch() { ++batchDepth; }

    // The transaction begins at a batch's first write, so a batch that writes nothing (most
    // frames) costs nothing.
    void JoinBatch() {
        if (batchDepth == 0 || batchOpen || batchBeginFailed || !db) return;
        // IMMEDIATE takes the write lock at once, so the commit cannot meet a busy reader.
        const int code = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            batchOpen = true;
            return;
        }
        // The writes go on one by one, each committed as it is made.
        batchBeginFailed = true;
        Log::Warning("prefs: " + path + ": could not begin writing several values together: " +
                     DescribeError(db.get(), code));
    }

    void EndBatch() {
        if (--batchDepth > 0) return;
        batchBeginFailed = false;
        if (!batchOpen) return;
        batchOpen = false;
        if (!batchFailed) {
            const int code = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
            if (code == SQLITE_OK) {
                batchUndo.clear();
                return;
            }
            const std::string line = "prefs: " + path + ": could not write " +
                                     std::to_string(batchUndo.size()) +
                                     " value(s) together: " + DescribeError(db.get(), code);
            Log::Error(line);
            ++failedWrites;
            NoteProblem(line);
        }
        batchFailed = false;
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        for (auto& [key, before] : batchUndo) {
            if (before) {
                cache.insert_or_assign(key, std::move(*before));
            } else {
                cache.erase(key);
            }
        }
        batchUndo.clear();
    }

    // The session goes on, but the player hears once that progress is not being kept.
    void NoteProblem(const std::string& reason) {
        if (problem.empty()) problem = reason;
        TellPlayer();
    }

    void TellPlayer() {
        if (problem.empty() || playerTold || !noticeHandler) return;
        playerTold = true;
        noticeHandler(std::string(kCannotSaveNotice));
    }

    // Opens the throw-away store after `line` said why the file cannot be used.
    void FallBackToMemory(const std::string& line) {
        Log::Error(line);
        OpenInMemory();
        NoteProblem(line);
    }

    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const {
        const auto found = cache.find(key);
        if (found == cache.end()) return defaultValue;
        if (const T* value = std::get_if<T>(&found->second)) return *value;
        return defaultValue;
    }
};

PrefsStore::PrefsStore(const std::string& path)
    : path_(path.empty() ? ":memory:" : path), impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.path = path_;
    if (path_ == ":memory:") {
        impl.OpenInMemory();
        return;
    }

    std::error_code folderError;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, folderError);

    const OwnerLock::Result lock = impl.owner.Acquire(path_);
    if (lock == OwnerLock::Result::HeldElsewhere) {
        impl.FallBackToMemory(
            "prefs: cannot open " + path_ +
            " (database is locked: another instance of the app is using it); settings are kept "
            "in memory for this session only");
        return;
    }

    const std::optional<OpenFailure> failure = impl.Open(path_);
    if (!failure) {
        if (lock == OwnerLock::Result::Unavailable) {
            Log::Warning("prefs: " + path_ +
                         ".lock could not be made; a second instance on this file would not be "
                         "stopped");
        }
        return;
    }

    if (!failure->fileIsDamaged) {
        std::string reason = failure->reason;
        if (folderError) reason += " (folder: " + folderError.message() + ")";
        impl.FallBackToMemory("prefs: cannot open " + path_ + " (" + reason +
                              "); settings are kept in memory for this session only");
        return;
    }

    const std::optional<std::string> aside = impl.SetAside();
    if (!aside) {
        impl.FallBackToMemory(
            "prefs: " + path_ + " is damaged (" + failure->reason +
            ") and could not be set aside; settings are kept in memory for this session only");
        return;
    }
    if (const auto fresh = impl.Open(path_)) {
        impl.FallBackToMemory("prefs: " + path_ + " is damaged (" + failure->reason +
                              "), set aside as " + *aside +
                              ", and a fresh store could not be created (" + fresh->reason +
                              "); settings are kept in memory for this session only");
        return;
    }
    Log::Error("prefs: " + path_ + " is damaged (" + failure->reason + "); set aside as " + *aside +
               ", starting with defaults");
}

PrefsStore::~PrefsStore() = default;

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    return impl_->Get<int>(key, defaultValue);
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    return impl_->Get<float>(key, defaultValue);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return impl_->Get<std::string>(key, defaultValue);
}

void PrefsStore::SetInt(const std::string& key, int value) {
    impl_->Set(key, value);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    impl_->Set(key, value);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    impl_->Set(key, value);
}

bool PrefsStore::HasKey(const std::string& key) const {
    return impl_->cache.contains(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    Impl& impl = *impl_;
    if (impl.BatchHasFailed()) return;
    impl.JoinBatch();
    if (impl.remove) {
        StatementUse use(impl.remove.get());
        sqlite3_bind_text(impl.remove.get(), 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        if (!impl.Step(impl.remove.get(), "delete", key)) {
            if (impl.batchOpen) impl.batchFailed = true;
            return;
        }
    }
    impl.RememberForBatch(key);
    impl.cache.erase(key);
}

void PrefsStore::DeleteAll() {
    Impl& impl = *impl_;
    if (impl.BatchHasFailed()) return;
    impl.JoinBatch();
    if (impl.removeAll) {
        StatementUse use(impl.removeAll.get());
        if (!impl.Step(impl.removeAll.get(), "delete", "every value")) {
            if (impl.batchOpen) impl.batchFailed = true;
            return;
        }
    }
    for (const auto& [key, value] : impl.cache) impl.RememberForBatch(key);
    impl.cache.clear();
}

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) {
    store_.impl_->BeginBatch();
}

PrefsStore::Batch::~Batch() {
    store_.impl_->EndBatch();
}

bool PrefsStore::saving() const {
    return impl_->problem.empty();
}

const std::string& PrefsStore::problem() const {
    return impl_->problem;
}

int PrefsStore::failedWrites() const {
    return impl_->failedWrites;
}

void PrefsStore::SetNoticeHandler(NoticeHandler handler) {
    impl_->noticeHandler = std::move(handler);
    impl_->TellPlayer();
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::All() const {
    std::vector<std::pair<std::string, PrefValue>> all(impl_->cache.begin(), impl_->cache.end());
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

}  // namespace pf
