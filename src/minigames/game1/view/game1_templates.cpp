/*
 * Builds the views of mini-game 1 in code and ties them to the hub's finish dialog and to the
 * advertising manager. RegisterGame1Templates registers one fill function for each template: the
 * cell, the board and the result dialog. A fill first adds the view's component to the root, then
 * creates the parts under it and stores in the component's fields those that change later. The
 * hooks set at the end hold no pointer to a board; they look up Game1Manager::instance when they
 * are called, so they may outlive any one board.
 */
#include "minigames/game1/view/game1_templates.h"

#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_popups.h"
#include "hub/state/constant.h"
#include "hubscene/dialogs/dialog_parts.h"
#include "hubscene/dialogs/finish.h"
#include "hubscene/hub_look.h"
#include "minigames/game1/view/g1_block.h"
#include "minigames/game1/view/g1_result.h"
#include "minigames/game1/view/game1_look.h"
#include "minigames/game1/view/game1_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/sprite_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::game1 {
namespace {

using ui::Layout;

// The cell size counts in the board's own units, which kBoardScale enlarges: the 600 side covers
// 840 units of the root, and a 112 cell covers 156.8.
constexpr float kCellSize = 112;
constexpr float kBoardSide = 600;
constexpr float kBoardScale = 1.4f;
constexpr Vector2 kBoardAt{0, 150};
// Between the board and the lives: the guide's tip, then the chain counter.
constexpr Vector2 kUnderBoard{0, -318};
// The cell the guide's first move goes to.
constexpr int kGuideCell = 12;

// Wraps a method of a component as a button callback. It keeps a Ref and asks it again at each
// click, so a click that comes after the component is gone does nothing.
template <class T>
std::function<void()> Call(T* component, void (T::*method)()) {
    return [self = Ref<T>(component), method] {
        if (T* live = self.get()) (live->*method)();
    };
}

void FillCell(GameObject& root) {
    auto* block = root.AddComponent<G1Block>();
    auto* tile = root.AddComponent<ui::Image>();
    tile->sprite = "rounded_rect";
    // Stretched whole: the board's scale would open seams between the slices of a sliced tile.
    tile->type = ui::Image::Type::Simple;
    block->m_img_bg = tile;
    block->m_txt_number =
        ui::AddLabel(root.transform(), "txt_number", Layout::Stretch(), "1", 60, Color::White());
}

// The score and best score over the board, the chain counter and the new-highest banner.
void AddHeader(GameObject& root, Game1Manager& game) {
    Transform* at = root.transform();
    ads::AddLocalizedLabel(at, "lb_score", Layout::At({0.5f, 1}, {260, 60}, {-60, -20}),
                           look::kScoreKey, 40, look::kScore);
    game.m_txt_score = ui::AddLabel(at, "txt_score", Layout::At({0.5f, 1}, {260, 80}, {-60, -80}),
                                    "0", 64, look::kScore);
    ads::AddLocalizedLabel(at, "lb_best", Layout::At({0.5f, 1}, {260, 60}, {260, -20}),
                           look::kBestKey, 40, look::kScore);
    game.m_txt_maxScore = ui::AddLabel(
        at, "txt_maxScore", Layout::At({0.5f, 1}, {260, 80}, {260, -80}), "0", 64, look::kScore);
    // Shares its place with the guide's tip, so the two would overlap if both were shown. It
    // starts hidden, while the tip starts visible.
    ui::Text* chain = ui::AddLabel(at, "txt_double", Layout::Centre({600, 90}, kUnderBoard), "", 60,
                                   hub::look::kGold);
    chain->gameObject()->SetActive(false);
    game.m_txt_double = chain;
}

void AddBoard(GameObject& root, Game1Manager& game) {
    GameObject* board = ui::AddPanel(root.transform(), "m_board",
                                     Layout::Centre({kBoardSide, kBoardSide}, kBoardAt),
                                     look::kBoard, "rounded_rect");
    // The scale also applies to the children, so the slots, the heart and the finger are laid out
    // in unscaled board units, the same ones CellPosition returns.
    board->transform()->SetLocalScale({kBoardScale, kBoardScale, 1});
    game.m_board = board;
    Transform* at = board->transform();
    for (int slot = 0; slot < Game1DataLoader::LIFE_SLOTS; ++slot) {
        // Slots run to the right in steps of 120 from -240, so slot 2 sits at x 0, with 12 units
        // between circles. At y -420 their top edge is at -366, or about -362 in the root's units.
        // The board's lower edge is at -270 there, which leaves the gap that kUnderBoard (-318) is
        // centred in.
        const Vector2 position{static_cast<float>(slot) * 120 - 240, -420};
        GameObject* shown =
            ui::AddPanel(at, "slot" + std::to_string(slot), Layout::Centre({108, 108}, position),
                         look::kSlot, "circle");
        game.m_lifeSlots[static_cast<size_t>(slot)] = shown;
    }
    ui::Image* heart = ui::AddImage(at, "m_heart", Layout::Centre({56, 56}), "heart", look::kHeart);
    // The heart must not catch the taps meant for the cells it passes over.
    heart->raycastTarget = false;
    heart->gameObject()->SetActive(false);
    game.m_heart = heart->gameObject();

    // The guide: the guide move's cell ringed and pointed at, and a tip under the board.
    GameObject* finger = ui::AddElement(
        at, "m_finger", Layout::Centre({128, 128}, Game1Manager::CellPosition(kGuideCell)));
    // The ring is as large as the finger, 128 against a cell of 112, so it stands out 8 units on
    // each side. Neither picture takes raycasts, because the player has to tap the very cell they
    // cover.
    ui::AddImage(finger->transform(), "img_ring", Layout::Stretch(), "rounded_outline",
                 hub::look::kGold)
        ->raycastTarget = false;
    ui::AddImage(finger->transform(), "img_arrow", Layout::Centre({60, 60}, {0, 80}), "arrow_down",
                 hub::look::kGold)
        ->raycastTarget = false;
    game.m_finger = finger;
    // One round lasts 0.8 seconds and ends at scale 1, where the next begins, so the endless loop
    // (-1) pulses without a jump. Scaling the parent moves ring and arrow together.
    DOTween::Sequence()
        .Append(DOScale(Ref<Transform>(finger->transform()), 1.08f, 0.4f))
        .Append(DOScale(Ref<Transform>(finger->transform()), 1.0f, 0.4f))
        .SetLoops(-1);
    ui::Text* tip = ads::AddLocalizedLabel(root.transform(), "m_guideTip",
                                           Layout::Centre({900, 80}, kUnderBoard),
                                           look::kGuideTipKey, 44, look::kScore);
    game.m_guideTip = tip->gameObject();

    // A child of the root and not of the board, so it is centred on the board but keeps its size
    // of 360 by 200 instead of growing by 1.4.
    GameObject* banner =
        ui::AddPanel(root.transform(), "m_newMax", Layout::Centre({360, 200}, kBoardAt),
                     hub::look::kGold, "rounded_rect");
    game.m_txt_newMax =
        ui::AddLabel(banner->transform(), "txt_number", Layout::Stretch(), "", 110, Color::White());
    banner->GetComponent<ui::Image>()->raycastTarget = false;
    banner->SetActive(false);
    game.m_newMax = banner;
}

// The three props, each with its picture and its price (the first is a video).
void AddProps(GameObject& root, Game1Manager& game) {
    GameObject* row =
        ui::AddElement(root.transform(), "m_propPanel", Layout::Centre({900, 170}, {0, -650}));
    game.m_propPanel = row;
    for (int type = 1; type <= Game1Manager::kPropCount; ++type) {
        // Each button's callback copies its own `type` and a Ref to the manager, so it neither
        // depends on the loop variable nor reaches a manager that is gone.
        const Ref<Game1Manager> self(&game);
        // Prop types count from 1 while the arrays count from 0, hence the `type - 1` below. The
        // buttons sit at x -280, 0 and 280, which leaves 60 units between them.
        ui::Button* button = ui::AddButton(
            row->transform(), "btn_prop" + std::to_string(type),
            Layout::Centre({220, 160}, {static_cast<float>(type - 2) * 280, 0}), "",
            [self, type] {
                if (Game1Manager* live = self.get()) live->OnClickProp(type);
            },
            look::kProp);
        Transform* at = button->gameObject()->transform();
        ui::AddImage(at, "img_item", Layout::Centre({90, 90}, {-40, 0}),
                     "img_pros/item" + std::to_string(type))
            ->raycastTarget = false;
        // The configured price picks the picture, not the prop's number: 0 shows the film,
        // anything else the price itself. The table needs an entry for each of the kPropCount
        // props.
        const int price = hub::Constant::COMMON_CONFIG_PROP[static_cast<size_t>(type - 1)];
        if (price == 0) {
            ui::AddImage(at, "img_video", Layout::Centre({56, 56}, {55, 0}), "film")
                ->raycastTarget = false;
        } else {
            ui::AddLabel(at, "txt_price", Layout::Centre({100, 60}, {55, 0}), std::to_string(price),
                         38, Color::White())
                ->raycastTarget = false;
        }
        game.m_props[static_cast<size_t>(type - 1)] = button->gameObject();
    }
}

// The manager has to exist before the three helpers run, since they write the parts they create
// into its fields.
void FillGame(GameObject& root) {
    auto* game = root.AddComponent<Game1Manager>();
    AddHeader(root, *game);
    AddBoard(root, *game);
    AddProps(root, *game);
}

void FillResult(GameObject& root) {
    // The component goes on the root and not on the card, because the fillResult hook looks for it
    // on the result object itself.
    auto* result = root.AddComponent<G1Result>();
    GameObject* card = hub::AddDialogCard(root, {820, 900}, look::kGameOverKey);
    Transform* at = card->transform();
    ads::AddLocalizedLabel(at, "lb_score", Layout::Centre({700, 70}, {0, 220}), look::kScoreKey, 46,
                           hub::look::kBody);
    result->m_txt_score = ui::AddLabel(at, "txt_score", Layout::Centre({700, 110}, {0, 130}), "0",
                                       90, hub::look::kTitle);
    ads::AddLocalizedLabel(at, "lb_best", Layout::Centre({700, 70}, {0, 30}), look::kBestKey, 46,
                           hub::look::kBody);
    result->m_txt_best = ui::AddLabel(at, "txt_best", Layout::Centre({700, 90}, {0, -50}), "0", 70,
                                      hub::look::kTitle);
    hub::AddDialogButton(at, "btn_again", Layout::Centre({520, 130}, {0, -200}), look::kAgainKey,
                         hub::look::kGreen, Call(result, &G1Result::OnClickAgain));
    // At y -350 and 130 high, this button ends at -415, 35 units above the lower edge of the 900
    // high card, and 20 units below the button above it.
    hub::AddDialogButton(at, "btn_home", Layout::Centre({520, 130}, {0, -350}), look::kHomeKey,
                         hub::look::kBlue, Call(result, &G1Result::OnClickHome));
}

}  // namespace

