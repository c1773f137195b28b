#pragma once

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace pf {

// Scene components that keep one live instance in a static `instance` claim it when they wake:
// the first one registers itself (and, with `keptAcrossLoads`, survives scene loads); a later one
// has its object destroyed at the frame's end and is told false, so that it does nothing more.
enum class KeptAcrossLoads { No, Yes };

template <class T>
bool ClaimSingleInstance(T& self, Ref<T>& instance, KeptAcrossLoads kept) {
    if (instance && instance.get() != &self) {
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    if (kept == KeptAcrossLoads::Yes) DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace pf
