/*
 * Builds the merge-dice game's scene in code: the board first, then the screens as children of one
 * canvas, then the service objects, and a GUIManager last. Two structs of plain pointers carry
 * results between the builders: World brings the board's objects into the HUD, and Screens
 * collects the controllers that GUIManager is given at the end. The HUD has to follow the board
 * because it writes into the board's game, piece and bomb. The builders create and connect; the
 * behaviour behind the buttons lives in the controllers they bind to.
 */
#include "scenes/merge_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "device/device_objects.h"
#include "merge/board/board_scene.h"
#include "merge/board/dice_compound.h"
#include "merge/board/explode_skill.h"
#include "merge/board/game_manager.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/look/figure_tint.h"
#include "merge/look/merge_look.h"
#include "merge/look/scene_parts.h"
#include "merge/screens/account_game_over.h"
#include "merge/screens/game_over_gui.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/language_helper.h"
#include "merge/screens/main_menu_gui.h"
#include "merge/screens/mask_layer_controller.h"
#include "merge/screens/panel_animation.h"
#include "merge/screens/pause_gui.h"
#include "merge/screens/pausemerge.h"
#include "merge/screens/rank_manager.h"
#include "merge/screens/rate_manager.h"
#include "merge/screens/settings_gui.h"
#include "merge/screens/share_gui.h"
#include "merge/screens/slider_controller.h"
#include "merge/screens/social_networks_manager.h"
#include "merge/screens/store.h"
#include "merge/screens/tutorial_gui.h"
#include "merge/screens/ui_event.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/app/app_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/core/bind.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf {
namespace {

using merge::PanelAnimation;
using merge::PanelClip;
using ui::Layout;
namespace look = merge::look;
namespace sprites = merge::sprites;

// Panels rest at the centre and wait off screen, above or below.
constexpr Vector3 kAbove{0, 2300, 0};
constexpr Vector3 kBelow{0, -2300, 0};

using merge::AddClips;
using merge::AddFigure;
using merge::AddThenHide;
using merge::Button;
using merge::CallInstance;
using merge::IconButton;
using merge::Label;
using merge::Tr;

// A control whose action comes with the device services (share sheet, leaderboard, friends): it is
// built so the scene keeps its references, and hidden until it does something a player can see.
template <class T>
T HiddenUntilItWorks(T control) {
    // Switches off the control's whole object and returns the same pointer, so a call can wrap the
    // expression that creates the control. It takes pointers to different types, here buttons and
    // a transform, as long as they have gameObject().
    control->gameObject()->SetActive(false);
    return control;
}

// A screen of the game: the portrait reference area at the canvas's centre. The canvas is scaled
// so that this area is always wholly on screen (KeepPortraitOnScreen); a wider or taller window
// shows the same layout centred, with the background around it.
Layout Portrait() {
    return Layout::Centre(ui::Canvas::kReferenceResolution);
}

// Numbers never break onto a second line: each of these labels is laid out wide enough for seven
// digits at its size, and a longer number runs on past its box rather than wrapping.
void KeepOnOneLine(std::initializer_list<ui::Text*> labels) {
    for (ui::Text* label : labels) label->wrap = false;
}

// ---------------------------------------------------------------------------------------------
// World: camera, game settings, board, piece, bomb.

struct World {
    // Raw pointers taken from the handles BuildBoard returns; they own nothing. BuildHud uses
    // game, piece and bomb without a check, so these three must be set.
    merge::GameManager* game = nullptr;
    merge::DiceCompound* piece = nullptr;
    merge::ExplodeSkill* bomb = nullptr;
    merge::Merger* merger = nullptr;
    GameObject* skill = nullptr;
    GameObject* hammerMask = nullptr;
};

World BuildWorld(Engine& engine, const AppSettings& settings) {
    merge::BoardDef def;
    // On only when the stored value is exactly 1. A missing key reads as 0, which leaves debug
    // mode off.
    def.debugmode = PlayerPrefs::GetInt(kMergeDebugModeKey, 0) == 1;
    def.url = settings.GetString("merge.url", "");
    const merge::BoardObjects board = merge::BuildBoard(engine, def);
    // Values are matched to World's fields by position. The last two are both GameObject pointers,
    // so exchanging skill and hammerMask would still compile.
    return World{board.game.get(),   board.piece.get(), board.bomb.get(),
                 board.merger.get(), board.skill.get(), board.hammerMask.get()};
}

// ---------------------------------------------------------------------------------------------
// Interface.

struct Screens {
    // Filled one by one by the builders that take it and read once, at the end of BuildMergeScene.
    // A builder that is left out leaves its field null, and GUIManager would then get that null.
    merge::InGameGUI* hud = nullptr;
    merge::MainMenuGUI* menu = nullptr;
    merge::TutorialGUI* tutorial = nullptr;
    merge::ShareGUI* result = nullptr;
    merge::MaskLayerController* mask = nullptr;
    merge::SettingsGUI* settings = nullptr;
};

// Fills more than the HUD. The game receives the top figure and the trash hint, the piece receives
// the trash button, and the bomb receives its hint and the widgets it works on. It therefore needs
// a finished World, and the widgets must exist before the bomb's assignments at the end.
void BuildHud(Transform* canvas, World& world, Screens& screens) {
    GameObject* root = ui::AddElement(canvas, "HUD", Portrait());
    auto* hud = AddThenHide<merge::InGameGUI>(root);
    screens.hud = hud;
    Transform* t = root->transform();

    ui::Image* top = ui::AddImage(t, "TopBar", Layout::TopBand(300), "panel", look::kPanelDark);
    top->type = ui::Image::Type::Sliced;
    // One figure with two users: the game holds it, and the bomb gets the same one further down.
    world.game->TopBackground = AddFigure(top->gameObject(), {{"tip", 2.0f}});

    ui::Button* pause =
        IconButton(t, "PauseButton", Layout::At({0, 1}, {120, 120}, {30, -30}), sprites::kPause,
                   BindRef(hud, &merge::InGameGUI::OnPauseButtonClick));
    hud->pauseButton = pause;

    // The row is measured from the left edge: the pause button covers 30 to 150, the cup 180 to
    // 250 and the high score 258 to 468.
    ui::Image* cup =
        ui::AddImage(t, "Cup", Layout::At({0, 1}, {70, 70}, {180, -55}), sprites::kCup);
    hud->highScoreText = Label(t, "HighScore", Layout::At({0, 1}, {210, 70}, {258, -55}), "0", 50,
                               look::kGold, ui::TextAnchor::MiddleLeft);
    ui::Image* logo =
        ui::AddImage(t, "Logo", Layout::At({0.5f, 1}, {140, 80}, {0, -50}), sprites::kLogo);
    // Measured from the right edge: the coin covers -380 to -310 and its number -290 to -70.
    ui::Image* coin = ui::AddImage(t, "Coin", Layout::At({1, 1}, {70, 70}, {-310, -55}), "coin");
    hud->coinsText = Label(t, "Coins", Layout::At({1, 1}, {220, 70}, {-70, -55}), "0", 50,
                           look::kGold, ui::TextAnchor::MiddleLeft);
    hud->scoreText = Label(t, "Score", Layout::At({0.5f, 1}, {600, 130}, {0, -150}), "0", 110);

    // Trash: the figure, its price and the hint that points at it until the first use.
    ui::Button* trash =
        IconButton(t, "TrashButton", Layout::At({0, 0}, {210, 210}, {60, 60}), "rounded_rect",
                   BindRef(hud, &merge::InGameGUI::OnTrashButtonClick), look::kPanel);
    hud->trashButton = trash;
    // An inset of 30 leaves the figure 150 of the button's 210. It ignores raycasts, as the shovel
    // on the hammer button does, so that taps reach the button.
    ui::Image* trashFigure =
        ui::AddImage(trash->transform(), "Dustbin", Layout::Stretch(30), sprites::kTrash);
    trashFigure->raycastTarget = false;
    hud->dustbin = AddFigure(trashFigure->gameObject(), {{"idle", 1.2f}, {"product", 0.5f}});
    ui::Image* trashCoin =
        ui::AddImage(t, "TrashCoin", Layout::At({0, 0}, {56, 56}, {80, 285}), "coin");
    hud->trashPrice = Label(t, "TrashPrice", Layout::At({0, 0}, {130, 60}, {140, 283}), "20", 46,
                            look::kGold, ui::TextAnchor::MiddleLeft);

    ui::Button* hammer =
        IconButton(t, "HammerButton", Layout::At({1, 0}, {210, 210}, {-60, 60}), "rounded_rect",
                   BindRef(hud, &merge::InGameGUI::OnCilckHammer), look::kPanel);
    hud->hammerButton = hammer;
    ui::Image* shovelFigure =
        ui::AddImage(hammer->transform(), "Shovel", Layout::Stretch(30), sprites::kHammer);
    shovelFigure->raycastTarget = false;
    hud->shovel = AddFigure(shovelFigure->gameObject(),
                            {{"idle", 1.2f}, {"product1", 0.4f}, {"product2", 0.4f}});
    // The coin covers -256 to -200 from the right edge and the price -190 to -60, so a gap of 10
    // stays between them.
    ui::Image* hammerCoin =
        ui::AddImage(t, "HammerCoin", Layout::At({1, 0}, {56, 56}, {-200, 285}), "coin");
    hud->hammerText = Label(t, "HammerPrice", Layout::At({1, 0}, {130, 60}, {-60, 283}), "20", 46,
                            look::kGold, ui::TextAnchor::MiddleLeft);

    // Makes an arrow that starts hidden and ignores taps, so it can lie over a button without
    // blocking it. The caller chooses the anchor and stores the result.
    auto hint = [&](const char* name, Vector2 anchor, Vector2 position) {
        GameObject* arrow = ui::AddImage(t, name, Layout::At(anchor, {110, 110}, position),
                                         "arrow_down", look::kAccent)
                                ->gameObject();
        arrow->GetComponent<ui::Image>()->raycastTarget = false;
        arrow->SetActive(false);
        return arrow;
    };
    hud->tip = hint("TrashTip", {0, 0}, {110, 350});
    // The HUD and the game hold the same arrow, so hiding it through one hides it for the other.
    world.game->tip = hud->tip;
    // The hammer's hint stands until the hammer is first pressed; the HUD's first frame hides
    // it when that already happened.
    hud->shovelTip = hint("ShovelTip", {1, 0}, {-110, 350});
    hud->shovelTip->SetActive(true);
    world.bomb->tip = hint("SkillTip", {0.5f, 0}, {0, 290});

    hud->skillCount =
        Label(t, "SkillCount", Layout::At({0.5f, 0}, {90, 70}, {95, 215}), "", 52, look::kAccent);
    // Not made on this canvas: it is the mask that BuildBoard returned, so the HUD and the board
    // work on one object.
    hud->UIMask = world.hammerMask;
    world.piece->trashButton = trash;

    // What the bomb's drag and the hammer fade out and tint.
    merge::ExplodeSkill* bomb = world.bomb;
    // The bomb gets the very objects the HUD uses and no copies, so a colour it sets on them shows
    // in the HUD and stays until it is set back.
    bomb->cup = cup;
    bomb->coins = coin;
    bomb->logo = logo;
    bomb->trashImageCoins = trashCoin;
    bomb->hammerImageCoins = hammerCoin;
    bomb->pauseButton = pause;
    bomb->topBackground = world.game->TopBackground;
    bomb->trashImage = hud->dustbin;
    bomb->hammerImage = hud->shovel;
    // From here the values are read back from the HUD's fields. These lines have to stay below the
    // assignments to those fields, or the bomb would receive empty references.
    bomb->cupText = hud->highScoreText;
    bomb->coinText = hud->coinsText;
    bomb->scoreText = hud->scoreText;
    bomb->trashText = hud->trashPrice;
    bomb->skillCountText = hud->skillCount;
    bomb->HammerText = hud->hammerText;
    // The two names do not tell them apart: color1 takes the hidden tint and color2 the shown one.
    bomb->color1 = look::kHiddenTint;
    bomb->color2 = look::kShownTint;
    KeepOnOneLine({hud->highScoreText.get(), hud->coinsText.get(), hud->scoreText.get(),
                   hud->trashPrice.get(), hud->hammerText.get(), hud->skillCount.get()});
}

// Builds the menu and fills its controller's fields as it goes. Play, settings and the link button
// call the menu itself, while the store button goes straight to Store.
void BuildMainMenu(Transform* canvas, const AppSettings& settings, Screens& screens) {
    GameObject* root = ui::AddPanel(canvas, "MainMenu", Portrait(), look::kBackground);
    auto* menu = AddThenHide<merge::MainMenuGUI>(root);
    screens.menu = menu;
    Transform* t = root->transform();

    ui::AddImage(t, "Logo", Layout::At({0.5f, 1}, {480, 260}, {0, -100}), sprites::kLogo);
    Label(t, "Title", Layout::At({0.5f, 1}, {900, 110}, {0, -380}), Tr("title", "Pebble Dice"), 84);

    // Level: ring, badge and number, below the title: the ring's arc must not cross it, and the
    // largest badge (scale 1) stays inside the ring, clear of the caption under it.
    const Vector2 levelCentre{0, 305};
    // Around its centre at 305 the ring covers 160 to 450. The caption under it covers 90 to 140,
    // so 20 stay free between them.
    ui::Image* ring = ui::AddImage(t, "LevelRing", Layout::Centre({290, 290}, levelCentre), "ring",
                                   look::kAccent);
    // A radial fill that starts at the top: a fill amount of 0.25 draws a quarter of the ring. The
    // controller gets the ring as levelCircleFilled.
    ring->type = ui::Image::Type::Filled;
    ring->fillMethod = ui::Image::FillMethod::Radial360;
    ring->fillOrigin = ui::Image::kRadialTop;
    menu->levelCircleFilled = ring;
    menu->levelLogo = ui::AddImage(t, "LevelBadge", Layout::Centre({260, 260}, levelCentre), "ring",
                                   look::kPanelLight);
    menu->levelLogo->raycastTarget = false;
    // Seven sprite names, with "star" both third and last. An entry is therefore identified by its
    // position and not by its name, and inserting one shifts those after it.
    menu->levelSprite = {"circle", "ring", "star", "heart", "gem", "trophy", "star"};
    menu->levelText = Label(t, "Level", Layout::Centre({240, 120}, levelCentre), "1", 96);
    Label(t, "LevelCaption", Layout::Centre({400, 50}, {0, 115}), Tr("level", "Level"), 44,
          look::kTextDim);

    // Four parts in a row with gaps of 10 inside each pair: the cup ends at -360 and its number
    // starts at -350, the coin ends at 80 and its number starts at 90.
    ui::AddImage(t, "Cup", Layout::Centre({80, 80}, {-400, 20}), sprites::kCup);
    menu->scoreText = Label(t, "HighScore", Layout::Centre({310, 90}, {-195, 20}), "0", 64,
                            look::kGold, ui::TextAnchor::MiddleLeft);
    ui::AddImage(t, "Coin", Layout::Centre({80, 80}, {40, 20}), "coin");
    menu->coinsText = Label(t, "Coins", Layout::Centre({310, 90}, {245, 20}), "0", 64, look::kGold,
                            ui::TextAnchor::MiddleLeft);
    KeepOnOneLine({menu->scoreText.get(), menu->coinsText.get(), menu->levelText.get()});

    menu->playButton =
        Button(t, "PlayButton", Layout::Centre({620, 190}, {0, -230}), Tr("play", "Play"),
               BindRef(menu, &merge::MainMenuGUI::OnPlayButtonClick), look::kButtonAlt, 80);

    // The row has three places, at -200, 0 and 200. With buttons 150 wide that leaves 50 between
    // neighbours.
    const float y = -520, step = 200;
    menu->shoppingButton =
        IconButton(t, "StoreButton", Layout::Centre({150, 150}, {-step, y}), "coin",
                   CallInstance<merge::Store>(&merge::Store::OpenStore), Color::White());
    menu->settingButton =
        IconButton(t, "SettingsButton", Layout::Centre({150, 150}, {0, y}), "gear",
                   BindRef(menu, &merge::MainMenuGUI::OnSettingsButtonClick));
    // Shares the middle place with the settings button, which works only because this one is
    // hidden. Showing it means moving one of the two first.
    menu->LeaderBoardButton = HiddenUntilItWorks(
        IconButton(t, "LeaderboardButton", Layout::Centre({150, 150}, {0, y}), "trophy",
                   BindRef(menu, &merge::MainMenuGUI::onLeaderboardButtonClick)));
    // Shares the right-hand place with the link button created next, so the same holds here. No
    // field keeps a reference to this button.
    HiddenUntilItWorks(
        IconButton(t, "FriendsButton", Layout::Centre({150, 150}, {step, y}), "heart",
                   BindRef(menu, &merge::MainMenuGUI::OnFacebookButtonClick), Color::White()));
    menu->zumbrelButton =
        IconButton(t, "MoreGameButton", Layout::Centre({150, 150}, {step, y}), "gift",
                   BindRef(menu, &merge::MainMenuGUI::LinkZumbrelInIOS), Color::White());
    menu->zumbrelLinkInAndroid = settings.GetString("links.developerPage", "");

    // The friends ranking has no content of its own on this system.
    GameObject* rank =
        ui::AddPanel(t, "FriendRank", Layout::Centre({900, 300}, {0, -780}), look::kPanel);
    Label(rank->transform(), "Text", Layout::Stretch(20), Tr("friends", "Friends"), 48);
    rank->SetActive(false);
    menu->friendRankGUI = rank;

    // Covers the whole menu and is added after the buttons. It starts hidden and is switched on
    // through the menu's UIMask field.
    GameObject* menuMask = ui::AddPanel(t, "UIMask", Layout::Stretch(), look::kMask);
    menuMask->SetActive(false);
    menu->UIMask = menuMask;

    // The panel's own colour has an alpha of 0, so only the figure on its child can be seen. The
    // menu gets both: screenFly is the figure, screenFlyGUI the panel that is shown or hidden as a
    // whole.
    GameObject* fly = ui::AddPanel(t, "ScreenFly", Layout::Stretch(), Color::Hex(0, 0));
    GameObject* flyFigure = ui::AddElement(fly->transform(), "Figure", Layout::Stretch());
    menu->screenFly = AddFigure(flyFigure, {{"fly", 1.5f}});
    fly->SetActive(false);
    menu->screenFlyGUI = fly;
}

// Builds the panel that GUIManager later receives as shareGUI. Play again, home, store and the two
// sharing buttons call this panel's controller; the link button calls the main menu's.
void BuildResult(Transform* canvas, const AppSettings& settings, Screens& screens) {
    GameObject* root = ui::AddPanel(canvas, "Result", Portrait(), look::kBackground);
    auto* result = AddThenHide<merge::ShareGUI>(root);
    screens.result = result;
    Transform* t = root->transform();
    result->facebookLink = settings.GetString("links.facebook", "");

    Label(t, "Title", Layout::At({0.5f, 1}, {900, 140}, {0, -160}), Tr("game_over", "Game Over"),
          96, look::kAccent);
    GameObject* card = ui::AddPanel(t, "Card", Layout::Centre({900, 760}, {0, 260}), look::kPanel);
    Transform* c = card->transform();
    // The field names are close to each other: score and merged are the captions, which start
    // empty, while ScoreText and mergedText are the numbers. Measured from the card's top the four
    // rows cover 40 to 110, 110 to 260, 290 to 360 and 360 to 470.
    result->score =
        Label(c, "ScoreLabel", Layout::At({0.5f, 1}, {800, 70}, {0, -40}), "", 52, look::kTextDim);
    result->ScoreText =
        Label(c, "ScoreText", Layout::At({0.5f, 1}, {800, 150}, {0, -110}), "0", 130);
    result->merged = Label(c, "MergedLabel", Layout::At({0.5f, 1}, {800, 70}, {0, -290}), "", 52,
                           look::kTextDim);
    result->mergedText =
        Label(c, "MergedText", Layout::At({0.5f, 1}, {800, 110}, {0, -360}), "0", 90);
    // The coins and the high score share one line, 240 below the middle of a card 760 high. That
    // is 620 from its top, well clear of the merged number, which ends at 470.
    ui::AddImage(c, "Coin", Layout::Centre({80, 80}, {-300, -240}), "coin");
    result->coinsText = Label(c, "CoinsText", Layout::Centre({260, 90}, {-120, -240}), "0", 64,
                              look::kGold, ui::TextAnchor::MiddleLeft);
    ui::AddImage(c, "Cup", Layout::Centre({80, 80}, {100, -240}), sprites::kCup);
    result->HighScore = Label(c, "HighScore", Layout::Centre({260, 90}, {280, -240}), "0", 64,
                              look::kGold, ui::TextAnchor::MiddleLeft);
    ui::Image* ring = ui::AddImage(c, "LevelRing", Layout::At({1, 1}, {110, 110}, {-30, -30}),
                                   "ring", look::kAccent);
    ring->type = ui::Image::Type::Filled;
    ring->raycastTarget = false;
    // The controller still gets the ring, so its reference is set even though the ring stays
    // hidden.
    result->levelCircleFilled = ring;
    // Nothing drives the result panel's ring, so it is not shown: an empty ring says nothing.
    ring->gameObject()->SetActive(false);
    KeepOnOneLine({result->ScoreText.get(), result->mergedText.get(), result->coinsText.get(),
                   result->HighScore.get()});

    result->restart = Button(
        t, "RestartButton", Layout::Centre({600, 170}, {0, -330}), Tr("restart", "Play again"),
        BindRef(result, &merge::ShareGUI::OnCilckRestartButton), look::kButtonAlt, 70);
    // Home, store, share and comment stand in one row at -300, -100, 100 and 300. They are 150
    // wide, so 50 stay free between them.
    result->home = IconButton(t, "HomeButton", Layout::Centre({150, 150}, {-300, -560}), "home",
                              BindRef(result, &merge::ShareGUI::OnClickHomeButton));
    result->store = IconButton(t, "StoreButton", Layout::Centre({150, 150}, {-100, -560}), "coin",
                               BindRef(result, &merge::ShareGUI::OpenStore), Color::White());
    // The list keeps its order: the share button first, the comment button second.
    result->shareButtons = {
        IconButton(t, "ShareButton", Layout::Centre({150, 150}, {100, -560}), "share",
                   BindRef(result, &merge::ShareGUI::OnShareButtonClick)),
        IconButton(t, "FacebookButton", Layout::Centre({150, 150}, {300, -560}), "heart",
                   BindRef(result, &merge::ShareGUI::OnFacebookComment), Color::White())};
    // Uses the main menu's method through that class's instance, so this button depends on the
    // menu having been built.
    GameObject* zumbrel =
        IconButton(t, "MoreGame", Layout::At({0.5f, 0}, {130, 130}, {0, 70}), "gift",
                   CallInstance<merge::MainMenuGUI>(&merge::MainMenuGUI::LinkZumbrelInIOS),
                   Color::White())
            ->gameObject();
    result->zumbrel = zumbrel;
    result->moreSprite = "gift";
    // Added after the panel's other children and stretched over all of them. It starts hidden and
    // is reached through UIMask.
    GameObject* blocker = ui::AddPanel(t, "UIMask", Layout::Stretch(), look::kMask);
    blocker->SetActive(false);
    result->UIMask = blocker;
}

// The result panel with the level and a screenshot; the flow does not open it.
void BuildGameOver(Transform* canvas) {
    // The controller is not stored in Screens, so GUIManager gets no reference to this panel from
    // here.
    GameObject* root = ui::AddPanel(canvas, "GameOver", Portrait(), look::kBackground);
    auto* panel = AddThenHide<merge::GameOverGUI>(root);
    Transform* t = root->transform();
    panel->scoreText = Label(t, "ScoreText", Layout::Centre({800, 150}, {0, 500}), "0", 120);
    panel->mergedText = Label(t, "MergedText", Layout::Centre({800, 100}, {0, 350}), "0", 80);
    panel->coinsText =
        Label(t, "CoinsText", Layout::Centre({800, 100}, {0, 230}), "0", 64, look::kGold);
    ui::Image* ring =
        ui::AddImage(t, "LevelRing", Layout::Centre({260, 260}, {0, 0}), "ring", look::kAccent);
    ring->type = ui::Image::Type::Filled;
    panel->levelCircleFilled = ring;
    panel->levelText = Label(t, "Level", Layout::Centre({200, 120}, {0, 0}), "1", 80);
    // A portrait area of 270 by 480, a ratio of 9 to 16. The controller receives the object and
    // not the image.
    panel->screenshotImage =
        ui::AddImage(t, "Screenshot", Layout::Centre({270, 480}, {0, -330}), "", look::kPanelDark)
            ->gameObject();
    Button(t, "RestartButton", Layout::Centre({500, 150}, {-140, -700}),
           Tr("restart", "Play again"), BindRef(panel, &merge::GameOverGUI::OnRestartButtonClick),
           look::kButtonAlt);
    IconButton(t, "HomeButton", Layout::Centre({150, 150}, {260, -700}), "home",
               BindRef(panel, &merge::GameOverGUI::OnHomeButtonClick));
}

// The controller sits on the root, which stays active, and only its child is switched off. Hiding
// the root instead would switch off the controller together with the picture.
void BuildMask(Transform* canvas, Screens& screens) {
    GameObject* root = ui::AddElement(canvas, "Mask", Layout::Stretch());
    auto* mask = root->AddComponent<merge::MaskLayerController>();
    ui::Image* dim =
        ui::AddImage(root->transform(), "Dim", Layout::Stretch(), "white", look::kMask);
    dim->gameObject()->SetActive(false);
    mask->mask = dim;
    screens.mask = mask;
}

// Builds the coin panel shown between a game and its result. The panel is not in Screens; it moves
// on by itself, since the callback given last opens the game-over screen.
void BuildCoinsPanel(Transform* canvas, const AppSettings& settings) {
    GameObject* root = ui::AddPanel(canvas, "Coins", Layout::Centre({900, 980}), look::kPanel);
    auto* account = root->AddComponent<merge::AccountGameOver>();
    Transform* t = root->transform();
    // The clip callbacks can run long after this function has returned. They therefore hold a Ref
    // and check it, where a raw pointer could point at a component that no longer exists.
    Ref<merge::AccountGameOver> self = account;
    // The clips and the callbacks are given in the same order: A1 from below goes with PlayAni, A2
    // towards the top with OpenTheGameOverGUI.
    account->clips = AddClips(
        root, "A1", kBelow, "A2", kAbove,
        [self] {
            if (merge::AccountGameOver* a = self.get()) a->PlayAni();
        },
        [self] {
            if (merge::AccountGameOver* a = self.get()) a->OpenTheGameOverGUI();
        });
    account->commentUrlOfAndroid = settings.GetString("links.store", "");
    account->commentUrlOfIOS = settings.GetString("links.storeWeb", "");

    // A negative inset makes the backdrop larger than its parent: 20 more on each side turns 900
    // by 980 into 940 by 1020, a rim around the panel.
    GameObject* backdrop = ui::AddPanel(t, "Backdrop", Layout::Stretch(-20), look::kPanelDark);
    backdrop->SetActive(false);
    account->mask = backdrop;
    account->titleText =
        Label(t, "Title", Layout::At({0.5f, 1}, {800, 110}, {0, -40}), "", 70, look::kAccent);
    ui::AddImage(t, "Coin", Layout::Centre({200, 200}, {0, 170}), "coin");
    account->scoreText =
        Label(t, "CoinsText", Layout::Centre({700, 170}, {0, -40}), "0", 140, look::kGold);
    KeepOnOneLine({account->scoreText.get()});
    // The text sits inside an element of its own, and the controller gets that element, so the
    // whole sign is switched with one object.
    GameObject* doubleSign = ui::AddElement(t, "Double", Layout::Centre({200, 100}, {260, 170}));
    Label(doubleSign->transform(), "Text", Layout::Stretch(), "x2", 80, look::kDanger);
    account->doubleSign = doubleSign;

    // The result carries both the button and its label. The controller needs the two separately:
    // the object to show or hide, and the label to write the offer's text into.
    ui::AddedButton watch =
        Button(t, "WatchAds", Layout::At({0.5f, 0}, {620, 150}, {0, 60}), " ",
               BindRef(account, &merge::AccountGameOver::WatchAds), look::kButton, 52);
    ui::AddImage(watch->transform(), "Video", Layout::At({0, 0.5f}, {90, 90}, {30, 0}), "video")
        ->raycastTarget = false;
    account->watchAds = watch->gameObject();
    account->watchAdsText = watch.label;

    // The review prompt, shown and hidden by its own controls.
    GameObject* comment =
        ui::AddPanel(t, "Comment", Layout::Centre({820, 420}, {0, -120}), look::kPanelDark);
    Transform* ct = comment->transform();
    Label(ct, "Text", Layout::At({0.5f, 1}, {760, 160}, {0, -30}),
          Tr("comment", "Enjoying the game? Tell us!"), 48);
    Button(ct, "WriteButton", Layout::At({0.5f, 0}, {360, 120}, {-200, 40}),
           Tr("comment_write", "Rate"), BindRef(account, &merge::AccountGameOver::WriteComment),
           look::kButtonAlt);
    Button(ct, "CloseButton", Layout::At({0.5f, 0}, {300, 120}, {200, 40}),
           Tr("comment_later", "Later"), BindRef(account, &merge::AccountGameOver::HideComment),
           look::kPanelLight);
    comment->SetActive(false);
    account->comment = comment;
}

// The introduction: three pictures with their captions on pages of a horizontal slider, and a
// dot for each page under it that lights for the page in view.
void BuildIntroductionPages(Transform* page, merge::TutorialGUI& tutorial) {
    // One page fills the view exactly, so the content is three times 860, that is 2580 wide. Only
    // horizontal scrolling is switched on.
    constexpr float kWidth = 860, kHeight = 960;
    ui::ScrollRect* view =
        ui::AddScrollView(page, "Pages", Layout::At({0.5f, 1}, {kWidth, kHeight}, {0, -40}),
                          {3 * kWidth, kHeight}, true, false);
    Transform* content = view->content->transform();
    // Pairs a picture with the address of the tutorial field that will hold its caption. The loop
    // writes each new label through that pointer, so page 1 fills img1Text1 and page 3 img1Text3.
    struct Picture {
        const char* sprite;
        Ref<ui::Text>* caption;
    } pictures[] = {
        {"q0", &tutorial.img1Text1}, {"q2", &tutorial.img1Text2}, {"f8", &tutorial.img1Text3}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // Pages lie side by side from the content's left edge, at 0, 860 and 1720. Changing the
        // width without the content's size would leave the last page cut off or a gap behind it.
        GameObject* p = ui::AddElement(content, "Page" + n,
                                       Layout::At({0, 1}, {kWidth, kHeight}, {kWidth * i, 0}));
        ui::AddImage(p->transform(), "Picture" + n, Layout::At({0.5f, 1}, {420, 420}, {0, -80}),
                     pictures[i].sprite)
            ->raycastTarget = false;
        *pictures[i].caption =
            Label(p->transform(), "Text" + n, Layout::At({0.5f, 1}, {800, 300}, {0, -560}), "", 46);
    }
    // Sits on the same object as the scroll view it goes with; the tutorial reaches it through
    // pageSlider.
    auto* slider = view->gameObject()->AddComponent<merge::SliderController>();
    tutorial.pageSlider = slider;
    // A tap on the pictures closes the panel as a tap anywhere does; a swipe turns the page.
    Ref<merge::TutorialGUI> self = &tutorial;
    // The button is on the view's own object and the pictures ignore raycasts, so a touch on a
    // picture arrives here. The tutorial is held by Ref, since the tap comes long after this
    // function.
    view->gameObject()->AddComponent<ui::Button>()->onClick.Add([self] {
        if (merge::TutorialGUI* t = self.get()) t->Deactivate();
    });

    // Measured from the page's lower edge the dots' row covers 130 to 190. The pictures' view ends
    // 240 above that edge and the closing hint covers 30 to 100, so the three do not touch.
    GameObject* dots = ui::AddElement(page, "Point", Layout::At({0.5f, 0}, {240, 60}, {0, 130}));
    for (int i = 0; i < 3; ++i) {
        // Dots are placed at -80, 0 and 80 and counted from 0, while the pages are counted from 1:
        // Dot0 goes with Page1. No field receives them here, so they are found only through the
        // tree and their names.
        ui::AddImage(dots->transform(), "Dot" + std::to_string(i),
                     Layout::Centre({36, 36}, {80.0f * (i - 1), 0}), "circle")
            ->raycastTarget = false;
    }
}

// Shared by the pages and the closing hint. The page's lower edge is at 60 - 620 = -560, and the
// hint is centred 65 above it, at -495, so it follows when either value changes.
constexpr Vector2 kPageSize{940, 1240};
constexpr float kPageCentreY = 60;

// Builds four pages in the same place, of which only the first starts visible, with the backdrop,
// the closing hint and the close button common to them. Which page is shown later is up to the
// controller, which holds them as pager1 to pager4.
void BuildTutorial(Transform* canvas, Screens& screens) {
    GameObject* root = ui::AddElement(canvas, "Tutorial", Portrait());
    auto* tutorial = AddThenHide<merge::TutorialGUI>(root);
    screens.tutorial = tutorial;
    Transform* t = root->transform();

    GameObject* backdrop = ui::AddPanel(t, "Backdrop", Layout::Stretch(), Color::Hex(0, 0.25f));
    tutorial->mask = backdrop;

    // Leaves the new page visible; the code that fills pages 2 to 4 hides each one afterwards. A
    // page added without that step would lie over the first.
    auto page = [&](const char* name) {
        GameObject* p =
            ui::AddPanel(t, name, Layout::Centre(kPageSize, {0, kPageCentreY}), look::kPanel);
        return p;
    };
    auto picture = [](Transform* parent, const char* name, const std::string& sprite,
                      Vector2 position, float size) {
        ui::AddImage(parent, name, Layout::At({0.5f, 1}, {size, size}, position), sprite)
            ->raycastTarget = false;
    };
    // The caption starts empty and is returned, so that the caller can store it in the tutorial's
    // field for that text.
    auto caption = [](Transform* parent, const char* name, Vector2 position, float height) {
        return Label(parent, name, Layout::At({0.5f, 1}, {860, height}, position), "", 46);
    };

    GameObject* p1 = page("Page1");
    BuildIntroductionPages(p1->transform(), *tutorial);
    tutorial->pager1 = p1;

    GameObject* p2 = page("Page2");
    picture(p2->transform(), "Picture", sprites::kTrash, {0, -120}, 420);
    tutorial->img2text = caption(p2->transform(), "Text", {0, -640}, 300);
    p2->SetActive(false);
    tutorial->pager2 = p2;

    GameObject* p3 = page("Page3");
    picture(p3->transform(), "Picture", "f8", {0, -120}, 420);
    tutorial->img3text = caption(p3->transform(), "Text", {0, -640}, 300);
    p3->SetActive(false);
    tutorial->pager3 = p3;

    GameObject* p4 = page("Page4");
    picture(p4->transform(), "Picture", sprites::kHammer, {0, -120}, 420);
    // The first caption runs from 620 to 770 below the page's top and the second starts at 790, so
    // two texts share the room that one has on the other pages.
    tutorial->shovelTutoriaText1 = caption(p4->transform(), "Text1", {0, -620}, 150);
    tutorial->shovelTutoriaText2 = caption(p4->transform(), "Text2", {0, -790}, 150);
    p4->SetActive(false);
    tutorial->pager4 = p4;

    // On the page's own lower edge, never across the board's buttons under the panel.
    Label(t, "TapToClose", Layout::Centre({860, 70}, {0, kPageCentreY - kPageSize.y / 2 + 65}),
          Tr("tap_to_close", "Tap anywhere to continue"), 44, look::kTextDim);
    IconButton(t, "CloseButton", Layout::At({1, 1}, {120, 120}, {-60, -200}), "close",
               BindRef(tutorial, &merge::TutorialGUI::OnCloseButtonClick));
}

// Returns the button's image, because that is what the audioButtonImage fields take. The picture
// is sound_on at first, whatever the stored state is; showing the real state is left to the
// controllers.
ui::Image* SoundSwitch(Transform* parent, const std::string& name, const Layout& layout,
                       std::function<void()> onClick) {
    ui::Button* button = IconButton(parent, name, layout, "sound_on", std::move(onClick));
    return button->gameObject()->GetComponent<ui::Image>();
}

// Two controllers share this object. Pausemerge has the clips, the title and the sound switch,
// while PauseGUI handles continue, restart and home.
void BuildPause(Transform* canvas) {
    GameObject* root = ui::AddPanel(canvas, "Pause", Layout::Centre({820, 900}), look::kPanel);
    auto* pause = root->AddComponent<merge::Pausemerge>();
    auto* buttons = root->AddComponent<merge::PauseGUI>();
    pause->clips = AddClips(root, "P1", kAbove, "P2", kAbove);
    Transform* t = root->transform();
    pause->pauseText =
        Label(t, "Title", Layout::At({0.5f, 1}, {700, 120}, {0, -50}), "", 80, look::kAccent);
    ui::Image* sound = SoundSwitch(t, "SoundButton", Layout::Centre({170, 170}, {0, 170}),
                                   BindRef(pause, &merge::Pausemerge::onSoundButtonClick));
    // Both controllers hold the same image, so a change of picture made by one is what the other
    // sees as well.
    pause->audioButtonImage = sound;
    buttons->audioButtonImage = sound;
    // The three buttons are 140 high with centres 160 apart, which leaves 20 between them. The
    // lowest ends at -420, inside the panel's lower edge at -450.
    Button(t, "ContinueButton", Layout::Centre({560, 140}, {0, -30}), Tr("continue", "Continue"),
           BindRef(buttons, &merge::PauseGUI::OnCloseButtonClick), look::kButtonAlt, 60);
    Button(t, "RestartButton", Layout::Centre({560, 140}, {0, -190}), Tr("restart", "Play again"),
           BindRef(buttons, &merge::PauseGUI::OnRefreshButtonClick), look::kButton, 60);
    Button(t, "HomeButton", Layout::Centre({560, 140}, {0, -350}), Tr("home", "Menu"),
           BindRef(buttons, &merge::PauseGUI::OnHomeButtonClick), look::kPanelLight, 60);
}

// A link icon with a caption under it that names where it leads.
void AddCaptionedIcon(Transform* parent, const std::string& name, Vector2 position,
                      const std::string& sprite, const std::string& caption,
                      std::function<void()> onClick) {
    ui::Button* icon = IconButton(parent, name, Layout::Centre({120, 120}, position), sprite,
                                  std::move(onClick), Color::White());
    // As a child of the icon the caption moves along with it. It is 220 wide, and the two icons in
    // the settings stand at -110 and 110, so the captions meet at 0 without overlapping; icons
    // placed closer would need a narrower caption.
    Label(icon->transform(), "Caption", Layout::At({0.5f, 0}, {220, 50}, {0, -50}), caption, 36,
          look::kTextDim);
}

// The root holds a see-through backdrop and the body. The clips belong to the body, so opening and
// closing scales the body and leaves the backdrop at full size.
void BuildSettings(Transform* canvas, const AppSettings& settings, Screens& screens) {
    GameObject* root = ui::AddElement(canvas, "Settings", Portrait());
    auto* panel = AddThenHide<merge::SettingsGUI>(root);
    screens.settings = panel;
    Transform* t = root->transform();
    panel->InstagramLink = settings.GetString("links.instagram", "");
    panel->facebookLink = settings.GetString("links.facebook", "");
    panel->GameLinkOfAndroid = settings.GetString("links.store", "");
    panel->GameLinkOfIOS = settings.GetString("links.storeWeb", "");

    ui::Image* backdrop = ui::AddImage(t, "Backdrop", Layout::Stretch(), "white", Color::Hex(0, 0));
    panel->maskUI = backdrop;
    GameObject* body = ui::AddPanel(t, "Body", Layout::Centre({860, 1080}), look::kPanel);
    Transform* b = body->transform();
    auto* clips = body->AddComponent<PanelAnimation>();
    // Opening goes from 0.3 of the size in 0.3 seconds. The fields not set here keep the defaults
    // of PanelClip.
    PanelClip in;
    in.fromScale = 0.3f;
    in.duration = 0.3f;
    // Closing shrinks to 0.3 of the size in 0.2 seconds, and shows is false because the panel is
    // to be gone afterwards.
    PanelClip out;
    out.toScale = 0.3f;
    out.duration = 0.2f;
    out.ease = Ease::InBack;
    out.shows = false;
    // The panel is really closed only when the shrinking has ended. GUIManager is created after
    // this panel, so it has to be looked up at that moment and cannot be captured here.
    out.onEnd = [] {
        if (merge::GUIManager* gui = merge::GUIManager::instance.get()) gui->CloseSettingGUI();
    };
    clips->clips["S1"] = in;
    clips->clips["S2"] = out;
    clips->defaultClip = "S1";
    panel->clips = clips;

    panel->settingText =
        Label(b, "Title", Layout::At({0.5f, 1}, {760, 120}, {0, -40}), "", 80, look::kAccent);
    panel->audioButtonImage = SoundSwitch(b, "SoundButton", Layout::Centre({170, 170}, {0, 300}),
                                          BindRef(panel, &merge::SettingsGUI::onSoundButtonClick));
    ui::AddedButton contact =
        Button(b, "ContactButton", Layout::Centre({600, 130}, {0, 110}), " ",
               BindRef(panel, &merge::SettingsGUI::onContactUsButtonClick), look::kButton, 54);
    panel->contactText = contact.label;
    // The bound method's name speaks of a leaderboard, but this is the action behind the "Rate us"
    // button.
    Button(b, "RateButton", Layout::Centre({600, 130}, {0, -50}), Tr("rate", "Rate us"),
           BindRef(panel, &merge::SettingsGUI::OnClickLeaderBoard), look::kButtonAlt, 54);
    // This app's own page in the store, named for what it opens.
    Button(b, "StorePageButton", Layout::Centre({600, 130}, {0, -210}),
           Tr("store_page", "Store page"), BindRef(panel, &merge::SettingsGUI::OpenGamePager),
           look::kPanelLight, 54);
    AddCaptionedIcon(b, "FacebookButton", {-110, -350}, "heart", Tr("social_page", "Our page"),
                     BindRef(panel, &merge::SettingsGUI::onFacebookButtonClick));
    AddCaptionedIcon(b, "InstagramButton", {110, -350}, "star", Tr("photo_page", "Photos"),
                     BindRef(panel, &merge::SettingsGUI::OnInstagramClick));
    panel->closeButton = IconButton(b, "CloseButton", Layout::At({1, 1}, {110, 110}, {-20, -20}),
                                    "close", BindRef(panel, &merge::SettingsGUI::CloseSettingGUI));
}

// Builds the store panel, which has clips of its own and is not part of Screens. The main menu
// opens it through Store's instance.
void BuildStore(Transform* canvas) {
    GameObject* root = ui::AddPanel(canvas, "Store", Layout::Centre({860, 900}), look::kPanel);
    auto* store = root->AddComponent<merge::Store>();
    store->clips = AddClips(root, "O1", kBelow, "O2", kBelow);
    Transform* t = root->transform();
    store->storeText =
        Label(t, "Title", Layout::At({0.5f, 1}, {760, 120}, {0, -40}), "", 80, look::kAccent);
    store->coinsImage = ui::AddImage(t, "CoinsImage", Layout::Centre({220, 220}, {0, 150}), "coin");
    Label(t, "Hint", Layout::Centre({760, 160}, {0, -60}),
          Tr("store_hint", "Finish games to earn coins."), 48, look::kTextDim);
    GameObject* invite = ui::AddElement(t, "Invite", Layout::At({0.5f, 0}, {620, 130}, {0, 70}));
    ui::AddedButton loginOrInvite =
        Button(invite->transform(), "LoginOrInvite", Layout::Stretch(), " ",
               BindRef(store, &merge::Store::LoginOrInvite), look::kButton, 48);
    // Hiding the holder takes the button inside it out of view as well. The store still gets the
    // holder and the label, so both references are set.
    store->invite = HiddenUntilItWorks(invite->transform())->gameObject();
    store->loginOrInvite = loginOrInvite.label;
    IconButton(t, "CloseButton", Layout::At({1, 1}, {110, 110}, {-20, -20}), "close",
               BindRef(store, &merge::Store::CloseStore));
}

// Creates the components that have no picture, each on an object of its own. Their links and ids
// come from the settings, with an empty string where a key is missing.
void BuildServices(Engine& engine, const AppSettings& settings) {
    engine.CreateObject("UIEvent")->AddComponent<merge::UIEvent>();
    auto* rank = engine.CreateObject("RankManager")->AddComponent<merge::RankManager>();
    rank->leaderboardIdToUse = settings.GetString("merge.leaderboardId", "");
    auto* rate = engine.CreateObject("RateManager")->AddComponent<merge::RateManager>();
    rate->androidAppStoreUrl = settings.GetString("links.store", "");
    rate->iOSAppStoreUrl = settings.GetString("links.storeWeb", "");
    auto* social =
        engine.CreateObject("SocialNetworksManager")->AddComponent<merge::SocialNetworksManager>();
    social->FacebookUrl = settings.GetString("links.facebook", "");
    social->TwitterUrl = settings.GetString("links.twitter", "");
    social->contactUsURL = settings.GetString("links.feedbackMail", "");
    device::AddDeviceObjects(engine);
}

// The board's camera and the interface keep the portrait design, the camera's view at the
// reference aspect, on screen whatever the window's shape, scaled alike so the panels stay over
// the board: a wide window shows its full height, a narrow one its full width.
void KeepPortraitOnScreen(GameObject* canvas) {
    // Needs a main camera to exist, so the board must be built before this is called. Without one
    // nothing is fitted and the canvas keeps its own scale.
    Camera* camera = Camera::main();
    if (camera == nullptr) return;
    const Vector2 reference = ui::Canvas::kReferenceResolution;
    // orthographicSize is half of the visible height. The width follows from the reference aspect:
    // a size of 9.6 with a 1080 by 1920 reference would give 10.8 by 19.2.
    const float height = 2 * camera->orthographicSize;
    ui::ScreenFit* fit = ui::ScreenFit::Attach(camera, canvas);
    fit->designSize = {height * reference.x / reference.y, height};
    fit->Update();  // fitted at once, before anything reads the camera
}

// The board comes first, because the sound switch, the fitting of the camera and the HUD all use
// what it creates. The screens come next and GUIManager last, when the controllers it needs exist.
void BuildMergeScene(Engine& engine) {
    const AppSettings& settings = engine.GetSystem<AppSettings>();

    World world = BuildWorld(engine, settings);
    // The master volume follows the stored sound switch from the start.
    if (merge::ScoreHandler* score = merge::ScoreHandler::instance.get()) {
        // The state has to be loaded before it is read. Only the exact text "off" mutes; any other
        // value gives full volume. Without a score handler the volume is left as it is.
        score->LoadVoiceState();
        AudioListener::SetVolume(score->voiceState == "off" ? 0.0f : 1.0f);
    }

    GameObject* canvas = ui::CreateCanvas(engine, "Canvas");
    // Runs before the screens are added, so they are built on a canvas that already has its fitted
    // scale.
    KeepPortraitOnScreen(canvas);
    Transform* c = canvas->transform();
    Screens screens;
    BuildHud(c, world, screens);
    BuildMainMenu(c, settings, screens);
    BuildResult(c, settings, screens);
    BuildGameOver(c);
    BuildMask(c, screens);
    BuildCoinsPanel(c, settings);
    BuildTutorial(c, screens);
    BuildPause(c);
    BuildSettings(c, settings, screens);
    BuildStore(c);
    BuildServices(engine, settings);

    // Created after the builders have filled Screens. The six references are set once AddComponent
    // has returned, so code that runs during the adding cannot use them yet.
    auto* gui = engine.CreateObject("GUIManager")->AddComponent<merge::GUIManager>();
    gui->mainMenuGUI = screens.menu;
    gui->inGameGUI = screens.hud;
    gui->tutorialGUI = screens.tutorial;
    gui->shareGUI = screens.result;
    gui->maskGUI = screens.mask;
    gui->settingGUI = screens.settings;
}

}  // namespace

// The engine knows this scene as "Game", and a load by name has to use that spelling.
void RegisterMergeScene(Engine& engine) {
    engine.RegisterScene("Game", 3, BuildMergeScene);
}

}  // namespace pf
