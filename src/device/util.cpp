/*
 * A toast is shown by handing a Java Runnable to the current activity, which runs it on the
 * interface thread. Prepare fills the shared activity and context handles the first time they are
 * needed, and ResetStatics drops them when the engine changes.
 */
#include "device/util.h"

#include "platform/javabridge/desktop_classes.h"
#include "platform/javabridge/java_bridge_system.h"

namespace pf::device {

void Util::ResetStatics() {
    // The handles belong to the engine's bridge; the next engine reads its own.
    playerActivityClass.reset();
    currentActivity = {};
    context = {};
}

void Util::Prepare() {
    if (playerActivityClass) return;
    playerActivityClass.emplace(java::kPlayerActivityClass);
    currentActivity = playerActivityClass->GetStatic("currentActivity").AsObject();
    context = currentActivity.Call("getApplicationContext");
}

void Util::showToast(const std::string& content) {
    Prepare();
    // The task the interface thread runs, with the text and context it needs.
    const java::JavaValue toastContext = context;
    // The proxy captures the text and context by value, because it may run after showToast has
    // returned and the static handles have been cleared.
    const java::JavaObject task = java::CurrentBridge().NewProxy(
        "java.lang.Runnable",
        [content, toastContext](const std::string& method, const java::JavaArgs&) {
            // Runnable declares only run; a call to another method gets an empty value.
            if (method != "run") return java::JavaValue();
            const java::JavaClass toastClass("android.widget.Toast");
            const java::JavaValue text = java::JavaClass("java.lang.String").New({content});
            const java::JavaObject toast =
                toastClass
                    .CallStatic("makeText",
                                {toastContext, text, toastClass.GetStatic("LENGTH_SHORT")})
                    .AsObject();
            toast.Call("show");
            return java::JavaValue();
        });
    currentActivity.Call("runOnUiThread", {task});
}

}  // namespace pf::device
