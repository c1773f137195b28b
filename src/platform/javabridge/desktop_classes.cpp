/*
 * Builds the function tables that answer for Android's intent, uri, string, toast and activity
 * classes on a desktop. An object's state lives in named fields held by the bridge, so the lambdas
 * here keep at most a field name, a handle or a reference to the system. RegisterDesktopClasses
 * installs the tables, after which the bridge's calls land in them. An intent is filled through
 * its setters and means nothing until startActivity reads the same fields back and chooses between
 * sharing a file and opening a link. A toast likewise stays a plain object until show queues it.
 */
#include "platform/javabridge/desktop_classes.h"

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/javabridge/java_bridge_system.h"
#include "platform/log/log.h"

namespace pf::java {
namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kString = "java.lang.String";
constexpr const char* kToast = "android.widget.Toast";
constexpr const char* kApplication = "android.app.Application";

// These values are both handed out as the intent class's statics and compared or used as keys in
// StartActivity, so the two sides must go on sharing one constant.
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionSendTo = "android.intent.action.SENDTO";
constexpr const char* kActionView = "android.intent.action.VIEW";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraStream = "android.intent.extra.STREAM";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

// Intent extras live in the object's fields under this prefix.
constexpr const char* kExtra = "extra:";

// Reads a missing argument as null, which lets one function serve several Java overloads. The null
// is static because a reference to it is returned and must outlive the call.
const JavaValue& Arg(const JavaArgs& args, size_t i) {
    static const JavaValue none;
    return i < args.size() ? args[i] : none;
}

JavaValue Self(JavaObject self) {
    return self;
}

// Takes a uri either as a parsed object or as plain text. For a value that is no object, AsObject
// gives the null handle, whose class name is empty, so it falls through to TextOf.
std::string UriText(const JavaBridge& bridge, const JavaValue& value) {
    const JavaObject uri = value.AsObject();
    if (bridge.ClassOf(uri) == kUri) return TextOf(bridge, bridge.Field(uri, "uriString"));
    return TextOf(bridge, value);
}

JavaBridge::DesktopClass IntentClass() {
    JavaBridge::DesktopClass c;
    c.staticFields = {{"ACTION_SEND", kActionSend},
                      {"ACTION_SENDTO", kActionSendTo},
                      {"ACTION_VIEW", kActionView},
                      {"ACTION_CHOOSER", kActionChooser},
                      {"EXTRA_STREAM", kExtraStream},
                      {"EXTRA_TEXT", kExtraText},
                      {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
                      {"EXTRA_EMAIL", "android.intent.extra.EMAIL"},
                      {"EXTRA_INTENT", kExtraIntent},
                      {"EXTRA_TITLE", kExtraTitle},
                      {"FLAG_ACTIVITY_NEW_TASK", std::int32_t{0x10000000}},
                      {"FLAG_GRANT_READ_URI_PERMISSION", std::int32_t{0x00000001}}};
    // Covers all three constructors: with no arguments both reads give null and neither field is
    // set, so getAction and getData then answer null.
    c.constructor = [](JavaBridge& b, JavaObject self, const JavaArgs& args) {
        if (auto action = Arg(args, 0).AsString()) b.SetField(self, "action", *action);
        if (!Arg(args, 1).isNull()) b.SetField(self, "data", Arg(args, 1));
        return JavaValue();
    };
    // The lambda keeps the pointer and not a copy of the text, so the field name must be a literal
    // or something else that lives as long as the class. Answering the intent itself lets calls be
    // chained.
    auto setter = [](const char* field) {
        return [field](JavaBridge& b, JavaObject self, const JavaArgs& args) {
            b.SetField(self, field, Arg(args, 0));
            return Self(self);
        };
    };
    auto getter = [](const char* field) {
        return [field](JavaBridge& b, JavaObject self, const JavaArgs&) {
            return b.Field(self, field);
        };
    };
    c.methods["setAction"] = setter("action");
    c.methods["getAction"] = getter("action");
    c.methods["setType"] = setter("type");
    c.methods["getType"] = getter("type");
    c.methods["setData"] = setter("data");
    c.methods["getData"] = getter("data");
    // The prefix keeps extras apart from the intent's own fields: an extra named "type" is stored
    // as "extra:type" and leaves what setType stored alone.
    c.methods["putExtra"] = [](JavaBridge& b, JavaObject self, const JavaArgs& args) {
        b.SetField(self, kExtra + TextOf(b, Arg(args, 0)), Arg(args, 1));
        return Self(self);
    };
    // One lookup serves both getters. It answers the value as it was put, without checking its
    // type, and null for an extra that was never put.
    auto extra = [](JavaBridge& b, JavaObject self, const JavaArgs& args) {
        return b.Field(self, kExtra + TextOf(b, Arg(args, 0)));
    };
    c.methods["getStringExtra"] = extra;
    c.methods["getParcelableExtra"] = extra;
    // Adds to the flags already there, counting an unset field as 0: 0x10000000 followed by
    // 0x00000001 leaves 0x10000001.
    c.methods["addFlags"] = [](JavaBridge& b, JavaObject self, const JavaArgs& args) {
        const std::int32_t flags = b.Field(self, "flags").AsInt().value_or(0);
        b.SetField(self, "flags", flags | Arg(args, 0).AsInt().value_or(0));
        return Self(self);
    };
    // The wrapped intent is kept as a handle, so changes made to it before the chooser is started
    // still count, while the title is turned into text at once.
    c.staticMethods["createChooser"] = [](JavaBridge& b, const JavaArgs& args) {
        JavaObject chooser = b.MakeObject(kIntent);
        b.SetField(chooser, "action", kActionChooser);
        // The prefix is made a std::string first because two character pointers cannot be joined
        // with +.
        b.SetField(chooser, std::string(kExtra) + kExtraIntent, Arg(args, 0));
        b.SetField(chooser, std::string(kExtra) + kExtraTitle, TextOf(b, Arg(args, 1)));
        return JavaValue(chooser);
    };
    return c;
}

JavaBridge::DesktopClass UriClass() {
    JavaBridge::DesktopClass c;
    // Keeps the text as given, with no check of its form; an argument that has no text gives a uri
    // with empty text.
    c.staticMethods["parse"] = [](JavaBridge& b, const JavaArgs& args) {
        JavaObject uri = b.MakeObject(kUri);
        b.SetField(uri, "uriString", TextOf(b, Arg(args, 0)));
        return JavaValue(uri);
    };
    c.methods["toString"] = [](JavaBridge& b, JavaObject self, const JavaArgs&) {
        return b.Field(self, "uriString");
    };
    c.methods["getScheme"] = [](JavaBridge& b, JavaObject self, const JavaArgs&) -> JavaValue {
        const std::string text = TextOf(b, b.Field(self, "uriString"));
        const size_t colon = text.find(':');
        if (colon == std::string::npos) return {};
        return text.substr(0, colon);
    };
    return c;
}

JavaBridge::DesktopClass StringClass() {
    JavaBridge::DesktopClass c;
    // Resolves the argument to plain text here, so a string made from another string object holds
    // its own copy, and TextOf needs to unwrap only one level.
    c.constructor = [](JavaBridge& b, JavaObject self, const JavaArgs& args) {
        b.SetField(self, "value", TextOf(b, Arg(args, 0)));
        return JavaValue();
    };
    c.methods["toString"] = [](JavaBridge& b, JavaObject self, const JavaArgs&) {
        return b.Field(self, "value");
    };
    c.methods["length"] = [](JavaBridge& b, JavaObject self, const JavaArgs&) {
        return JavaValue(static_cast<std::int32_t>(TextOf(b, b.Field(self, "value")).size()));
    };
    return c;
}

constexpr std::int32_t kLengthShort = 0;
constexpr std::int32_t kLengthLong = 1;

// Needs the system, not just the bridge, because show hands over to its toast queue. The reference
// is kept in the registered class, so the system must outlive it.
JavaBridge::DesktopClass ToastClass(JavaBridgeSystem& system) {
    JavaBridge::DesktopClass c;
    c.staticFields = {{"LENGTH_SHORT", kLengthShort}, {"LENGTH_LONG", kLengthLong}};
    // Only stores the values; nothing reaches the screen before show. A duration that is missing
    // or no int counts as short.
    c.staticMethods["makeText"] = [](JavaBridge& b, const JavaArgs& args) {
        JavaObject toast = b.MakeObject(kToast);
        b.SetField(toast, "context", Arg(args, 0));
        b.SetField(toast, "text", TextOf(b, Arg(args, 1)));
        b.SetField(toast, "duration", Arg(args, 2).AsInt().value_or(kLengthShort));
        return JavaValue(toast);
    };
    c.methods["setText"] = [](JavaBridge& b, JavaObject self, const JavaArgs& args) {
        b.SetField(self, "text", TextOf(b, Arg(args, 0)));
        return JavaValue();
    };
    c.methods["setDuration"] = [](JavaBridge& b, JavaObject self, const JavaArgs& args) {
        b.SetField(self, "duration", Arg(args, 0).AsInt().value_or(kLengthShort));
        return JavaValue();
    };
    // Reads the fields at this moment, so setText and setDuration take effect if called before it.
    // Only LENGTH_LONG gives the long time; a duration of 5, say, is shown as short.
    c.methods["show"] = [&system](JavaBridge& b, JavaObject self, const JavaArgs&) {
        const bool isLong = b.Field(self, "duration").AsInt().value_or(kLengthShort) == kLengthLong;
        system.toasts().Enqueue(TextOf(b, b.Field(self, "text")),
                                isLong ? ToastQueue::kLongSeconds : ToastQueue::kShortSeconds);
        return JavaValue();
    };
    return c;
}

// What the desktop does with an activity started from the app.
void StartActivity(JavaBridgeSystem& system, JavaObject intent) {
    JavaBridge& b = system.bridge();
    // A null handle has an empty class name, so this one test stops both null and objects of
    // another class.
    if (b.ClassOf(intent) != kIntent) {
        Log::Warning("Java bridge: startActivity needs an intent");
        return;
    }
    const std::string action = TextOf(b, b.Field(intent, "action"));
    if (action == kActionChooser) {
        // A chooser carries the real intent as an extra. If that is absent, the reads below give
        // empty text and the action test ends in the warning.
        const JavaObject target = b.Field(intent, std::string(kExtra) + kExtraIntent).AsObject();
        const std::string targetAction = TextOf(b, b.Field(target, "action"));
        if (targetAction != kActionSend) {
            Log::Warning("Java bridge: the desktop has no chooser for " + targetAction);
            return;
        }
        JavaBridgeSystem::Share share;
        // The picture, text and type come from the wrapped intent, but the title belongs to the
        // chooser around it.
        share.uri = UriText(b, b.Field(target, std::string(kExtra) + kExtraStream));
        share.text = TextOf(b, b.Field(target, std::string(kExtra) + kExtraText));
        share.type = TextOf(b, b.Field(target, "type"));
        share.title = TextOf(b, b.Field(intent, std::string(kExtra) + kExtraTitle));
        // The desktop shares by opening the picture; only a file of the app's own data folder.
        const std::string fileScheme = "file://";
        if (share.uri.compare(0, fileScheme.size(), fileScheme) == 0) {
            share.opened = system.engine().GetSystem<LinkOpener>().Open(share.uri);
            if (share.opened) share.file = share.uri.substr(fileScheme.size());
        } else {
            Log::Warning("Java bridge: the desktop shares only files, not " + share.uri);
        }
        Log::Info("share: " + (share.file.empty() ? share.uri : share.file) + " with text \"" +
                  share.text + "\"");
        // The share is recorded whether or not it was opened. This comes after the log line
        // because the move empties the strings that line reads.
        system.RecordShare(std::move(share));
        return;
    }
    if (action == kActionView || action == kActionSendTo) {
        // Whether the link may be opened is left to the link opener; its answer is not used here.
        system.engine().GetSystem<LinkOpener>().Open(UriText(b, b.Field(intent, "data")));
        return;
    }
    Log::Warning("Java bridge: nothing on the desktop carries out " + action);
}

// The activity and application objects are made once, at registration, so repeated reads of
// currentActivity give the same handle and compare equal.
JavaBridge::DesktopClass ActivityClass(JavaBridgeSystem& system) {
    JavaBridge& b = system.bridge();
    JavaBridge::DesktopClass c;
    const JavaObject activity = b.MakeObject(kPlayerActivityClass);
    const JavaObject application = b.MakeObject(kApplication);
    c.staticFields = {{"currentActivity", activity}};
    c.methods["getApplicationContext"] = [application](JavaBridge&, JavaObject, const JavaArgs&) {
        return JavaValue(application);
    };
    // Queues the call instead of making it, so run happens in a later BeginFrame and is recorded
    // by the bridge then, not now. The runnable is captured as a handle, by value.
    c.methods["runOnUiThread"] = [&system](JavaBridge&, JavaObject, const JavaArgs& args) {
        const JavaObject runnable = Arg(args, 0).AsObject();
        system.RunOnUiThread([&system, runnable] { system.bridge().Call(runnable, "run"); });
        return JavaValue();
    };
    c.methods["startActivity"] = [&system](JavaBridge&, JavaObject, const JavaArgs& args) {
        StartActivity(system, Arg(args, 0).AsObject());
        return JavaValue();
    };
    return c;
}

}  // namespace

// Gives empty text for null, numbers and objects of other classes, so callers need no null check
// but cannot tell a missing text from an empty one.
std::string TextOf(const JavaBridge& bridge, const JavaValue& value) {
    if (auto text = value.AsString()) return *text;
    const JavaObject object = value.AsObject();
    if (bridge.ClassOf(object) == kString) return TextOf(bridge, bridge.Field(object, "value"));
    return {};
}

// The system's bridge must already be constructed, since ActivityClass makes objects in it.
// Calling this again replaces the definitions and gives currentActivity a new handle.
void RegisterDesktopClasses(JavaBridgeSystem& system) {
    JavaBridge& b = system.bridge();
    b.RegisterClass(kIntent, IntentClass());
    b.RegisterClass(kUri, UriClass());
    b.RegisterClass(kString, StringClass());
    b.RegisterClass(kToast, ToastClass(system));
    b.RegisterClass(kPlayerActivityClass, ActivityClass(system));
}

}  // namespace pf::java
