/*
 * Builds a small scene in which a ball falls and bounces on its own and a button kicks it upwards.
 * The ball's motion is integrated each frame from a velocity field, and the button reaches the
 * same field through a reference. The click count is read from the stored settings on start and
 * written back on each click.
 */
#include "scenes/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite_renderer.h"

namespace pf {
namespace {

// Falls under gravity and bounces off the floor at y = -3, losing a little each time.
class Bouncer : public Component {
public:
    float velocity = 0;
    void Update() override {
        constexpr float kGravity = -9.8f, kFloor = -3.0f;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // movement; scaling both by the frame time keeps the fall speed independent of frame rate.
        velocity += kGravity * Time::deltaTime();
        Vector3 p = transform()->position();
        p.y += velocity * Time::deltaTime();
        // A fast ball can step past the floor within a frame, so it is put back on it. Taking the
        // absolute value makes the velocity point up whatever its sign: landing at -10 leaves at
        // 8, which reaches about 0.64 of the earlier height.
        if (p.y < kFloor) {
            p.y = kFloor;
            velocity = std::fabs(velocity) * 0.8f;
        }
        transform()->SetPosition(p);
    }
};

// Counts clicks, remembers them in the stored settings, and kicks the ball.
class DemoButton : public Component {
public:
    Ref<Bouncer> ball;
    int clicks = 0;
    InspectorSection section;

    void Awake() override {
        clicks = PlayerPrefs::GetInt("demo_clicks", 0);
        // The callback captures this, so the section is kept as a member and shares the
        // component's lifetime. A missing ball is shown as height 0.
        section = InspectorSection("demo", [this] {
            Bouncer* b = ball.get();
            return nlohmann::json{{"clicks", clicks},
                                  {"ballY", b != nullptr ? b->transform()->position().y : 0.0f}};
        });
    }
    void OnMouseUpAsButton() override {
        ++clicks;
        PlayerPrefs::SetInt("demo_clicks", clicks);
        Log::Info("demo button clicked " + std::to_string(clicks));
        // The kick replaces the velocity instead of adding to it, so quick repeated clicks do not
        // pile up speed. From rest on the floor, 8 lifts the ball about 3.3 units.
        if (Bouncer* b = ball.get()) b->velocity = 8.0f;
    }
};

void BuildDemo(Engine& engine) {
    CreateMainCamera(engine, 9.6f);

    GameObject* ball = engine.CreateObject("Ball");
    ball->transform()->SetPosition({0, 3, 0});
    auto* ballSprite = ball->AddComponent<SpriteRenderer>();
    ballSprite->sprite = "circle";
    ballSprite->size = {1, 1};
    ballSprite->SetColor(Color::Hex(0xf2b33d));
    Bouncer* bouncer = ball->AddComponent<Bouncer>();

    GameObject* button = engine.CreateObject("Button");
    button->transform()->SetPosition({0, -6, 0});
    auto* buttonSprite = button->AddComponent<SpriteRenderer>();
    buttonSprite->sprite = "rounded_rect";
    buttonSprite->size = {4, 1.5f};
    buttonSprite->SetColor(Color::Hex(0x3d8bf2));
    // The same size as the sprite, so the clickable area matches the drawn one; change both
    // together.
    button->AddComponent<BoxCollider2D>()->size = {4, 1.5f};
    button->AddComponent<DemoButton>()->ball = bouncer;
}

}  // namespace

void RegisterDemoScene(Engine& engine) {
    engine.RegisterScene("Demo", 51, BuildDemo);
}

}  // namespace pf
