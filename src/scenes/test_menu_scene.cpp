/*
 * Builds a column of buttons that try out the advertising manager by hand. The three advertisement
 * buttons go through the testmenu component, the next three reach the manager directly, and the
 * last one returns to the launcher. A table of names, labels and actions drives the layout, so a
 * new test is one more row.
 */
#include "scenes/test_menu_scene.h"

#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_popups.h"
#include "ads/testmenu.h"
#include "platform/app/app_settings.h"
#include "platform/core/bind.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace pf {
namespace {

constexpr int kTestMenuBuildIndex = 53;

// Looks the manager up at the moment of the tap and does nothing when there is none, so the
// buttons hold no pointer to it.
void WithManager(void (ads::AdManager::*method)()) {
    if (ads::AdManager* manager = ads::AdManager::Instance()) (manager->*method)();
}

void BuildTestMenuScene(Engine& engine) {
    CreateMainCamera(engine, 9.6f);
    // A manager kept from an earlier scene is used as it is, with its present state; one is made
    // here just for a run that has none.
    if (!ads::AdManager::Instance()) {
        const AppSettings& settings = engine.GetSystem<AppSettings>();
        ads::AddAdManager(
            engine,
            {.packageName = settings.GetString("app.packageName", "com.pebblefort.app"),
             .moreGamesLink = settings.GetString("crosspromo.links.urlPlayStoreAccount", "")});
    }
    auto* menu = engine.CreateObject("testmenu")->AddComponent<ads::testmenu>();

    GameObject* canvas = ui::CreateCanvas(engine, "Canvas");
    ui::AddLabel(canvas->transform(), "Title", ui::Layout::Centre({900, 160}, {0, 760}),
                 "Advertising test", 84);
    struct Entry {
        const char* name;
        const char* label;
        // A std::function, so bound methods and plain lambdas fit in the same table.
        std::function<void()> action;
    };
    const Entry entries[] = {
        {"Showmainad", "Interstitial", BindRef(menu, &ads::testmenu::Showmainad)},
        {"showrewardad", "Rewarded video", BindRef(menu, &ads::testmenu::showrewardad)},
        {"showrewardinterstitialad", "Rewarded interstitial",
         BindRef(menu, &ads::testmenu::showrewardinterstitialad)},
        {"Showrewardintpopup", "Countdown pop-up",
         [] { WithManager(&ads::AdManager::Showrewardintpopup); }},
        {"ShowRatepopup", "Rate pop-up",
         [] {
             // Opens the pop-up by activating its object. A missing manager and a missing pop-up
             // both end up as null here, and the tap is ignored.
             ads::AdManager* manager = ads::AdManager::Instance();
             if (GameObject* popup = manager ? manager->Ratepopup.get() : nullptr) {
                 popup->SetActive(true);
             }
         }},
        {"ShowMoregames", "More games", [] { WithManager(&ads::AdManager::ShowMoregames); }},
        {"BackButton", "Launcher", [] { SceneManager::LoadScene("Launcher"); }},
    };
    // Rows step down by 170 for buttons 130 high, leaving gaps of 40. The seven entries run from y
    // = 500 to 500 - 6 * 170 = -520.
    float y = 500;
    for (const Entry& entry : entries) {
        ui::AddButton(canvas->transform(), entry.name, ui::Layout::Centre({700, 130}, {0, y}),
                      entry.label, entry.action)
            .label->fontSize = 48;
        y -= 170;
    }
}

}  // namespace

void RegisterTestMenuScene(Engine& engine) {
    engine.RegisterScene("TestMenu", kTestMenuBuildIndex, BuildTestMenuScene);
}

}  // namespace pf
