/*
 * Runs the bomb, a draggable skill that clears a whole row of tiles. While it is dragged,
 * DragCompound dims the display, AttentionAllRow picks the row under the bomb into AllRowTile, and
 * PromoteAllRowLayer draws that row above the rest. On release Update either blows up the
 * collected row through ReleaseSkill or sends the bomb home through ResetCompoundPosition. Both
 * ways out have to undo the drag's changes to the mask, drawing orders, tile scales and hammer
 * display, and to clear canRelease and AllRowTile.
 */
#include "merge/board/explode_skill.h"

#include "merge/board/camera_manager.h"
#include "merge/board/dice.h"
#include "merge/board/find_nearest_tile.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_map.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/in_game_gui.h"
#include "merge/screens/mask_layer_controller.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

void SetTileOrder(GridTile* tile, int order) {
    if (auto* sprite = tile->gameObject()->GetComponent<SpriteRenderer>())
        sprite->sortingOrder = order;
}

template <class T>
void Show(const Ref<T>& element, bool shown) {
    if (T* e = element.get()) e->gameObject()->SetActive(shown);
}

template <class T>
void Fade(const Ref<T>& element, float alpha, float seconds) {
    if (T* e = element.get()) DOFade(e, alpha, seconds);
}

void Tint(const Ref<SkeletonAnimation>& figure, Color color, float seconds) {
    if (SkeletonAnimation* f = figure.get()) DOColor(f, color, seconds);
}

}  // namespace

// World units with the edges excluded: (2.9, 0) is inside, (3, 0) is not.
bool InsideBombArea(Vector3 world) {
    return world.x > -3 && world.x < 3 && world.y > -2 && world.y < 4;
}

void ExplodeSkill::Awake() {
    instance = this;
    if (Camera* camera = Camera::main()) {
        // Home is stored as a screen point with depth, as for the piece, and turned back into
        // world space when needed.
        skillButtonStartPosition = camera->WorldToScreenPoint(transform()->position());
    }
}

void ExplodeSkill::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ExplodeSkill::Start() {
    // A percentage of 10 on a screen 1920 pixels high lifts the bomb by 192 pixels.
    dragUpperOffset = dragUpperOffsetPercentage * static_cast<float>(Screen::height()) / 100.0f;
    ShowTipIfUnseen();
}

// The button is shown exactly while a charge is held, so the arrow that points at it comes and
// goes with it: it must not stay behind once the charges are gone, in this game or the next.
void ExplodeSkill::OnEnable() {
    ShowTipIfUnseen();
}

void ExplodeSkill::OnDisable() {
    if (GameObject* t = tip.get()) t->SetActive(false);
}

// Only ever turns the arrow on; hiding it is left to OnDisable and to the first drag. The stored
// flag is loaded before it is tested.
void ExplodeSkill::ShowTipIfUnseen() {
    ScoreHandler* score = ScoreHandler::instance.get();
    if (score != nullptr) score->LoadFristUseExplodeSkil();
    GameManager* game = GameManager::instance.get();
    if (game != nullptr && game->skillCount > 0 && score != nullptr &&
        !ScoreHandler::IsSet(score->fristUseExplodeSkill)) {
        if (GameObject* t = tip.get()) t->SetActive(true);
    }
}

Vector3 ExplodeSkill::homeWorld() const {
    return CameraManager::ScreenToWorld(skillButtonStartPosition);
}

// Measures in the plane of the home with a radius of 1 world unit, so the pointer needs the home's
// depth first.
bool ExplodeSkill::NearHome(Vector3 screenPointer) const {
    const Vector3 pointer = CameraManager::ScreenToWorld(
        {screenPointer.x, screenPointer.y, skillButtonStartPosition.z});
    const Vector3 home = homeWorld();
    return Vector2::Distance({pointer.x, pointer.y}, {home.x, home.y}) <= 1.0f;
}

