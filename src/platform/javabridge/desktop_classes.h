#pragma once

#include <string>

#include "platform/javabridge/java_bridge.h"

namespace pf::java {

class JavaBridgeSystem;

// The Java classes a desktop can carry out, by their Android names:
//   "android.content.Intent": constructors (), (action), (action, uri); setAction/getAction,
//     setType/getType, setData/getData, putExtra (answers the intent), getStringExtra,
//     getParcelableExtra, addFlags; the usual ACTION_, EXTRA_ and FLAG_ statics; static
//     createChooser(intent, title), a chooser intent wrapping it.
//   "android.net.Uri": static parse(text); toString, getScheme.
//   "java.lang.String": (text); toString, length.
//   "android.widget.Toast": LENGTH_SHORT, LENGTH_LONG, static makeText(context, text, duration);
//     show queues it on screen (2 s short, 3.5 s long); setText, setDuration.
//   kPlayerActivityClass: static field "currentActivity", whose runOnUiThread(runnable) runs the
//     runnable's run on the interface thread's stand-in, getApplicationContext answers the
//     application, and startActivity(intent) carries out what the desktop can: a chooser of a
//     send intent records the share and opens its file (a file of the app's data folder only)
//     with the desktop's opener; a view or send-to intent opens its link as the link opener
//     allows; anything else is logged as not available.
inline constexpr const char* kPlayerActivityClass = "org.pebblefort.engine.PlayerActivity";

void RegisterDesktopClasses(JavaBridgeSystem& system);

// A CharSequence argument's text: a string, or a "java.lang.String" object's.
std::string TextOf(const JavaBridge& bridge, const JavaValue& value);

}  // namespace pf::java
