#include "puzzle/play/buttonunblock.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "puzzle/look/puzzle_look.h"
#include "puzzle/play/pop_up.h"

namespace pf::puzzle {
namespace {

// One sprite button in the middle of the screen, counting its clicks and double clicks.
class SpriteButtonTest : public ::testing::Test {
protected:
    SpriteButtonTest() {
        GameObject* cameraObject = engine_.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 4.8f;
        RegisterPuzzleLook(engine_);
        button_ = AddPuzzleButton(engine_, "Button", {0, 0, 0}, 1.0f, false, "home");
        sprite_ = button_->GetComponent<Buttonunblock>();
        sprite_->OnButtonClick = [this] { ++clicks_; };
        sprite_->OnDoubleClick = [this] { ++doubles_; };
        engine_.StepFrames(1);
    }

    const std::string& Shown() { return button_->GetComponent<SpriteRenderer>()->sprite; }
    void Press(Vector2 at = kOn) {
        engine_.input().QueuePointerDown(at);
        engine_.StepFrames(1);
    }
    void Release(Vector2 at = kOn) {
        engine_.input().QueuePointerUp(at);
        engine_.StepFrames(1);
    }
    void Tap() {
        Press();
        Release();
    }

    // The screen centre, over the button; and a point well away from it.
    static constexpr Vector2 kOn{540, 960};
    static constexpr Vector2 kOff{540, 200};

    Engine engine_;
    GameObject* button_ = nullptr;
    Buttonunblock* sprite_ = nullptr;
    int clicks_ = 0;
    int doubles_ = 0;
};

TEST_F(SpriteButtonTest, ReleasesCloserThanThreeTenthsOfASecondMakeADoubleClick) {
    struct Case {
        int framesBetweenReleases;
        int taps;
        int doubles;
    };
    // At 60 frames a second: 0.25 s, 0.35 s, and three releases 0.25 s apart.
    const Case cases[] = {{15, 2, 1}, {21, 2, 0}, {15, 3, 1}, {15, 4, 2}};
    for (const Case& c : cases) {
        clicks_ = doubles_ = 0;
        engine_.StepFrames(60);
        for (int i = 0; i < c.taps; ++i) {
            if (i > 0) engine_.StepFrames(c.framesBetweenReleases - 2);
            Tap();
        }
        EXPECT_EQ(clicks_, c.taps) << c.framesBetweenReleases << " x" << c.taps;
        EXPECT_EQ(doubles_, c.doubles) << c.framesBetweenReleases << " x" << c.taps;
    }
}

TEST_F(SpriteButtonTest, APressShowsThePressedSpriteUntilReleaseOrLeaving) {
    const std::string normal = Shown();
    EXPECT_EQ(sprite_->Normalimg, normal);
    Press();
    EXPECT_EQ(Shown(), sprite_->Hoverimg);
    Release();
    EXPECT_EQ(Shown(), normal);
    EXPECT_EQ(clicks_, 1);

    // Pressed, then the finger slides off and lifts elsewhere: no click.
    Press();
    engine_.input().QueuePointerMove(kOff);
    engine_.StepFrames(1);
    EXPECT_EQ(Shown(), normal);
    Release(kOff);
    EXPECT_EQ(clicks_, 1);

    // Shown pressed with no finger down, it goes back at the next frame.
    sprite_->setHover();
    engine_.StepFrames(1);
    EXPECT_EQ(Shown(), normal);

    // Without a pressed sprite a press changes nothing but still clicks.
    sprite_->Hoverimg.clear();
    Press();
    EXPECT_EQ(Shown(), normal);
    Release();
    EXPECT_EQ(clicks_, 2);
}

// A scene's buttons hear the pointer in their first frame before they start: the pointer that
// comes to rest on one, or presses it, as the scene appears must not make the pressed sprite
// its resting one.
TEST_F(SpriteButtonTest, APointerOnAButtonInItsFirstFrameLeavesItsRestingSprite) {
    const std::string normal = Shown();
    struct Case {
        const char* name;
        bool press;
    };
    for (const Case c : {Case{"hovered", false}, Case{"pressed", true}}) {
        engine_.input().QueuePointerMove(kOff);
        engine_.StepFrames(1);
        GameObject* fresh = AddPuzzleButton(engine_, c.name, {0, 0, 0}, 1.0f, false);
        button_->SetActive(false);
        if (c.press) {
            engine_.input().QueuePointerDown(kOn);
        } else {
            engine_.input().QueuePointerMove(kOn);
        }
        engine_.StepFrames(1);
        if (c.press) engine_.input().QueuePointerUp(kOn);
        engine_.input().QueuePointerMove(kOff);
        engine_.StepFrames(2);
        auto* sprite = fresh->GetComponent<Buttonunblock>();
        EXPECT_EQ(sprite->Normalimg, normal) << c.name;
        EXPECT_EQ(fresh->GetComponent<SpriteRenderer>()->sprite, normal) << c.name;
        Destroy(fresh);
        button_->SetActive(true);
    }
}

TEST_F(SpriteButtonTest, APopUpSwitchesCollidersOffWhileItIsShown) {
    GameObject* backdrop = engine_.CreateObject("TransBG");
    backdrop->transform()->SetPosition(PopUp::kHiddenBackdrop);
    GameObject* panel = engine_.CreateObject("Panel");
    panel->SetActive(false);
    panel->AddComponent<PopUp>()->TransBG = backdrop;

    panel->SetActive(true);
    EXPECT_FALSE(button_->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(backdrop->transform()->position(), PopUp::kShownBackdrop);
    Tap();
    EXPECT_EQ(clicks_, 0);

    panel->SetActive(false);
    EXPECT_TRUE(button_->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(backdrop->transform()->position(), PopUp::kHiddenBackdrop);
    Tap();
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace pf::puzzle