// A press near home arms the drag, holding it moves the bomb, and letting go resolves it. While
// canDragSkill is off, the press is still noted but neither dragging nor release is handled.
void ExplodeSkill::Update() {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || !CameraManager::CameraAtHome() || game->gamePaused) return;
    if (Input::GetMouseButtonDown(0)) {
        canDrag = !MaskLayerController::BlocksBoard() && NearHome(Input::mousePosition());
        grabStartingMousePosition = Input::mousePosition();
    }
    if (!canDrag || !game->canDragSkill) return;
    if (Input::GetMouseButton(0)) {
        // Nearness is asked only until the bomb has first moved; after that the pointer may be
        // anywhere.
        if (!NearHome(Input::mousePosition()) && !Moved) {
            Log::Error("dasasdada");
        } else if (game->skillCount >= 1) {
            // Switched on before DragCompound, which turns it off again when the bomb is outside
            // the area or the hint opens.
            if (GameObject* mask = maskLayer.get()) mask->SetActive(true);
            DragCompound();
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        canDrag = false;
        // Resolution may be sliding dice of the row; the bomb waits at home until it is over.
        Merger* merger = Merger::instance.get();
        const bool resolving = merger != nullptr && merger->resolving;
        // canRelease still holds the answer of the last dragged frame. It must be read before
        // ResetCompoundPosition, which clears it.
        if (canRelease && !resolving) {
            ReleaseSkill();
        } else {
            ResetCompoundPosition();
        }
    }
}

// Runs on each frame the bomb is held. The hammer's image, price and text are not covered by
// hideAllUI, so they are dimmed here and brought back separately by ReleaseSkill and
// RestoreAfterDrag.
void ExplodeSkill::DragCompound() {
    hideAllUI(true);
    Tint(hammerImage, color1, 0.1f);
    Fade(hammerImageCoins, 0.0f, 0.2f);
    Show(HammerText, false);
    ScoreHandler* score = ScoreHandler::instance.get();
    if (score != nullptr) score->LoadFristUseExplodeSkil();
    // On first use the hint page opens instead of the drag going on; without a GUIManager there is
    // no page, and the first use is saved directly.
    if (score != nullptr && !ScoreHandler::IsSet(score->fristUseExplodeSkill)) {
        if (GUIManager* gui = GUIManager::instance.get()) {
            gui->OpenMask();
            gui->ShowExplodeSkill();
        } else {
            score->SaveFristExplodeSkillState();
        }
        if (GameObject* t = tip.get()) t->SetActive(false);
        // The press that opens the hint ends here: the bomb stays home and the display comes
        // back, so the first drag explains the bomb instead of blowing up a row behind the page.
        canDrag = false;
        if (GameObject* mask = maskLayer.get()) mask->SetActive(false);
        ResetCompoundPosition();
        return;
    }
    if (Merger* merger = Merger::instance.get()) {
        if (GameObject* icon = merger->bombIcon.get()) {
            if (auto* figure = icon->GetComponent<SkeletonAnimation>()) {
                figure->AnimationState().SetAnimation(0, "click", false);
            }
        }
    }
    // The row is chosen from where the bomb was drawn last, before this frame's move, and by the
    // bomb itself, not the pointer below it. PromoteAllRowLayer needs the list that
    // AttentionAllRow has just built.
    AttentionAllRow();
    PromoteAllRowLayer();
    MoveLikeThePiece();
}

// Moves by the pointer's path since the press plus a growing lift, so an off-centre grab causes no
// jump.
void ExplodeSkill::MoveLikeThePiece() {
    Moved = true;
    const Vector3 pointer = Input::mousePosition();
    const Vector3 p{
        skillButtonStartPosition.x + (pointer.x - grabStartingMousePosition.x),
        skillButtonStartPosition.y + (pointer.y - grabStartingMousePosition.y) + dragOffset,
        skillButtonStartPosition.z};
    const Vector3 world = CameraManager::ScreenToWorld(p);
    if (Vector3::Distance(world, homeWorld()) > grabMinDistance) {
        // Once fully lifted, the bomb sits dragUpperOffset above the pointer. With home y 200,
        // press y 210 and offset 192 the target is 202; a pointer at 600 gives 200 + 390 + 202 =
        // 792.
        const float target =
            dragUpperOffset + (grabStartingMousePosition.y - skillButtonStartPosition.y);
        const float step = Time::deltaTime() * dragUpperOffset / dragAnimationTime;
        dragOffset = MoveTowards(dragOffset, target, step);
    }
    transform()->SetPosition(world);
}

