/*
 * Keeps channels and scheduled notifications in two vectors, each mirrored as a JSON array in the
 * engine's prefs. Every public operation on them loads first if needed; one that changes a vector
 * then writes its whole array back. The schedule stays sorted by id without duplicates, which the
 * binary search for an explicit id relies on. Update compares fire times with the engine's clock,
 * passes due entries to the banner and records them as delivered, so they do not show again after
 * a restart.
 */
#include "platform/notifications/local_notifications.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"

namespace pf::notifications {

namespace {

std::optional<std::string> StringField(const nlohmann::json& item, const char* name) {
    const auto it = item.find(name);
    if (it == item.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The range is checked in 64 bits before narrowing, so a stored 3000000000 gives none instead of
// wrapping to a negative id. A number written as 1.0 is a float to the JSON library and is refused
// too.
std::optional<int> IntField(const nlohmann::json& item, const char* name) {
    const auto it = item.find(name);
    if (it == item.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// One stored schedule entry, or none when a field is missing or of another type.
std::optional<ScheduledNotification> ReadScheduled(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    const std::optional<std::string> channel = StringField(item, "channel");
    const std::optional<int> id = IntField(item, "id");
    const std::optional<std::string> title = StringField(item, "title");
    const std::optional<std::string> text = StringField(item, "text");
    const std::optional<std::string> fire = StringField(item, "fireTime");
    const auto delivered = item.find("delivered");
    if (!channel || !id || !title || !text || !fire || delivered == item.end() ||
        !delivered->is_boolean()) {
        return std::nullopt;
    }
    const std::optional<DateTime> when = DateTime::Parse(*fire);
    if (!when) return std::nullopt;
    return ScheduledNotification{*channel, *id, *title, *text, *when, delivered->get<bool>()};
}

// Keeps the enum within its named values: 7 becomes High (4) and -1 becomes None (0).
Importance ClampImportance(int level) {
    return static_cast<Importance>(std::clamp(level, 0, static_cast<int>(Importance::High)));
}

// The stored array under `key`, or none (with a warning) for a value that is not one.
std::optional<nlohmann::json> StoredArray(const PrefsStore& prefs, const char* key) {
    // A key never written is an ordinary first run, so it yields an empty array without a warning.
    if (!prefs.HasKey(key)) return nlohmann::json::array();
    // The last argument turns exceptions off: malformed text yields a discarded value, which is no
    // array and so ends in the branch below.
    nlohmann::json parsed = nlohmann::json::parse(prefs.GetString(key, ""), nullptr, false);
    if (!parsed.is_array()) {
        Log::Warning(std::string("Stored notifications unreadable, starting empty: ") + key);
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

// Nothing is read from the prefs here; the first operation does that. The dump field is declared
// last in the class, so it is destroyed before the vectors that Describe reads.
LocalNotifications::LocalNotifications(Engine& engine)
    : engine_(engine),
      banner_(engine),
      dumpField_(engine.GetSystem<java::JavaBridgeSystem>().AddDumpField(
          "notifications", [this] { return Describe(); })) {}

// The address of the store last read is the marker: it starts as null, so the first call loads,
// and a store at another address makes the next call load again.
void LocalNotifications::EnsureLoaded() {
    if (loadedFrom_ == &engine_.prefs()) return;
    loadedFrom_ = &engine_.prefs();
    Load();
}

void LocalNotifications::Load() {
    channels_.clear();
    schedule_.clear();
    const PrefsStore& prefs = engine_.prefs();
    bool dropped = false;
    if (const std::optional<nlohmann::json> stored = StoredArray(prefs, kChannelsKey)) {
        for (const nlohmann::json& item : *stored) {
            // Each lookup runs only if the one before succeeded, so a present importance proves
            // that all four fields are there and the single test below is enough.
            const auto id = item.is_object() ? StringField(item, "id") : std::nullopt;
            const auto name = id ? StringField(item, "name") : std::nullopt;
            const auto description = name ? StringField(item, "description") : std::nullopt;
            const auto importance = description ? IntField(item, "importance") : std::nullopt;
            // For a repeated id the first stored channel wins.
            if (!importance || FindChannel(*id) != nullptr) {
                dropped = true;
                continue;
            }
            channels_.push_back({*id, *name, *description, ClampImportance(*importance)});
        }
    }
    if (const std::optional<nlohmann::json> stored = StoredArray(prefs, kScheduleKey)) {
        for (const nlohmann::json& item : *stored) {
            const std::optional<ScheduledNotification> entry = ReadScheduled(item);
            // Here too the first entry with an id wins. Dropped entries remain in the stored text
            // until the next SaveSchedule rewrites it.
            if (!entry ||
                std::any_of(schedule_.begin(), schedule_.end(),
                            [&](const ScheduledNotification& s) { return s.id == entry->id; })) {
                dropped = true;
                continue;
            }
            schedule_.push_back(*entry);
        }
    }
    if (dropped) Log::Warning("Stored notifications: unreadable entries were dropped");
    // Restores the id order that SendNotificationWithExplicitID searches by, whatever order the
    // array was stored in.
    std::sort(schedule_.begin(), schedule_.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
}

void LocalNotifications::SaveChannels() {
    nlohmann::json items = nlohmann::json::array();
    for (const NotificationChannel& channel : channels_) {
        items.push_back({{"id", channel.id},
                         {"name", channel.name},
                         {"description", channel.description},
                         {"importance", static_cast<int>(channel.importance)}});
    }
    engine_.prefs().SetString(kChannelsKey, items.dump());
}

void LocalNotifications::SaveSchedule() {
    nlohmann::json items = nlohmann::json::array();
    for (const ScheduledNotification& entry : schedule_) items.push_back(ToJson(entry));
    engine_.prefs().SetString(kScheduleKey, items.dump());
}

// Serves both the stored schedule and the dump. ReadScheduled must accept the same names and
// types, or saved entries would be dropped at the next load.
nlohmann::json LocalNotifications::ToJson(const ScheduledNotification& notification) {
    return {{"channel", notification.channel},
            {"id", notification.id},
            {"title", notification.title},
            {"text", notification.text},
            {"fireTime", notification.fireTime.ToIsoString()},
            {"delivered", notification.delivered}};
}

// The pointer goes into channels_ and is valid only until that vector changes. Callers must have
// loaded first, since this does not.
const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const {
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == id; });
    return it != channels_.end() ? &*it : nullptr;
}

void LocalNotifications::RegisterNotificationChannel(NotificationChannel channel) {
    EnsureLoaded();
    channel.importance = ClampImportance(static_cast<int>(channel.importance));
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = std::move(channel);
    } else {
        channels_.push_back(std::move(channel));
    }
    SaveChannels();
}

// Entries scheduled on the channel are judged only when they fall due: registering the id again
// before then lets them be delivered after all.
bool LocalNotifications::DeleteNotificationChannel(const std::string& id) {
    EnsureLoaded();
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == id; });
    if (it == channels_.end()) return false;
    channels_.erase(it);
    SaveChannels();
    return true;
}

std::vector<NotificationChannel> LocalNotifications::channels() {
    EnsureLoaded();
    return channels_;
}

bool LocalNotifications::SendNotificationWithExplicitID(ScheduledNotification notification) {
    EnsureLoaded();
    if (FindChannel(notification.channel) == nullptr) {
        Log::Warning("Notification " + std::to_string(notification.id) +
                     " not scheduled: no channel " + notification.channel);
        return false;
    }
    // An entry taken from schedule() may carry true here, and Update would then skip it.
    notification.delivered = false;
    // Finds the entry with this id or the place that keeps the order: with ids 1, 4 and 9, id 4 is
    // replaced, while id 5 goes in before 9.
    const auto it =
        std::lower_bound(schedule_.begin(), schedule_.end(), notification.id,
                         [](const ScheduledNotification& s, int id) { return s.id < id; });
    if (it != schedule_.end() && it->id == notification.id) {
        *it = std::move(notification);
    } else {
        schedule_.insert(it, std::move(notification));
    }
    SaveSchedule();
    return true;
}

// Touches the schedule only; a banner already on screen or waiting still runs its course.
bool LocalNotifications::CancelNotification(int id) {
    EnsureLoaded();
    const auto it = std::find_if(schedule_.begin(), schedule_.end(),
                                 [&](const ScheduledNotification& s) { return s.id == id; });
    if (it == schedule_.end()) return false;
    schedule_.erase(it);
    SaveSchedule();
    return true;
}

std::vector<ScheduledNotification> LocalNotifications::schedule() {
    EnsureLoaded();
    return schedule_;
}

nlohmann::json LocalNotifications::Describe() {
    EnsureLoaded();
    nlohmann::json items = nlohmann::json::array();
    for (const ScheduledNotification& entry : schedule_) items.push_back(ToJson(entry));
    return items;
}

void LocalNotifications::Update() {
    EnsureLoaded();
    // Read once, so that one pass judges all entries by the same instant.
    const DateTime now = engine_.clock().Now();
    bool changed = false;
    for (auto it = schedule_.begin(); it != schedule_.end();) {
        // A fire time equal to now is due. Delivered entries stay in the schedule until they are
        // cancelled or replaced.
        if (it->delivered || it->fireTime > now) {
            ++it;
            continue;
        }
        changed = true;
        if (FindChannel(it->channel) == nullptr) {
            Log::Warning("Notification " + std::to_string(it->id) + " dropped: no channel " +
                         it->channel);
            // erase answers the following entry, so this path must not advance the iterator as
            // well.
            it = schedule_.erase(it);
            continue;
        }
        Log::Info("Notification " + std::to_string(it->id) + " delivered: " + it->title);
        // Show queues while a banner is up, so entries due in the same pass appear in id order.
        banner_.Show(it->title, it->text);
        it->delivered = true;
        ++it;
    }
    // One write covers the whole pass, and a pass in which nothing fell due writes nothing.
    if (changed) SaveSchedule();
    // Runs even when nothing fell due, because the banner's time limit and queue advance only
    // here.
    banner_.Update();
}

}  // namespace pf::notifications
