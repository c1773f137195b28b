#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pf {

using PrefValue = std::variant<int, float, std::string>;

// What the player is told, once, when progress cannot be kept.
inline constexpr std::string_view kCannotSaveNotice =
    "Progress cannot be saved on this device; it is kept until the app closes.";

// The key-value store of stored settings: ints, floats and strings, each read with an explicit
// default. Outside a Batch every Set/Delete is written through to SQLite (WAL) before it returns,
// so a value whose Set returned survives the process being killed at any later moment. Values
// that only make sense together are written under a Batch, which commits them in one
// transaction when it ends: a kill leaves all of them or none. The engine holds one over each
// frame, so what a frame stores (a sign-in day marked taken and its diamonds) is kept whole.
//
// A key holds one type at a time; reading it as another type answers the default (as a stored
// string "12" read with GetInt answers the default, never a parse).
//
// Reads come from an in-memory copy of the table loaded at open, so one store object owns its
// file, and holds an OS lock on "<path>.lock" while it lives: a second store on the same file (in
// this process or another) finds it locked and works in memory for the session, with one error
// line, instead of overwriting the owner's values. Not
// thread-safe; used from the main thread like the rest of the engine. A file that can be neither
// used nor set aside (a read-only file, a folder that cannot be created) leaves the store working
// in memory for the session, with one error line.
class PrefsStore {
public:
    // Opens or creates the store at `path`; ":memory:" gives a throw-away store. A damaged or
    // unreadable file is renamed aside (path + ".damaged-<n>") and a fresh store is created in
    // its place, with one error line logged; the store never throws.
    explicit PrefsStore(const std::string& path = ":memory:");
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Kept for callers that expect it; every change is already durable.
    void Save() {}

    // While a Batch lives, the store's Sets and Deletes are kept in one transaction, committed
    // when the outermost Batch ends; reads see them at once. If one of them fails, or the
    // commit does, none of them is kept (reads answer what the file holds again), and the
    // failure is reported like any failed write.
    class Batch {
    public:
        explicit Batch(PrefsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PrefsStore& store_;
    };

    // Whether values reach the file: false once the store fell back to memory for a file it
    // could not use, or once a write failed. A value whose write failed is not kept: reads
    // answer what the file holds.
    bool saving() const;
    // The first reason values are not being kept (its log line); empty while saving.
    const std::string& problem() const;
    int failedWrites() const;

    // Where the player is told, once per store, that progress is not being kept: called with
    // kCannotSaveNotice at the first problem, or at once when one is already known.
    using NoticeHandler = std::function<void(const std::string& notice)>;
    void SetNoticeHandler(NoticeHandler handler);

    // Every stored setting, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> All() const;
    const std::string& path() const { return path_; }

private:
    struct Impl;
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf
