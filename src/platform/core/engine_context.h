#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace pf {

// Game state the engine owns: services a game makes on first use and reaches through a static
// `GetInstance()`, kept here so they go with their engine and the next engine makes its own (no
// profile, cached balance or language passes from one engine to the next).
class EngineContext {
public:
    EngineContext() = default;
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;
    ~EngineContext() { Clear(); }

    // The engine's T, made by `make` (answering a new T*) when there is none yet.
    template <class T, class Make>
    T& GetOrCreate(Make make) {
        if (T* found = Find<T>()) return *found;
        std::unique_ptr<T> made(make());
        T& ref = *made;
        entries_.push_back({std::type_index(typeid(T)), Holder(made.release(), &Delete<T>)});
        return ref;
    }
    template <class T>
    T* Find() const {
        for (const Entry& e : entries_) {
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.object.get());
        }
        return nullptr;
    }
    // Forgets the engine's T, so the next GetOrCreate makes a new one.
    template <class T>
    void Erase() {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->type != std::type_index(typeid(T))) continue;
            Holder doomed = std::move(it->object);
            entries_.erase(it);
            return;  // `doomed` dies after the entry is gone, so its destructor may look again
        }
    }
    // Destroys everything, the last made first.
    void Clear();
    size_t size() const { return entries_.size(); }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        std::type_index type;
        Holder object;
    };
    template <class T>
    static void Delete(void* object) {
        delete static_cast<T*>(object);
    }
    std::vector<Entry> entries_;
};

// Static game state that the games keep under their own names (a static `instance`, static
// fields, static events). Each class registers its reset once, and every engine runs all of them
// when it is made and when it goes, so an engine starts clean and leaves nothing behind, and no
// scene or test resets them by hand.
class EngineStatics {
public:
    using Reset = void (*)();
    // Registers `reset` (again is harmless); answers true.
    static bool Register(Reset reset);
    // Runs every registered reset, in the order they were registered.
    static void ResetAll();
};

// Registers a reset while the program starts. As a class's own static member, so every file that
// uses the class also registers it:
//     static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};
struct ResetWithEachEngine {
    explicit ResetWithEachEngine(EngineStatics::Reset reset) { EngineStatics::Register(reset); }
};

}  // namespace pf
