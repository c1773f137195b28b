#include "scenes/main_scene.h"

#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_popups.h"
#include "ads/ad_texts.h"
#include "ads/videocoins.h"
#include "hub/state/configs.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "platform/core/bind.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf {
namespace {

constexpr int kMainBuildIndex = 2;
constexpr Color kBackground = Color::Hex(0x24365a);

// The main scene's bootstrap: loads what the hub reads, shows the balance and follows it, and
// pays the welcome bonus the start carried over.
class MainSceneBootstrap : public Component {
public:
    Ref<ui::Text> txt_diamond;

    void Start() override {
        hub::Configs::LoadConfig();
        hub::GM::GetInstance().Init();
        ShowBalance();
        diamondChanged_ = Subscription(hub::GlobalEventHandle::GetDiamondHandle,
                                       [self = Ref<MainSceneBootstrap>(this)](int, bool) {
                                           if (auto* live = self.get()) live->ShowBalance();
                                       });
        consumed_ = Subscription(hub::GlobalEventHandle::ConsumeDiamondHandle,
                                 [self = Ref<MainSceneBootstrap>(this)](int) {
                                     if (auto* live = self.get()) live->ShowBalance();
                                 });
        ads::AdManager* manager = ads::AdManager::Instance();
        if (manager != nullptr && manager->coinsadd == 1) ads::videocoins::addcoins100();
    }

    void ShowBalance() {
        if (ui::Text* label = txt_diamond.get()) {
            label->SetText(std::to_string(hub::GM::GetInstance().Diamond()));
        }
    }

private:
    Subscription diamondChanged_, consumed_;
};

void BuildMainScene(Engine& engine) {
    CreateMainCamera(engine, 9.6f, kBackground);
    GameObject* canvas = ui::CreateCanvas(engine, "Canvas");
    ui::AddPanel(canvas->transform(), "Background", ui::Layout::Stretch(), kBackground, "");
    GameObject* top = ui::AddPanel(canvas->transform(), "panel_top", ui::Layout::TopBand(200),
                                   Color::Hex(0x17233b), "");
    ui::AddImage(top->transform(), "icon_gem", ui::Layout::At({0, 0.5f}, {120, 120}, {60, -60}),
                 "gem", Color::Hex(0x52c7f2));
    ui::Text* diamonds = ui::AddLabel(top->transform(), "txt_diamond",
                                      ui::Layout::At({0, 0.5f}, {400, 120}, {200, -60}), "0", 72,
                                      Color::White(), ui::TextAnchor::MiddleLeft);
    ads::AddLocalizedLabel(canvas->transform(), "Title", ui::Layout::Centre({900, 200}, {0, 500}),
                           ads::texts::kAppName, 110, Color::White());

    GameObject* videoObject = engine.CreateObject("VideoCoins");
    auto* video = videoObject->AddComponent<ads::videocoins>();
    ui::AddedButton watch =
        ui::AddButton(canvas->transform(), "watchtocoins", ui::Layout::Centre({620, 150}, {0, 0}),
                      ads::texts::kWatchVideo, BindRef(video, &ads::videocoins::watchtocoins),
                      Color::Hex(0x4fb360));
    watch.label->fontSize = 52;
    ads::Localize(watch.label, ads::texts::kWatchVideo);
    ui::AddButton(
        canvas->transform(), "LauncherButton", ui::Layout::At({0.5f, 0}, {420, 120}, {0, 340}),
        "Launcher", [] { SceneManager::LoadScene("Launcher"); }, Color::Hex(0x6b5bd2))
        .label->fontSize = 44;

    engine.CreateObject("MainScene")
        ->AddComponent<MainSceneBootstrap>(
            [&](MainSceneBootstrap& bootstrap) { bootstrap.txt_diamond = diamonds; });
}

}  // namespace

void RegisterMainScene(Engine& engine) {
    engine.RegisterScene("MainScene", kMainBuildIndex, BuildMainScene);
}

}  // namespace pf
