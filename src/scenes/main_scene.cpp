/*
 * Builds the hub scene in code: templates and dialogs are registered first, then the canvas is
 * filled from the background to the splash panel, and the controllers that work on those widgets
 * come last. Because MainScene is created at the very end, the buttons hold a shared handle to it
 * and do nothing while that handle is empty. GameList and MainScene are both given pointers to
 * some of the same objects, so a widget that is replaced or removed has to be changed in both
 * hand-over blocks.
 */
#include "scenes/main_scene.h"

#include <array>
#include <string>

#include "ads/ad_popups.h"
#include "ads/ad_texts.h"
#include "ads/orb_bridge.h"
#include "ads/videocoins.h"
#include "hub/state/audio_manager.h"
#include "hub/state/language.h"
#include "hub/timer/ad_simulator.h"
#include "hub/ui/dialog_manager.h"
#include "hub/ui/overlay_number.h"
#include "hub/ui/page_view.h"
#include "hub/ui/toast_manager.h"
#include "hub/ui/utils.h"
#include "hubscene/coming_soon_board.h"
#include "hubscene/dialogs/confirm.h"
#include "hubscene/dialogs/dialog_openers.h"
#include "hubscene/dialogs/register_hub_dialogs.h"
#include "hubscene/game_list.h"
#include "hubscene/hub_bootstrap.h"
#include "hubscene/hub_look.h"
#include "hubscene/main_scene.h"
#include "hubscene/page_back_key.h"
#include "hubscene/pages/page_parts.h"
#include "hubscene/pages/reward_pages.h"
#include "hubscene/skins/skin_component.h"
#include "hubscene/skins/skin_palette.h"
#include "hubscene/skins/skin_templates.h"
#include "merge/screens/loading_scene_manager.h"
#include "minigames/game1/view/game1_templates.h"
#include "platform/app/app_settings.h"
#include "platform/core/bind.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "scenes/puzzle_home_scene.h"

