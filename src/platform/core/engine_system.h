#pragma once

namespace pf {

// A per-frame service plugged into the engine (tweens, the UI event system, collider pointer
// events, HTTP polling, ...). The engine calls the hooks in its frame order; see Engine::Step.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After input, before the main-thread queue is drained: a system whose worker owes the
    // main thread work timed on the frame clock waits for it here.
    virtual void FrameStart() {}
    // After input and the main-thread queue, before Start and Update.
    virtual void BeginFrame() {}
    // After Update and the routines.
    virtual void Update() {}
    // After LateUpdate, before drawing.
    virtual void LateUpdate() {}
    // After a scene was unloaded and before the next one is built.
    virtual void OnSceneUnloaded() {}
};

}  // namespace pf
