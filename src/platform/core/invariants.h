#pragma once

#include <thread>

// PF_ASSERT(condition, message) checks a rule the code depends on but cannot enforce by its
// types: on in the debug and sanitizer builds, compiled out of release builds (NDEBUG), or set
// either way with -DPF_ASSERTS=0/1. A broken rule prints the condition, the message and the place
// on stderr and aborts at once, before the misuse turns into a crash elsewhere.
#ifndef PF_ASSERTS
#ifdef NDEBUG
#define PF_ASSERTS 0
#else
#define PF_ASSERTS 1
#endif
#endif

#if PF_ASSERTS
#define PF_ASSERT(condition, message)   \
    ((condition) ? static_cast<void>(0) \
                 : ::pf::detail::AssertionFailed(#condition, (message), __FILE__, __LINE__))
#else
#define PF_ASSERT(condition, message) static_cast<void>(0)
#endif

namespace pf {

namespace detail {
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line);
}  // namespace detail

// The thread a single-threaded part of the engine belongs to: the one that made it.
class OwningThread {
public:
    bool IsCurrent() const { return id_ == std::this_thread::get_id(); }

private:
    std::thread::id id_ = std::this_thread::get_id();
};

}  // namespace pf
