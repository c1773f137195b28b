#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf::java {

class JavaValue;
using JavaArgs = std::vector<JavaValue>;

// A handle of an object the bridge made; id 0 is Java's null.
struct JavaObject {
    std::int64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaObject&) const = default;

    // An instance method of this object, through the current engine's bridge. (Two overloads
    // rather than a default argument: JavaValue is not complete here.)
    JavaValue Call(const std::string& method) const;
    JavaValue Call(const std::string& method, const JavaArgs& args) const;
    // An instance field of this object, through the current engine's bridge.
    JavaValue Get(const std::string& field) const;
};

// A boxed Java value: what the bridge's calls take and answer.
class JavaValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                                 std::string, JavaObject>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(std::int32_t value) : value_(value) {}
    JavaValue(std::int64_t value) : value_(value) {}
    JavaValue(float value) : value_(value) {}
    JavaValue(double value) : value_(value) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    // Without it a string literal would box as a bool.
    JavaValue(const char* value) : value_(std::string(value)) {}
    JavaValue(JavaObject object) {
        if (object) value_ = object;
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    const Storage& storage() const { return value_; }
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&value_);
    }
    // The object, or null for any other value.
    JavaObject AsObject() const;
    // The string, or none for any other value.
    std::optional<std::string> AsString() const;
    // An int or long that fits an int, or none.
    std::optional<std::int32_t> AsInt() const;

    bool operator==(const JavaValue&) const = default;

private:
    Storage value_;
};

// The desktop's stand-in for the engine's Java bridge. Classes are addressed by their fully
// qualified name; what a desktop can carry out is a registered desktop class, whose static fields,
// static methods, constructor and instance methods are plain functions. Every call is recorded in
// order, whether a class answers it or not; an unknown class, method or field answers null with a
// warning, so code written for the phone runs on the desktop unchanged. Used on the main thread
// only, like the engine.
class JavaBridge {
public:
    using StaticMethod = std::function<JavaValue(JavaBridge&, const JavaArgs&)>;
    using Method = std::function<JavaValue(JavaBridge&, JavaObject self, const JavaArgs&)>;
    // Answers a call of `method` on a proxy object (a Java interface implemented by native code,
    // a Runnable say).
    using ProxyHandler = std::function<JavaValue(const std::string& method, const JavaArgs&)>;

    struct DesktopClass {
        std::map<std::string, JavaValue> staticFields;
        std::map<std::string, StaticMethod> staticMethods;
        std::map<std::string, Method> methods;
        // Runs on the object just made with the constructor's arguments; a class without one
        // takes any arguments and keeps nothing of them.
        Method constructor;
    };

    // One call as it was made: `kind` is "new", "getStatic", "callStatic", "get" or "call";
    // `member` the method or field ("<init>" for a constructor); `args` the boxed arguments as
    // JSON; `on` the object an instance call was made on, or null.
    struct RecordedCall {
        std::int64_t seq = 0;
        std::string kind;
        std::string className;
        std::string member;
        nlohmann::json args;
        nlohmann::json on;
    };

    // The calls kept for `calls()` and the dump: a long session drops the oldest.
    static constexpr std::size_t kKeptCalls = 4096;

    // Adds a desktop class, or replaces the one of that name.
    void RegisterClass(const std::string& name, DesktopClass definition);
    bool HasClass(const std::string& name) const { return classes_.count(name) != 0; }

    // A new instance of `className`; null (and a warning) for a class the desktop lacks.
    JavaValue New(const std::string& className, const JavaArgs& args = {});
    JavaValue GetStatic(const std::string& className, const std::string& field);
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const JavaArgs& args = {});
    JavaValue Call(JavaObject target, const std::string& method, const JavaArgs& args = {});
    JavaValue Get(JavaObject target, const std::string& field);
    // An object of `interfaceName` whose every method is answered by `handler`.
    JavaObject NewProxy(const std::string& interfaceName, ProxyHandler handler);

    // The objects' state, for desktop classes and tests; none of these is recorded.
    JavaObject MakeObject(const std::string& className);
    bool Exists(JavaObject object) const { return objects_.count(object.id) != 0; }
    std::string ClassOf(JavaObject object) const;
    JavaValue Field(JavaObject object, const std::string& name) const;
    void SetField(JavaObject object, const std::string& name, JavaValue value);
    // Every field whose name starts with `prefix`, without the prefix.
    std::map<std::string, JavaValue> Fields(JavaObject object, const std::string& prefix) const;

    // The recorded calls, oldest first.
    const std::deque<RecordedCall>& calls() const { return calls_; }
    // The calls recorded since the last time this was asked, as JSON.
    nlohmann::json TakeCallsSinceLastLook();
    // A value as the record writes it: objects as {"object": id, "class": name}.
    nlohmann::json Describe(const JavaValue& value) const;

private:
    struct ObjectData {
        std::string className;
        std::map<std::string, JavaValue> fields;
        ProxyHandler proxy;
    };

    void Record(const std::string& kind, const std::string& className, const std::string& member,
                const JavaArgs& args, JavaObject on);
    const DesktopClass* FindClass(const std::string& name) const;

    std::map<std::string, DesktopClass> classes_;
    std::map<std::int64_t, ObjectData> objects_;
    std::int64_t nextObject_ = 1;
    std::deque<RecordedCall> calls_;
    std::int64_t nextSeq_ = 1;
    std::int64_t lookedUpTo_ = 0;
};

// A Java class by its fully qualified name, through the current engine's bridge.
class JavaClass {
public:
    explicit JavaClass(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    JavaValue New(const JavaArgs& args = {}) const;
    JavaValue GetStatic(const std::string& field) const;
    JavaValue CallStatic(const std::string& method, const JavaArgs& args = {}) const;

private:
    std::string name_;
};

// The current engine's bridge (its JavaBridgeSystem's).
JavaBridge& CurrentBridge();

}  // namespace pf::java
