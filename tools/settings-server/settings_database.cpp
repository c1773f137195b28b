/*
 * Keeps JSON objects as text in two SQLite tables: settings by table and package name, games by
 * table and position. Open connects and creates the tables before handing out the object, so the
 * other methods can rely on them. All threads share one connection, and each method that reads or
 * writes rows holds the mutex from preparing its statement to taking the result or error.
 * Statements are locals that finalize themselves.
 */
#include "settings-server/settings_database.h"

#include <vector>

namespace pf::settings_server {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Answers null when the SQL does not compile; the reason then stays on the connection for
// sqlite3_errmsg. The length is passed because a string_view need not end in a zero byte.
Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        return nullptr;
    }
    return Statement(statement);
}

// Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's
// text need not outlive the call.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Asked after sqlite3_column_text, so that the size is that of the text form. Using it keeps
    // any zero bytes inside the value.
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Runs a fixed statement that takes no input.
bool Run(sqlite3* db, std::string_view sql, std::string* error) {
    Statement statement = Prepare(db, sql);
    // Only SQLITE_DONE counts as success, so a statement that yields a row would be reported as
    // failed.
    if (statement && sqlite3_step(statement.get()) == SQLITE_DONE) return true;
    if (error) *error = sqlite3_errmsg(db);
    return false;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::unique_ptr<SettingsDatabase> SettingsDatabase::Open(const std::string& path, Mode mode,
                                                         std::string* error) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (mode == Mode::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    // A failed open can still leave a handle, which carries the message and must be closed;
    // closing null does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        SetError(error, "cannot open database " + path + ": " +
                            (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    // From here the object owns the handle, so a failure in CreateTables closes it through the
    // destructor. The constructor is private, which rules out make_unique.
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(db));
    // Set before the tables are made, so that step too waits up to two seconds for another
    // connection's lock.
    sqlite3_busy_timeout(db, 2000);
    if (!database->CreateTables(error)) return nullptr;
    return database;
}

SettingsDatabase::~SettingsDatabase() {
    sqlite3_close(db_);
}

bool SettingsDatabase::CreateTables(std::string* error) {
    return Run(db_,
               "CREATE TABLE IF NOT EXISTS settings_rows ("
               " table_name TEXT NOT NULL, package_name TEXT NOT NULL, row_json TEXT NOT NULL,"
               " PRIMARY KEY (table_name, package_name))",
               error) &&
           Run(db_,
               "CREATE TABLE IF NOT EXISTS games_lists ("
               " table_name TEXT NOT NULL, position INTEGER NOT NULL, row_json TEXT NOT NULL,"
               " PRIMARY KEY (table_name, position))",
               error);
}

bool SettingsDatabase::PutSettingsRow(std::string_view table, const nlohmann::ordered_json& row,
                                      std::string* error) {
    // The order of the tests matters: the member is looked up only once the row is known to be an
    // object that contains it.
    if (!row.is_object() || !row.contains("packageName") || !row["packageName"].is_string()) {
        SetError(error, "a settings row must be a JSON object with a string \"packageName\"");
        return false;
    }
    const std::string package_name = row["packageName"].get<std::string>();
    const std::string text = row.dump();
    // Taken after the JSON work to keep the lock short, and declared before the statement so that
    // the statement is finalized before the lock is released.
    std::lock_guard lock(mutex_);
    Statement statement = Prepare(db_,
                                  "INSERT OR REPLACE INTO settings_rows"
                                  " (table_name, package_name, row_json) VALUES (?1, ?2, ?3)");
    if (!statement || !BindText(statement.get(), 1, table) ||
        !BindText(statement.get(), 2, package_name) || !BindText(statement.get(), 3, text) ||
        sqlite3_step(statement.get()) != SQLITE_DONE) {
        SetError(error, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

// A missing row and a failed query both answer nothing, so callers cannot tell them apart.
std::optional<std::string> SettingsDatabase::SettingsRow(std::string_view table,
                                                         std::string_view package_name) const {
    std::lock_guard lock(mutex_);
    Statement statement = Prepare(
        db_, "SELECT row_json FROM settings_rows WHERE table_name = ?1 AND package_name = ?2");
    if (!statement || !BindText(statement.get(), 1, table) ||
        !BindText(statement.get(), 2, package_name)) {
        return std::nullopt;
    }
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return ColumnText(statement.get(), 0);
}

// Counts settings rows across all table names, leaving games out; -1 means the query failed.
int SettingsDatabase::SettingsRowCount() const {
    std::lock_guard lock(mutex_);
    Statement statement = Prepare(db_, "SELECT COUNT(*) FROM settings_rows");
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return -1;
    return sqlite3_column_int(statement.get(), 0);
}

// Entries are checked before the transaction starts, so a malformed list leaves the old one alone.
// An empty array clears the list, after which GamesList answers nothing.
bool SettingsDatabase::PutGamesList(std::string_view table, const nlohmann::ordered_json& games,
                                    std::string* error) {
    if (!games.is_array()) {
        SetError(error, "a games list must be a JSON array of objects");
        return false;
    }
    for (const auto& game : games) {
        if (!game.is_object()) {
            SetError(error, "every entry of a games list must be a JSON object");
            return false;
        }
    }
    std::lock_guard lock(mutex_);
    // Takes the write lock at once, so waiting for another writer happens here and not halfway
    // through the list. Holding the mutex keeps other threads' statements out of this transaction.
    if (!Run(db_, "BEGIN IMMEDIATE", error)) return false;
    bool good = true;
    {
        Statement clear = Prepare(db_, "DELETE FROM games_lists WHERE table_name = ?1");
        good = clear && BindText(clear.get(), 1, table) && sqlite3_step(clear.get()) == SQLITE_DONE;
    }
    Statement insert = Prepare(
        db_, "INSERT INTO games_lists (table_name, position, row_json) VALUES (?1, ?2, ?3)");
    good = good && insert;
    int position = 0;
    for (auto it = games.begin(); good && it != games.end(); ++it, ++position) {
        const std::string text = it->dump();
        // A statement that has been stepped must be reset before it can be bound again; on the
        // first pass this does nothing.
        sqlite3_reset(insert.get());
        good = BindText(insert.get(), 1, table) &&
               sqlite3_bind_int(insert.get(), 2, position) == SQLITE_OK &&
               BindText(insert.get(), 3, text) && sqlite3_step(insert.get()) == SQLITE_DONE;
    }
    // Read before the ROLLBACK below, which would replace the connection's message.
    if (!good) SetError(error, sqlite3_errmsg(db_));
    insert.reset();
    if (!good) {
        Run(db_, "ROLLBACK", nullptr);
        return false;
    }
    return Run(db_, "COMMIT", error);
}

std::optional<std::string> SettingsDatabase::GamesList(std::string_view table) const {
    std::lock_guard lock(mutex_);
    Statement statement =
        Prepare(db_, "SELECT row_json FROM games_lists WHERE table_name = ?1 ORDER BY position");
    if (!statement || !BindText(statement.get(), 1, table)) return std::nullopt;
    // Joins the stored texts without parsing them: rows {"a":1} and {"b":2} become
    // [{"a":1},{"b":2}].
    std::string list = "[";
    bool any = false;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        if (any) list += ',';
        list += ColumnText(statement.get(), 0);
        any = true;
    }
    if (!any) return std::nullopt;
    return list + "]";
}

}  // namespace pf::settings_server