// Rebuilds the list from nothing on each call, so it holds just the row now under the bomb and is
// empty outside the area.
void ExplodeSkill::AttentionAllRow() {
    AllRowTile.clear();
    const Vector3 position = transform()->position();
    GridTile* nearest = FindNearestTile::find(position).tile.get();
    GridMap* map = GridMap::instance.get();
    if (map == nullptr) return;
    if (!InsideBombArea(position) || nearest == nullptr) {
        // Outside the area letting go must not explode anything, and no row may stay enlarged.
        canRelease = false;
        for (const Ref<GridTile>& t : map->tiles) {
            if (t) t->transform()->SetLocalScale(Vector3::one());
        }
        if (GameObject* mask = maskLayer.get()) mask->SetActive(false);
        return;
    }
    canRelease = true;
    for (const Ref<GridTile>& ref : map->tiles) {
        GridTile* t = ref.get();
        if (t == nullptr) continue;
        // The whole row of the nearest tile is taken, empty tiles included.
        if (t->rowIndex == nearest->rowIndex) {
            AllRowTile.push_back(ref);
            t->transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
            SetTileOrder(t, 3);
        } else {
            // The whole die goes back under the dimming, its value graphic too: a row the bomb
            // passed over on its way would otherwise keep its faces lit.
            if (Dice* d = t->placedDice.get()) d->SetSortingOrder(1);
            t->transform()->SetLocalScale(Vector3::one());
            SetTileOrder(t, 1);
        }
    }
}

void ExplodeSkill::PromoteAllRowLayer() {
    for (const Ref<GridTile>& ref : AllRowTile) {
        GridTile* t = ref.get();
        if (t == nullptr) continue;
        SetTileOrder(t, 3);
        if (Dice* d = t->placedDice.get()) d->SetSortingOrder(3);
    }
}

// Goes over the whole map, not just AllRowTile, because rows passed earlier in the drag are no
// longer in that list.
void ExplodeSkill::ResetAllRowLayer() {
    GridMap* map = GridMap::instance.get();
    if (map == nullptr) return;
    for (const Ref<GridTile>& ref : map->tiles) {
        GridTile* t = ref.get();
        if (t == nullptr) continue;
        SetTileOrder(t, 1);
        if (Dice* d = t->placedDice.get()) d->SetSortingOrder(1);
    }
}

// Jumps home at once. The killed flight will not run its callback, so the drag state is cleared
// here.
void ExplodeSkill::ResetSkillPosition() {
    DOKill(transform());
    Moved = false;
    dragOffset = 0;
    transform()->SetPosition(homeWorld());
}

