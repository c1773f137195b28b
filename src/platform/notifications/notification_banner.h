#pragma once

#include <deque>
#include <string>

#include "platform/core/object.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::notifications {

// How a notification that falls due while the app runs is shown on the desktop: a band at the
// top of the screen ("NotificationBanner", with "Title" and "Text") over every scene, kept across
// scene loads, for a few real seconds, so a paused game does not keep it up. Banners that fall
// due together show one after the other.
class NotificationBanner {
public:
    static constexpr double kShowSeconds = 4.0;

    explicit NotificationBanner(Engine& engine) : engine_(engine) {}
    NotificationBanner(const NotificationBanner&) = delete;
    NotificationBanner& operator=(const NotificationBanner&) = delete;

    void Show(const std::string& title, const std::string& text);
    // Hides a banner whose time is up and shows the next one waiting.
    void Update();

    // The title and text on screen, empty when none.
    std::string shownTitle() const;
    std::string shownText() const;
    size_t waiting() const { return waiting_.size(); }

private:
    struct Entry {
        std::string title;
        std::string text;
    };
    void Open(const Entry& entry);
    void Hide();

    Engine& engine_;
    Ref<GameObject> banner_;
    Entry shown_;
    std::deque<Entry> waiting_;
    double until_ = 0;
};

}  // namespace pf::notifications
