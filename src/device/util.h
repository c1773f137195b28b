#pragma once

#include <optional>
#include <string>

#include "platform/core/engine_context.h"
#include "platform/javabridge/java_bridge.h"

namespace pf::device {

// Short messages to the player through the platform's toasts. The toast is made on the
// platform's interface thread, the only one that may make one, so showToast returns at once and
// the toast comes up later; several calls show one after another.
class Util {
public:
    static inline std::optional<java::JavaClass> playerActivityClass;
    static inline java::JavaObject currentActivity;
    static inline java::JavaValue context;

    static void showToast(const std::string& content);

    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

private:
    // Reads the activity and its context once, on first use.
    static void Prepare();
};

}  // namespace pf::device
