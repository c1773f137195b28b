#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace pf {

class Component;

// Delayed calls of methods a component bound by name (Invoke, InvokeRepeating, CancelInvoke),
// in game time. Due calls run in the order they fall due, ties in the order they were asked for;
// a call added while others run waits for the next pass, and a component's calls go with it.
class DelayedCalls {
public:
    // Calls `method` of `owner` at `at` (game time), then every `repeatRate` seconds when that
    // is positive.
    void Add(Component* owner, const std::string& method, double at, float repeatRate);
    // Every call of `owner`, or only those of `method` when it is given.
    void Cancel(const Component* owner, const std::string* method);
    bool IsInvoking(const Component* owner, const std::string* method) const;
    // Runs the calls due at `now`.
    void Run(double now);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Component> owner;
        std::string method;
        double at;
        float repeat;
        uint64_t order;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace pf
