/*
 * Imitates Java's object model with two maps, classes by name and objects by numeric id. New,
 * GetStatic, CallStatic, Call and Get first record themselves, then look for something to answer
 * them, and fall back to null with a warning when the class or object is not there. MakeObject,
 * Field and SetField work on the objects beneath without recording, which is what the desktop
 * classes use. JavaObject and JavaClass hold only an id or a name and forward to the current
 * engine's bridge. The record is a bounded queue whose sequence numbers let a reader fetch just
 * what is new.
 */
#include "platform/javabridge/java_bridge.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/javabridge/java_bridge_system.h"
#include "platform/log/log.h"

namespace pf::java {

JavaObject JavaValue::AsObject() const {
    if (const JavaObject* o = get_if<JavaObject>()) return *o;
    return {};
}

std::optional<std::string> JavaValue::AsString() const {
    if (const std::string* s = get_if<std::string>()) return *s;
    return std::nullopt;
}

// A long is narrowed only when its value fits: 5 gives 5, while 3000000000 gives none instead of a
// wrapped number. Bools and floating values are not converted.
std::optional<std::int32_t> JavaValue::AsInt() const {
    if (const std::int32_t* i = get_if<std::int32_t>()) return *i;
    if (const std::int64_t* l = get_if<std::int64_t>()) {
        if (*l >= std::numeric_limits<std::int32_t>::min() &&
            *l <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(*l);
        }
    }
    return std::nullopt;
}

// The bridge is looked up at the call and not stored in the handle, so an id has its meaning only
// while the bridge that made it is the current one.
JavaValue JavaObject::Call(const std::string& method) const {
    return CurrentBridge().Call(*this, method, {});
}

JavaValue JavaObject::Call(const std::string& method, const JavaArgs& args) const {
    return CurrentBridge().Call(*this, method, args);
}

JavaValue JavaObject::Get(const std::string& field) const {
    return CurrentBridge().Get(*this, field);
}

void JavaBridge::RegisterClass(const std::string& name, DesktopClass definition) {
    classes_[name] = std::move(definition);
}

// The pointer leads into the map. Adding other classes leaves it valid, but registering the same
// name again changes the definition it points to.
const JavaBridge::DesktopClass* JavaBridge::FindClass(const std::string& name) const {
    auto it = classes_.find(name);
    return it != classes_.end() ? &it->second : nullptr;
}

// Recorded before the lookup, so the attempt shows up even for an unknown class. The object exists
// before its constructor runs, which can therefore set fields on it; the constructor's own result
// is dropped.
JavaValue JavaBridge::New(const std::string& className, const JavaArgs& args) {
    Record("new", className, "<init>", args, {});
    const DesktopClass* definition = FindClass(className);
    if (definition == nullptr) {
        Log::Warning("Java bridge: no desktop class " + className + "; new answers null");
        return {};
    }
    JavaObject made = MakeObject(className);
    if (definition->constructor) definition->constructor(*this, made, args);
    return made;
}

// An unknown class and an unknown field both fall through to the same warning.
JavaValue JavaBridge::GetStatic(const std::string& className, const std::string& field) {
    Record("getStatic", className, field, {}, {});
    const DesktopClass* definition = FindClass(className);
    if (definition != nullptr) {
        auto it = definition->staticFields.find(field);
        if (it != definition->staticFields.end()) return it->second;
    }
    Log::Warning("Java bridge: no static field " + className + "." + field + "; answers null");
    return {};
}

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                 const JavaArgs& args) {
    Record("callStatic", className, method, args, {});
    const DesktopClass* definition = FindClass(className);
    if (definition != nullptr) {
        auto it = definition->staticMethods.find(method);
        // A copy: the method may register classes and so move the one it belongs to.
        if (it != definition->staticMethods.end()) return StaticMethod(it->second)(*this, args);
    }
    Log::Warning("Java bridge: no static method " + className + "." + method + "; answers null");
    return {};
}

JavaValue JavaBridge::Call(JavaObject target, const std::string& method, const JavaArgs& args) {
    // Taken before the null check so that a call on a null object is recorded too, with an empty
    // class name.
    const std::string className = ClassOf(target);
    Record("call", className, method, args, target);
    auto object = objects_.find(target.id);
    if (object == objects_.end()) {
        Log::Warning("Java bridge: " + method + " called on a null object; answers null");
        return {};
    }
    // A proxy's handler goes before any class registered under the interface's name and receives
    // the method name whatever it is. A copy is run, so the call does not depend on the stored
    // entry.
    if (object->second.proxy) return ProxyHandler(object->second.proxy)(method, args);
    if (const DesktopClass* definition = FindClass(className)) {
        auto it = definition->methods.find(method);
        // Run from a copy for the same reason as in CallStatic: the method may replace the class
        // it belongs to.
        if (it != definition->methods.end()) return Method(it->second)(*this, target, args);
    }
    Log::Warning("Java bridge: no method " + className + "." + method + "; answers null");
    return {};
}

