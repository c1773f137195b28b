/*
 * Forwards static calls to the prefs store of the engine that is current at the time of the call.
 * It keeps no state, so a replaced store is picked up at once.
 */
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

namespace pf {

// The running engine's stored settings, as game code reaches them.
class PlayerPrefs {
public:
    // A value stored under another type also gives the default: GetInt on a key written by
    // SetFloat answers defaultValue.
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) {
        Store().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Does nothing, since the store writes at each Set, or commits when an open Batch ends.
    static void Save() {}

private:
    static PrefsStore& Store() { return Engine::current().prefs(); }
};

}  // namespace pf
