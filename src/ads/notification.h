#pragma once

#include <string>

namespace pf::ads {

// One reminder of NotificationManager.
struct Notification {
    // The notification's text.
    std::string Message;
    // Hours from the scene's start until it fires.
    int Delay = 0;
};

}  // namespace pf::ads
