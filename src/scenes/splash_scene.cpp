/*
 * Shows two logos fading in while the main scene loads behind them. The builder puts a canvas
 * group on each logo and gives both to the Splash component, which hides them in Awake, then
 * starts the fades and the load in Start. The first logo's fade and the loading coroutine meet in
 * one flag: the fade sets it, and the coroutine reads it every frame to decide whether the loaded
 * scene may take over.
 */
#include "scenes/splash_scene.h"

#include <memory>

#include "ads/ad_popups.h"
#include "ads/ad_texts.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf {
namespace {

constexpr int kSplashBuildIndex = 1;
constexpr float kFadeSeconds = 1.0f;
constexpr Color kBackground = Color::Hex(0x1d2b45);

// The logo scene's controller: fades both logos in and holds the main scene's activation until
// the first logo is in.
class Splash : public Component {
public:
    Ref<ui::CanvasGroup> logo1, logo2;
    // Set when the first logo's fade ends, or at once if that logo is missing; the second logo has
    // no say.
    bool logoAnimationComplete = false;

    void Awake() override {
        for (const Ref<ui::CanvasGroup>& logo : {logo1, logo2}) {
            if (ui::CanvasGroup* group = logo.get()) {
                // Alpha goes to 0 before the logo is shown again, so it cannot flash at full
                // strength ahead of its fade.
                group->alpha = 0;
                group->gameObject()->SetActive(false);
            }
        }
    }

    void Start() override {
        // Holds a Ref instead of a bare this, so a fade that ends after the component is gone does
        // nothing.
        FadeIn(logo1, [self = Ref<Splash>(this)] {
            if (Splash* live = self.get()) live->logoAnimationComplete = true;
        });
        FadeIn(logo2, {});
        StartCoroutine(LoadMainScene());
    }

private:
    static void FadeIn(const Ref<ui::CanvasGroup>& logo, std::function<void()> done) {
        ui::CanvasGroup* group = logo.get();
        // A missing logo counts as faded in. Otherwise the flag would stay false and the main
        // scene would be held for good.
        if (group == nullptr) {
            if (done) done();
            return;
        }
        group->gameObject()->SetActive(true);
        // The fade runs from the current alpha, 0 after Awake, to 1 in a straight line: 0.5 after
        // half a second. If the logo is gone the getter gives the end value and the setter skips
        // the write.
        Tween fade = DOTween::To([logo] { return logo ? logo->alpha : 1.0f; },
                                 [logo](float alpha) {
                                     if (ui::CanvasGroup* live = logo.get()) live->alpha = alpha;
                                 },
                                 1.0f, kFadeSeconds, Ref<Object>(group))
                         .SetEase(Ease::Linear);
        if (done) fade.OnComplete(std::move(done));
    }

    Routine LoadMainScene() {
        const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("MainScene");
        // Without a load operation the routine ends and the splash stays on screen.
        if (!load) co_return;
        // Set straight after the request, before the first wait, so that a quick load cannot
        // switch scenes in the middle of the fade.
        load->allowSceneActivation = false;
        while (!load->isDone) {
            if (logoAnimationComplete) load->allowSceneActivation = true;
            // Gives the frame back to the engine; without this wait the loop would spin and
            // neither the fade nor the load could go on.
            co_await NextFrame{};
        }
    }
};

void BuildSplashScene(Engine& engine) {
    CreateMainCamera(engine, 9.6f, kBackground);
    GameObject* canvas = ui::CreateCanvas(engine, "Canvas");
    ui::AddPanel(canvas->transform(), "Background", ui::Layout::Stretch(), kBackground, "");

    GameObject* first =
        ui::AddElement(canvas->transform(), "Logo1", ui::Layout::Centre({700, 700}, {0, 260}));
    ui::AddImage(first->transform(), "Mark", ui::Layout::Centre({360, 360}, {0, 120}), "gem",
                 Color::Hex(0x52c7f2));
    ads::AddLocalizedLabel(first->transform(), "Name", ui::Layout::Centre({700, 160}, {0, -170}),
                           ads::texts::kAppName, 110, Color::White());
    GameObject* second =
        ui::AddElement(canvas->transform(), "Logo2", ui::Layout::Centre({700, 300}, {0, -560}));
    ui::AddImage(second->transform(), "Mark", ui::Layout::Centre({150, 150}, {-230, 0}), "star",
                 Color::Hex(0xf2b33d));
    ui::AddLabel(second->transform(), "Studio", ui::Layout::Centre({440, 150}, {90, 0}),
                 "Pebble Studio", 60, Color::Hex(0xc9d6ea));

    // The group sits on the parent element, so a logo's mark and text fade as one.
    auto* group1 = first->AddComponent<ui::CanvasGroup>();
    auto* group2 = second->AddComponent<ui::CanvasGroup>();
    engine.CreateObject("Splash")->AddComponent<Splash>([&](Splash& splash) {
        splash.logo1 = group1;
        splash.logo2 = group2;
    });
}

}  // namespace

void RegisterSplashScene(Engine& engine) {
    engine.RegisterScene("Splash", kSplashBuildIndex, BuildSplashScene);
}

}  // namespace pf
