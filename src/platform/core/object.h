#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace pf {

// Base of everything a scene owns: game objects and their components. Each live object holds a
// slot in the object table; a slot's generation rises when its object dies, so a handle taken
// before the death resolves to null afterwards instead of to freed memory.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    int GetInstanceID() const { return static_cast<int>(slot_); }

protected:
    Object();

private:
    uint32_t slot_;
    uint32_t generation_;
};

// The process-wide slot table behind Ref. Main thread only.
class ObjectTable {
public:
    static Object* Resolve(uint32_t slot, uint32_t generation);
    static size_t LiveCount();

private:
    friend class Object;
    static uint32_t Acquire(Object* object, uint32_t& generation);
    static void Release(uint32_t slot);
};

// A generation-checked handle to a scene object or component. Reads as null once the object is
// destroyed, so game code may keep it across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null handle
    Ref(T* object) {        // NOLINT: taking a handle is implicit
        if (object != nullptr) {
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const {
        Object* object = ObjectTable::Resolve(slot_, generation_);
        return object != nullptr ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle of a more derived type, null when the object is not one.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace pf