namespace pf {
namespace {

using hub::MainScene;
using ui::Layout;
namespace look = hub::look;
namespace skins = hub::skins;

constexpr int kMainBuildIndex = 2;
constexpr float kTopBarHeight = 200;
constexpr float kBottomBarHeight = 220;
constexpr Vector2 kCellSize{720, 760};
constexpr int kCarouselPages = 3;
constexpr float kScrollSpeed = 3000;

// A null object gives a null result instead of a dereference. Code that uses the result at once,
// as the pages panel does, needs an object that really has a RectTransform.
ui::RectTransform* RectOf(GameObject* object) {
    return object != nullptr ? object->GetComponent<ui::RectTransform>() : nullptr;
}

// A button that shows a text key in the hub's language.
GameObject* AddHubButton(Transform* parent, const std::string& name, const Layout& layout,
                         const std::string& key, Color color, std::function<void()> onClick,
                         int fontSize = 44) {
    // Hands back the object and not the button, because the callers go on to skin it, hide it or
    // pass it to a controller.
    return ads::AddLocalizedButton(parent, name, layout, key, std::move(onClick), color, fontSize)
        .button->gameObject();
}

// A round-cornered button with a white icon on it.
GameObject* AddIconButton(Transform* parent, const std::string& name, const Layout& layout,
                          const std::string& icon, Color color, std::function<void()> onClick) {
    GameObject* button =
        ui::AddButton(parent, name, layout, "", std::move(onClick), color).button->gameObject();
    // The icon takes 62 percent of the button each way: about 105 on a 170 button, about 81 on a
    // 130 one. It ignores raycasts, so a tap on the picture still lands on the button beneath.
    const Vector2 size = layout.size * 0.62f;
    ui::AddImage(button->transform(), "Icon", Layout::Centre(size), icon, Color::White())
        ->raycastTarget = false;
    return button;
}

// A button with a white icon over a caption in the hub's language.
GameObject* AddCaptionedButton(Transform* parent, const std::string& name, const Layout& layout,
                               const std::string& icon, const std::string& key, Color color,
                               std::function<void()> onClick) {
    GameObject* button =
        ui::AddButton(parent, name, layout, "", std::move(onClick), color).button->gameObject();
    // The icon spans -17 to 73 around the button's centre and the caption -85 to -25, so they stay
    // apart and both fit the lowest button used here, 180 high. The caption is 10 narrower than
    // the button, 140 on one that is 150 wide.
    ui::AddImage(button->transform(), "Icon", Layout::Centre({90, 90}, {0, 28}), icon,
                 Color::White())
        ->raycastTarget = false;
    ui::Text* caption = ads::AddLocalizedLabel(button->transform(), "Text",
                                               Layout::Centre({layout.size.x - 10, 60}, {0, -55}),
                                               key, 28, Color::White());
    caption->raycastTarget = false;
    return button;
}

// Each effect is registered only while its path is free, so a template that was registered earlier
// under the same path wins, and building the scene again does not replace one that is still there.
void RegisterHubEffects(Engine& engine) {
    if (!engine.HasTemplate("Prefabs/effect/eff_gem")) {
        engine.RegisterTemplate("Prefabs/effect/eff_gem", [](Engine&, Transform* parent) {
            return ui::AddImage(parent, "eff_gem", Layout::Centre({90, 90}), "gem", look::kGem)
                ->gameObject();
        });
    }
    if (!engine.HasTemplate("Prefabs/effect/eff_levelup")) {
        engine.RegisterTemplate("Prefabs/effect/eff_levelup", [](Engine&, Transform* parent) {
            GameObject* burst = ui::AddImage(parent, "eff_levelup", Layout::Centre({700, 700}),
                                             "star", Color::Hex(0xf2b33d, 0.8f))
                                    ->gameObject();
            // Starts at 0.4 of its 700 size, that is 280, and grows to full size in 0.6 seconds,
            // overshooting a little because of OutBack. The tween starts as soon as the template
            // is built, and this builder does not remove the burst afterwards.
            burst->transform()->SetLocalScale({0.4f, 0.4f, 1});
            DOScale(burst->transform(), 1.0f, 0.6f).SetEase(Ease::OutBack);
            return burst;
        });
    }
}

// What BuildTopBar hands back for MainScene's fields. These are plain pointers that own nothing
// and are valid only as long as the scene's objects are.
struct TopBar {
    ui::Text* level = nullptr;
    ui::Image* exp = nullptr;
    GameObject* gem = nullptr;
    GameObject* diamonds = nullptr;
    GameObject* panel = nullptr;
};

TopBar BuildTopBar(Transform* canvas, std::function<void()> onSetting) {
    TopBar bar;
    bar.panel = ui::AddPanel(canvas, "panel_top", Layout::TopBand(kTopBarHeight), look::kBar, "");
    hub::AddSkin(bar.panel, skins::kBar.colors());
    Transform* top = bar.panel->transform();
    ui::AddImage(top, "img_lv", Layout::At({0, 0.5f}, {130, 130}, {30, 0}), "circle", look::kGold);
    bar.level = ui::AddLabel(top, "txt_lv", Layout::At({0, 0.5f}, {130, 130}, {30, 0}), "1", 60,
                             Color::White());
    ui::AddImage(top, "img_exp_back", Layout::At({0, 0.5f}, {330, 44}, {180, 0}), "rounded_rect",
                 Color::Hex(0x0c1424));
    // Has the same place and size as the dark plate made just before it, so whatever part is not
    // filled shows the plate. It starts empty, and MainScene receives it as img_exp.
    bar.exp = ui::AddImage(top, "img_exp", Layout::At({0, 0.5f}, {330, 44}, {180, 0}),
                           "rounded_rect", look::kExp);
    bar.exp->type = ui::Image::Type::Filled;
    bar.exp->fillMethod = ui::Image::FillMethod::Horizontal;
    bar.exp->SetFillAmount(0);
    bar.gem = ui::AddImage(top, "icon_gem", Layout::At({0, 0.5f}, {100, 100}, {560, 0}), "gem",
                           look::kGem)
                  ->gameObject();
    ui::Text* diamonds =
        ui::AddLabel(top, "txt_diamond", Layout::At({0, 0.5f}, {260, 110}, {670, 0}), "0", 64,
                     Color::White(), ui::TextAnchor::MiddleLeft);
    bar.diamonds = diamonds->gameObject();
    // The format is set in the initialiser, together with the creation of the component. It is
    // .NET notation for a whole number with grouped digits, so 12345 reads 12,345 in English
    // style.
    bar.diamonds->AddComponent<hub::OverlayNumber>(
        [](hub::OverlayNumber& number) { number.m_formatString = "{0:N0}"; });
    AddIconButton(top, "m_btn_setting", Layout::At({1, 0.5f}, {130, 130}, {-30, 0}), "gear",
                  look::kPurple, std::move(onSetting));
    return bar;
}

// The carousel of the three mini-games, in the order of its pages (mini-games 2, 1 and 3), each
// a card with the game's name and best score; the guide's finger over the middle card.
struct CarouselParts {
    hub::PageView* view = nullptr;
    // Indexed by page and not by game number: entry 0 belongs to game 2, entry 1 to game 1 and
    // entry 2 to game 3.
    std::array<ui::Text*, kCarouselPages> best{};
    GameObject* finger = nullptr;
};

CarouselParts BuildCarousel(Transform* parent) {
    CarouselParts parts;
    parts.view =
        hub::AddPageView(parent, "gameview", Layout::At({0.5f, 1}, {1080, kCellSize.y}, {0, -20}),
                         kCellSize.x, kCarouselPages);
    parts.view->m_scrollSpeed = kScrollSpeed;
    // The view is told how to show an interstitial; when to do so is left to the view.
    parts.view->showInterstitial = [] { ads::OrbBridge::ShowInterstitialAd(); };
    // Names and colours are both read by page index. If the order of the pages changes, these two
    // tables and the score fields filled in BuildMainScene must change together.
    constexpr std::array<const char*, kCarouselPages> kNames = {look::kGame2Key, look::kGame1Key,
                                                                look::kGame3Key};
    constexpr std::array<Color, kCarouselPages> kColours = {Color::Hex(0xe0795a), look::kGreen,
                                                            look::kPurple};
    Transform* row = parts.view->m_content->transform();
    for (int i = 0; i < kCarouselPages; ++i) {
        const auto index = static_cast<size_t>(i);
        // A card is the 720 by 760 cell less 60 and 40, so 660 by 720, which leaves a margin
        // around it. It gets no offset along the row here.
        GameObject* card = ui::AddPanel(row, "page" + std::to_string(i),
                                        Layout::Centre({kCellSize.x - 60, kCellSize.y - 40}),
                                        kColours[index], "rounded_rect");
        // The card and everything on it ignore raycasts, so a tap or a drag that starts on a card
        // reaches what lies under it. A child added to the card later needs the same setting, or
        // it would stop the touch.
        card->GetComponent<ui::Image>()->raycastTarget = false;
        ads::AddLocalizedLabel(card->transform(), "txt_name", Layout::Centre({600, 160}, {0, 250}),
                               kNames[index], 84, Color::White())
            ->raycastTarget = false;
        ads::AddLocalizedLabel(card->transform(), "txt_best_title",
                               Layout::Centre({300, 80}, {-90, -220}), look::kBestKey, 46,
                               Color::White())
            ->raycastTarget = false;
        parts.best[index] =
            ui::AddLabel(card->transform(), "txt_maxScore", Layout::Centre({200, 80}, {150, -220}),
                         "0", 56, Color::White());
        parts.best[index]->raycastTarget = false;
        ui::AddImage(card->transform(), "img_play", Layout::Centre({200, 200}, {0, 0}), "play",
                     Color::White())
            ->raycastTarget = false;
    }
    // Hangs from the page and not from the carousel's content, so it stays in place when the
    // content moves. It ignores taps and starts hidden; GameList receives it as m_img_finger.
    parts.finger =
        ui::AddImage(parent, "m_img_finger", Layout::At({0.5f, 1}, {140, 140}, {90, -470}),
                     "arrow_up", look::kGold)
            ->gameObject();
    parts.finger->GetComponent<ui::Image>()->raycastTarget = false;
    parts.finger->SetActive(false);
    return parts;
}

}  // namespace

// The order of the steps matters. Registrations come before the widgets, GameList needs the
// finished widgets, and MainScene needs both the widgets and GameList.
void BuildMainScene(Engine& engine) {
    CreateMainCamera(engine, 9.6f, look::kBackground);
    engine.CreateObject("HubBootstrap")->AddComponent<hub::HubBootstrap>();
    // The real pages and dialogs first: the stand-ins fill only what is still missing.
    hub::RegisterHubDialogs(engine);
    hub::RegisterRewardPages(engine);
    hub::RegisterSkinTemplates(engine);
    // An adapter between two argument orders: the offer passes the text key first and the amount
    // second, while ShowVideoConfirm takes the amount first.
    hub::SetShowVideoOffer([](const std::string& textKey, int amount, std::function<void()> ok) {
        hub::DialogOpeners::ShowVideoConfirm(amount, textKey, hub::Confirm::ConfirmType::VIDEO,
                                             std::move(ok));
    });
    game1::RegisterGame1Templates(engine);
    hub::RegisterComingSoonTemplates(engine);
    hub::RegisterAdSimulator(engine);
    // Stays behind the other registrations, since it fills only the paths they left free.
    RegisterHubEffects(engine);

    GameObject* root = ui::CreateCanvas(engine, "Canvas");
    Transform* canvas = root->transform();
    hub::AddSkin(ui::AddPanel(canvas, "Background", Layout::Stretch(), look::kBackground, ""),
                 skins::kBackground.colors());

    // The controller is made last, once every field it reads exists; the buttons reach it
    // through this handle.
    auto scene = std::make_shared<Ref<MainScene>>();
    // Turns an action on MainScene into a callback without arguments. The callback owns a share of
    // the handle, so it can outlive this function, and it looks the controller up at each tap;
    // when the handle gives null, the tap does nothing.
    const auto call = [scene](auto action) {
        return [scene, action] {
            if (MainScene* live = scene->get()) action(*live);
        };
    };
    // Only the pointer to the page id is captured, so the text must live as long as the button.
    // The callers pass string literals, directly or through kBottom.
    const auto bottom = [call](const char* page) {
        return call([page](MainScene& s) { s.onClickBottom(page); });
    };

    // Pages.
    GameObject* pages = ui::AddElement(canvas, "panel_cotent", Layout::Stretch());
    auto* pagesRect = RectOf(pages);
    // Keeps 220 free at the bottom and 200 at the top. The bottom bar is 200 high and starts 10
    // above the edge, so it ends at 210, just below the pages.
    pagesRect->Stretch(0, kBottomBarHeight, 0, kTopBarHeight);
    GameObject* listPage = ui::AddElement(pages->transform(), "gamelist", Layout::Stretch());
    // Gets its action further down, after GameList has been added to this same object.
    listPage->AddComponent<hub::PageBackKey>();
    // This element and the next one fill the same area, and only this one is shown at the start.
    // Both are given to GameList and to MainScene.
    GameObject* games = ui::AddElement(listPage->transform(), "games", Layout::Stretch());
    GameObject* content = ui::AddElement(listPage->transform(), "content", Layout::Stretch());
    content->SetActive(false);

    CarouselParts carousel = BuildCarousel(games->transform());
    // The two entries are 470 wide with centres at -250 and 250, so they span -485 to -15 and 15
    // to 485 and leave a gap of 30.
    GameObject* mergeDice = AddHubButton(
        games->transform(), "MergeDiceButton", Layout::At({0.5f, 0}, {470, 240}, {-250, 20}),
        look::kMergeDiceKey, look::kGold,
        [] { merge::LoadingSceneManager::LoadScene(merge::LoadingSceneManager::_sceneToLoad); },
        56);
    GameObject* slidingBlocks = AddHubButton(
        games->transform(), "SlidingBlocksButton", Layout::At({0.5f, 0}, {470, 240}, {250, 20}),
        look::kSlidingBlocksKey, look::kBlue, [] { SceneManager::LoadScene("PuzzleHome"); }, 56);
    hub::AddSkin(mergeDice, skins::kAccent.colors());
    hub::AddSkin(slidingBlocks, skins::kButton.colors());

    // The advertising manager's video for 100 diamonds (the free video is the hub's own, right).
    AddHubButton(games->transform(), "watchtocoins", Layout::At({0.5f, 0}, {380, 130}, {60, 360}),
                 ads::texts::kWatchVideo, look::kGreen, [] {
                     // Looked up at the tap, because GameList is added only later in this
                     // function. Without an instance the tap does nothing.
                     if (hub::GameList* list = hub::GameList::instance.get()) list->OnClickAds();
                 });

    GameObject* returnButton =
        AddHubButton(listPage->transform(), "m_btn_return",
                     Layout::At({0, 1}, {200, 110}, {30, -20}), look::kBackKey, look::kBlue, [] {
                         if (hub::GameList* list = hub::GameList::instance.get())
                             list->OnClickReturn();
                     });
    // Hidden at the start, when the list itself is in view; GameList holds it as m_btn_return.
    returnButton->SetActive(false);

    // The free video on the right, its countdown under it, the skin button above the bar.
    GameObject* video =
        AddIconButton(canvas, "m_btn_video", Layout::At({1, 0}, {170, 170}, {-30, 560}), "film",
                      look::kGreen, call([](MainScene& s) { s.OnClickVideo(); }));
    ui::Text* videoTimer =
        ui::AddLabel(canvas, "m_txt_videoTimer", Layout::At({1, 0}, {230, 60}, {0, 500}), "", 40,
                     Color::White());

    // The bottom bar with the progress pages, which slides out to the left while another page or
    // a mini-game is shown, the daily bonus riding above it; the game list's button beside it,
    // which stays; the skins button at the right, which drops out of view below.
    GameObject* bar = ui::AddPanel(canvas, "m_img_buttons", Layout::At({0, 0}, {500, 200}, {0, 10}),
                                   look::kBar, "rounded_rect");
    // One row per button: the object's name, the page id sent to onClickBottom, the caption's text
    // key and the icon. The id is passed on exactly as spelled here, "achive" included, so it has
    // to match the receiving side.
    struct BottomButton {
        const char* name;
        const char* page;
        const char* key;
        const char* icon;
    };
    constexpr std::array<BottomButton, 3> kBottom = {{
        {"m_btn_task", "task", look::kTasksKey, "check"},
        {"m_btn_achiev", "achive", look::kTrophiesKey, "trophy"},
        {"m_btn_activity", "activity", look::kBonusKey, "calendar"},
    }};
    // Read by position further down: 0 tasks, 1 trophies, 2 bonus. Reordering kBottom would give
    // the badges and MainScene's fields the wrong buttons.
    std::array<GameObject*, 3> bottomButtons{};
    for (size_t i = 0; i < kBottom.size(); ++i) {
        // Steps of 160 for buttons 150 wide give 15, 175 and 335. The last button ends at 485,
        // inside the bar's 500.
        const float x = 15 + 160 * static_cast<float>(i);
        bottomButtons[i] = AddCaptionedButton(
            bar->transform(), kBottom[i].name, Layout::At({0, 0.5f}, {150, 180}, {x, 0}),
            kBottom[i].icon, kBottom[i].key, look::kBlue, bottom(kBottom[i].page));
    }
    hub::AddSkin(bar, skins::kBar.colors());
    for (GameObject* button : bottomButtons) hub::AddSkin(button, skins::kButton.colors());
    hub::AddRewardBadges(bottomButtons[0], bottomButtons[1], bottomButtons[2]);
    // Sends the same page id as the third bottom button, so both open the same page. As a child of
    // the bar it moves along with it.
    GameObject* daily =
        AddIconButton(bar->transform(), "Dailybonus_btn", Layout::At({0, 1}, {170, 170}, {30, 520}),
                      "gift", look::kGold, bottom("activity"));
    GameObject* start =
        AddCaptionedButton(canvas, "m_btn_start", Layout::At({0, 0}, {300, 200}, {525, 10}), "home",
                           "TXT_NO_20106", look::kGold, bottom("main"));
    hub::AddSkin(start, skins::kAccent.colors());
    hub::AddSkin(daily, skins::kAccent.colors());
    GameObject* skin =
        AddCaptionedButton(canvas, "m_btn_skin", Layout::At({1, 0}, {220, 200}, {-20, 10}), "star",
                           "TXT_NO_20104", look::kPurple, bottom("skin"));

    // The props panel and its tip.
    GameObject* props =
        ui::AddPanel(canvas, "panel_handle", Layout::At({0.5f, 0}, {1000, 300}, {0, 240}),
                     Color::Hex(0x17233b, 0.85f), "rounded_rect");
    ui::Text* tips = ads::AddLocalizedLabel(props->transform(), "txt_tips",
                                            Layout::At({0.5f, 1}, {940, 90}, {0, -10}),
                                            "TXT_NO_50039", 40, Color::White());
    // Gives the tip an alpha of its own, so that it can fade without the panel around it.
    tips->gameObject()->AddComponent<ui::CanvasGroup>();
    props->SetActive(false);

    TopBar top = BuildTopBar(canvas, call([](MainScene& s) { s.OnClickSetting(); }));
    GameObject* maxTop = ui::AddElement(canvas, "panel_maxTop", Layout::Stretch());

    // From here the canvas gets the dialogs, then the toasts, then the splash, which ends up as
    // the last of its children. Keep widgets that belong under them above this point.
    hub::AddDialogManager(canvas);
    hub::AddToastManager(canvas);

    GameObject* splash = ui::AddPanel(canvas, "m_splash", Layout::Stretch(), look::kBackground, "");
    hub::AddSkin(splash, skins::kBackground.colors());
    ads::AddLocalizedLabel(splash->transform(), "Title", Layout::Centre({900, 200}), "TXT_NO_10001",
                           110, Color::White());
    splash->SetActive(false);

    // The component sits on the page that also carries the back key. The initialiser captures
    // locals by reference, so it has to run within the AddComponent call.
    auto* list = listPage->AddComponent<hub::GameList>([&](hub::GameList& g) {
        g.gamelist = games;
        g.content = content;
        g.m_video = video;
        g.m_videoTimer = videoTimer;
        g.m_btn_return = returnButton;
        // These fields go by game number while the array goes by page, hence the order 1, 0, 2:
        // game 1 is on the middle page.
        g.m_txt_maxScore01 = carousel.best[1];
        g.m_txt_maxScore02 = carousel.best[0];
        g.m_txt_maxScore03 = carousel.best[2];
        g.m_img_finger = carousel.finger;
    });
    listPage->AddComponent<ads::videocoins>();
    // Back first leaves a running mini-game. ExitGame is called only when no game runs, which
    // runningGame() reports as 0, or when there is no list at all.
    listPage->GetComponent<hub::PageBackKey>()->action = [] {
        hub::GameList* live = hub::GameList::instance.get();
        if (live != nullptr && live->runningGame() != 0) {
            live->OnClickReturn();
        } else {
            hub::Utils::ExitGame();
        }
    };

    // The settings supply three strings for MainScene, each empty when its key is missing. The
    // assignment that follows also fills the handle the buttons share, and it does so after the
    // initialiser has set the fields, so no tap can reach a half-filled controller.
    const AppSettings& settings = engine.GetSystem<AppSettings>();
    *scene = engine.CreateObject("MainScene")->AddComponent<MainScene>([&](MainScene& s) {
        s.txt_lv = top.level;
        s.img_exp = top.exp;
        s.icon_gem = top.gem;
        s.txt_diamond = top.diamonds;
        s.panel_cotent = pages;
        s.panel_handle = props;
        s.panel_top = top.panel;
        s.panel_maxTop = maxTop;
        // The same positions as in kBottom. MainScene takes these parts as RectTransforms and
        // others as plain objects, which is why some go through RectOf.
        s.m_btn_task = RectOf(bottomButtons[0]);
        s.m_btn_achiev = RectOf(bottomButtons[1]);
        s.m_btn_activity = RectOf(bottomButtons[2]);
        s.m_btn_start = RectOf(start);
        s.m_btn_skin = RectOf(skin);
        s.m_btn_video = RectOf(video);
        s.m_txt_videoTimer = RectOf(videoTimer->gameObject());
        s.Dailybonus_btn = RectOf(daily);
        s.m_img_buttons = RectOf(bar);
        s.gamelist = games;
        s.content = content;
        s.gameview = carousel.view;
        s.gameContral = list;
        s.m_splash = splash;
        s.developerPageUrl = settings.GetString("links.developerPage", "");
        s.mailAddress = settings.GetString("hub.mailAddress", "");
        s.mailSubject = settings.GetString("hub.mailSubject", "");
    });
}

void RegisterMainScene(Engine& engine) {
    engine.RegisterScene("MainScene", kMainBuildIndex, BuildMainScene);
}

}  // namespace pf
