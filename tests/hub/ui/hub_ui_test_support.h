#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hub/state/audio_manager.h"
#include "hub/state/configs.h"
#include "hub/state/hub_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub::test {

// A hub engine with one canvas and the pop-up sound in the sound table.
class HubUiTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        Configs::TSounds.Put("sound_eff_popup", {"sound_eff_popup", 1, "popup"});
        canvas_ = ui::CreateCanvas(engine(), "Canvas");
    }
    Transform* canvas() const { return canvas_->transform(); }
    void Frame() { engine().Step(1 / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static RecordingSoundPlayer& Effects() {
        return static_cast<RecordingSoundPlayer&>(AudioManager::GetInstance().audio_eff());
    }
    // A press at `from`, moved in one step by `dx` screen pixels, released there.
    void Swipe(Vector2 from, float dx) {
        engine().input().QueuePointerDown(from);
        Frame();
        engine().input().QueuePointerMove({from.x + dx, from.y});
        Frame();
        engine().input().QueuePointerUp({from.x + dx, from.y});
        Frame();
    }
    void Tap(Vector2 at) { Swipe(at, 0); }

private:
    GameObject* canvas_ = nullptr;
};

}  // namespace pf::hub::test