void ExplodeSkill::ReleaseSkill() {
    SoundsManager::Play(&SoundsManager::explosion);
    if (GameObject* mask = maskLayer.get()) mask->SetActive(false);
    // Has to precede the tile resets below, while the tiles still lead to their dice.
    ResetAllRowLayer();
    ResetSkillPosition();
    Tint(hammerImage, color2, 0.5f);
    Fade(hammerImageCoins, 1.0f, 1.0f);
    Show(HammerText, true);
    // Two passes: the first shows an explosion on tiles that hold a die, the second scores and
    // empties the row. Resetting in the first pass would mix the test for a die with its removal.
    for (const Ref<GridTile>& ref : AllRowTile) {
        GridTile* t = ref.get();
        if (t == nullptr || !t->placedDice) continue;
        if (GameObject* effect = Instantiate(explosion)) {
            effect->transform()->SetPosition(t->transform()->position());
            if (auto* figure = effect->GetComponent<SkeletonAnimation>()) {
                figure->AnimationState().SetAnimation(0, "explode", false);
            }
            Destroy(effect, 2.0f);
        }
    }
    ScoreHandler* score = ScoreHandler::instance.get();
    for (const Ref<GridTile>& ref : AllRowTile) {
        GridTile* t = ref.get();
        if (t == nullptr) continue;
        // The value is read before Reset. Each tile of the row is passed on, whether or not it
        // holds a die.
        if (score != nullptr) score->increaseScore(t->tileValue);
        t->Reset();
        t->transform()->SetLocalScale(Vector3::one());
    }
    // With the list empty and canRelease off, the same row cannot be blown up twice.
    AllRowTile.clear();
    canRelease = false;
    hideAllUI(false);
    // The charge is taken before the display is refreshed, and only here: a bomb sent home costs
    // nothing.
    if (GameManager* game = GameManager::instance.get()) game->skillCount -= 1;
    if (InGameGUI* hud = InGameGUI::instance.get()) hud->RefreshSkillCount();
}

// Undoes what a drag changed without scoring, emptying tiles or taking a charge. It also runs
// after a mere tap, so it must not assume that a row was lit.
void ExplodeSkill::RestoreAfterDrag() {
    if (GameObject* mask = maskLayer.get()) mask->SetActive(false);
    ResetAllRowLayer();
    if (GridMap* map = GridMap::instance.get()) {
        for (const Ref<GridTile>& t : map->tiles) {
            if (t) t->transform()->SetLocalScale(Vector3::one());
        }
    }
    AllRowTile.clear();
    canRelease = false;
    Tint(hammerImage, color2, 0.5f);
    Fade(hammerImageCoins, 1.0f, 1.0f);
    Show(HammerText, true);
    hideAllUI(false);
}

void ExplodeSkill::ResetCompoundPosition() {
    // Whatever sent the bomb home, the board and the display come back as they were before the
    // drag: the lit row, the dimming and the hammer's faded price would otherwise stay.
    RestoreAfterDrag();
    DOKill(transform());
    // The bomb may be destroyed during the flight, so the callback checks a Ref. Until arrival
    // Moved and dragOffset keep their values.
    Ref<ExplodeSkill> self = this;
    DOMove(transform(), homeWorld(), 40.0f)
        .SetEase(Ease::Linear)
        .SetSpeedBased()
        .OnComplete([self] {
            if (ExplodeSkill* bomb = self.get()) {
                bomb->Moved = false;
                bomb->dragOffset = 0;
            }
        });
}

// True hides the display for a drag, false brings it back; Dice::resetState also calls it with
// false after a hammer press. Hiding takes 0.2 s for the faded images, while the return is slower:
// 1 s for most of them and 2 s for the logo.
void ExplodeSkill::hideAllUI(bool state) {
    const float in = 0.2f;
    Fade(cup, state ? 0.0f : 1.0f, state ? in : 1.0f);
    Fade(coins, state ? 0.0f : 1.0f, state ? in : 1.0f);
    Fade(logo, state ? 0.0f : 1.0f, state ? in : 2.0f);
    Fade(trashImageCoins, state ? 0.0f : 1.0f, state ? in : 1.0f);
    // A button has no alpha of its own: its image fades.
    if (ui::Button* pause = pauseButton.get()) {
        Fade(Ref<ui::Image>(pause->gameObject()->GetComponent<ui::Image>()), state ? 0.0f : 1.0f,
             0.2f);
    }
    Tint(topBackground, state ? color1 : color2, state ? 0.1f : 0.5f);
    Tint(trashImage, state ? color1 : color2, state ? 0.1f : 0.5f);
    // Texts are switched on or off at once instead of fading. The loop takes pointers to the
    // fields, so the Refs are not copied.
    for (const Ref<ui::Text>* text :
         {&coinText, &cupText, &skillCountText, &scoreText, &trashText}) {
        Show(*text, !state);
    }
}

}  // namespace pf::merge
