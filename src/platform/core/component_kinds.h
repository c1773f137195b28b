#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"

namespace pf {

// Which of `Kinds` a component is, asked of many components in one walk of a frame: a
// dynamic_cast that fails climbs the component's class tree comparing type names, and a frame's
// walk asks it several times of every component. The answer depends only on the component's
// dynamic type, so it is cast once per type and remembered for the life of the memo (one walk);
// a type met under two type_info objects is merely cast twice.
template <class... Kinds>
class ComponentKinds {
    static_assert(sizeof...(Kinds) <= 32);

public:
    // A walk meets a handful of types: room for them at once rather than growing as they come.
    ComponentKinds() { entries_.reserve(16); }

    // Bit i is set when the component is the i-th of Kinds (or derives from it).
    std::uint32_t Of(const Component& component) {
        const std::type_info* type = &typeid(component);
        for (const Entry& entry : entries_) {
            if (entry.type == type) return entry.kinds;
        }
        std::uint32_t kinds = 0;
        std::uint32_t bit = 1;
        ((kinds |= dynamic_cast<const Kinds*>(&component) != nullptr ? bit : 0, bit <<= 1), ...);
        entries_.push_back({type, kinds});
        return kinds;
    }

    // The bit of `Kind` (one of Kinds) in what Of answers.
    template <class Kind>
    static constexpr std::uint32_t Bit() {
        std::uint32_t bit = 1, found = 0;
        ((found |= std::is_same_v<Kind, Kinds> ? bit : 0, bit <<= 1), ...);
        return found;
    }

private:
    struct Entry {
        const std::type_info* type;
        std::uint32_t kinds;
    };
    std::vector<Entry> entries_;
};

}  // namespace pf