// Defines the sprites before registering the templates that name them. The three hooks are static,
// so a second call replaces them instead of adding to them.
void RegisterGame1Templates(Engine& engine) {
    look::DefineGame1Sprites(engine.GetSystem<SpriteRegistry>());
    ui::RegisterPanelTemplate(engine, Game1Manager::kBlockTemplate, FillCell,
                              Layout::Centre({kCellSize, kCellSize}));
    ui::RegisterPanelTemplate(engine, Game1Manager::kTemplate, FillGame);
    ui::RegisterPanelTemplate(engine, G1Result::kTemplate, FillResult);

    hub::Finish::fillLife = [] {
        if (Game1Manager* game = Game1Manager::instance.get()) {
            game->OnFillLife();
        } else {
            Log::Warning("Game 1: new lives with no board to give them to");
        }
    };
    hub::Finish::fillResult = [](GameObject& result, int gameId, int score, int best) {
        // The hook is handed the game's id along with the result, so results of other mini-games
        // are left alone.
        if (gameId != Game1DataLoader::GAME_ID) return;
        if (auto* shown = result.GetComponent<G1Result>()) shown->Show(score, best);
    };
    // The pending reward type is cleared before the game is told, and also when no board is open,
    // so it does not stay set after this action. Without a board the reward is only logged.
    ads::AdManager::rewardActions[ads::AdManager::kRewardMiniGame1] = [] {
        if (ads::AdManager* manager = ads::AdManager::Instance()) {
            manager->rewardtype = ads::AdManager::kRewardNone;
        }
        if (Game1Manager* game = Game1Manager::instance.get()) {
            game->OnPropVideoRewarded();
        } else {
            Log::Warning("Game 1: a prop's video paid with no board open");
        }
    };
}

}  // namespace pf::game1