JavaValue JavaBridge::Get(JavaObject target, const std::string& field) {
    Record("get", ClassOf(target), field, {}, target);
    // Field answers null both for a missing object and for an unset field. This check singles out
    // the first, so an unset field of an existing object gives null without a warning.
    if (!Exists(target)) {
        Log::Warning("Java bridge: field " + field + " read on a null object; answers null");
        return {};
    }
    return Field(target, field);
}

// The stored handler is what marks the object as a proxy; Call tests for it, so an empty handler
// would leave an ordinary object.
JavaObject JavaBridge::NewProxy(const std::string& interfaceName, ProxyHandler handler) {
    JavaObject made = MakeObject(interfaceName);
    objects_[made.id].proxy = std::move(handler);
    return made;
}

// Ids count up from 1 and are not reused, leaving 0 to mean null. Objects stay in the map as long
// as the bridge does, so a handle does not go stale.
JavaObject JavaBridge::MakeObject(const std::string& className) {
    const JavaObject made{nextObject_++};
    objects_[made.id].className = className;
    return made;
}

// Answers an empty name for null or an unknown id, so callers can compare class names without
// checking the handle first.
std::string JavaBridge::ClassOf(JavaObject object) const {
    auto it = objects_.find(object.id);
    return it != objects_.end() ? it->second.className : std::string();
}

JavaValue JavaBridge::Field(JavaObject object, const std::string& name) const {
    auto it = objects_.find(object.id);
    if (it == objects_.end()) return {};
    auto field = it->second.fields.find(name);
    return field != it->second.fields.end() ? field->second : JavaValue();
}

// Does nothing for a null or unknown object. Storing null keeps the name in the map: Field then
// reads it like an unset field, but Fields still lists it.
void JavaBridge::SetField(JavaObject object, const std::string& name, JavaValue value) {
    auto it = objects_.find(object.id);
    if (it != objects_.end()) it->second.fields[name] = std::move(value);
}

std::map<std::string, JavaValue> JavaBridge::Fields(JavaObject object,
                                                    const std::string& prefix) const {
    std::map<std::string, JavaValue> found;
    auto it = objects_.find(object.id);
    if (it == objects_.end()) return found;
    for (const auto& [name, value] : it->second.fields) {
        // With the prefix "extra:", a field "extra:title" is found as "title" and "action" is
        // skipped; an empty prefix matches all fields.
        if (name.compare(0, prefix.size(), prefix) == 0) found[name.substr(prefix.size())] = value;
    }
    return found;
}

// Null and objects need their own branches; the other types convert to JSON directly, so a type
// added to the storage must do so too. Handle 3 of a toast becomes {"object": 3, "class":
// "android.widget.Toast"}.
nlohmann::json JavaBridge::Describe(const JavaValue& value) const {
    return std::visit(
        [this](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, JavaObject>) {
                return {{"object", v.id}, {"class", ClassOf(v)}};
            } else {
                return v;
            }
        },
        value.storage());
}

void JavaBridge::Record(const std::string& kind, const std::string& className,
                        const std::string& member, const JavaArgs& args, JavaObject on) {
    RecordedCall call;
    call.seq = nextSeq_++;
    call.kind = kind;
    call.className = className;
    call.member = member;
    // Set to an array explicitly, so a call without arguments is written as [] and not as null.
    call.args = nlohmann::json::array();
    // Turned into JSON now, so the record shows the values as they were at the call. Of an object
    // it keeps the id and class, not its fields.
    for (const JavaValue& arg : args) call.args.push_back(Describe(arg));
    call.on = on ? Describe(on) : nlohmann::json(nullptr);
    calls_.push_back(std::move(call));
    // One call is added at a time, so dropping one is enough to stay within the limit.
    if (calls_.size() > kKeptCalls) calls_.pop_front();
}

// Asking moves the mark, so a second look straight after gives an empty array. With the mark at 3
// and five calls recorded, calls 4 and 5 are answered and the mark becomes 5. Calls already
// dropped from the queue are not reported.
nlohmann::json JavaBridge::TakeCallsSinceLastLook() {
    nlohmann::json out = nlohmann::json::array();
    for (const RecordedCall& call : calls_) {
        if (call.seq <= lookedUpTo_) continue;
        out.push_back({{"kind", call.kind},
                       {"class", call.className},
                       {"member", call.member},
                       {"args", call.args},
                       {"on", call.on}});
    }
    lookedUpTo_ = nextSeq_ - 1;
    return out;
}

JavaValue JavaClass::New(const JavaArgs& args) const {
    return CurrentBridge().New(name_, args);
}

JavaValue JavaClass::GetStatic(const std::string& field) const {
    return CurrentBridge().GetStatic(name_, field);
}

JavaValue JavaClass::CallStatic(const std::string& method, const JavaArgs& args) const {
    return CurrentBridge().CallStatic(name_, method, args);
}

// Looked up afresh each time and not cached, so handles follow a change of the current engine.
JavaBridge& CurrentBridge() {
    return Engine::current().GetSystem<JavaBridgeSystem>().bridge();
}

}  // namespace pf::java
