/*
 * Gives a die its value and picture and carries out the hammer's strike. On Start a value is drawn
 * that differs from the last one drawn, its graphic is spawned as a child, and the die grows from
 * nothing to full size; SetDiceValue later swaps value and graphic together. Each die also polls
 * for a press while the hammer is armed, and the first one to see it strikes the tile under the
 * pointer and leaves hammer mode through resetState. The last drawn value and the hammer flag live
 * outside the die and are shared by the whole board.
 */
#include "merge/board/dice.h"

#include "merge/board/camera_manager.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/explode_skill.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_tile.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/in_game_gui.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"

namespace pf::merge {

// Entry 0 belongs to value 1, so value 3 answers "q2" with scale 0.55. Callers must test the name
// for null before using it as a string.
DiceGraphic GraphicForValue(int value) {
    static constexpr DiceGraphic kGraphics[] = {{"q0", 0.54f}, {"q1", 0.55f}, {"q2", 0.55f},
                                                {"q3", 0.5f},  {"q4", 0.53f}, {"q5", 0.5f},
                                                {"q6", 0.48f}};
    if (value < 1 || value > 7) return {nullptr, 1.0f};
    return kGraphics[value - 1];
}

// The value comes first so that the graphic is attached and placed while the die still has its
// full scale; the animation then shrinks the die to zero and the graphic grows with it.
void Dice::Start() {
    SetRandomDiceValue();
    StartCoroutine(spawnAnimation());
}

// Draws from the minimum up to and including the ceiling; the upper bound of Range is exclusive,
// hence the + 1. The highest value is made rarer by a second draw that leaves the ceiling out,
// which starts to matter once the ceiling has risen to the maximum.
int Dice::GetRandomDiceValue() {
    DicePointHandler* range = DicePointHandler::instance.get();
    const int minimum = range != nullptr ? range->minumDiceScore : 1;
    const int ceiling = range != nullptr ? range->DiceScore : 2;
    const int maximum = range != nullptr ? range->MaximumDiceScore : 7;
    const int v = Random::Range(minimum, ceiling + 1);
    if (v == maximum) {
        GameManager* game = GameManager::instance.get();
        int p = game != nullptr ? game->spiderProbability : 80;
        // A probability of 0 counts as 80, so zero does not switch the second draw off.
        if (p == 0) p = 80;
        const int r = Random::Range(0, 101);
        // r runs from 0 to 100, so with p = 80 a drawn 7 is replaced in 81 of 101 cases by a value
        // between the minimum and 6.
        if (static_cast<float>(p) >= static_cast<float>(r)) {
            return Random::Range(minimum, ceiling);
        }
    }
    return v;
}

// The last value is kept in DicePointHandler, so the no-repeat rule holds from die to die, also
// within a pair: in the range 1..2 the values alternate. Without a handler last is 0, below the
// default minimum of 1, so nothing is redrawn.
void Dice::SetRandomDiceValue() {
    DicePointHandler* range = DicePointHandler::instance.get();
    const int last = range != nullptr ? range->tempLastDiceScore : 0;
    int value = GetRandomDiceValue();
    // A single-valued range cannot avoid a repeat; give up after a bounded number of draws.
    for (int tries = 0; value == last && tries < 1000; ++tries) value = GetRandomDiceValue();
    diceValue = value;
    if (range != nullptr) range->tempLastDiceScore = value;
    AssignFg();
}

// The full scale has to be read before it is set to zero, as it is the target. The speed is a
// distance in scale space per second: growing to (1, 1, 1) covers about 1.73, which takes roughly
// 0.29 s at speed 6.
Routine Dice::spawnAnimation() {
    const Vector3 target = transform()->localScale();
    transform()->SetLocalScale(Vector3::zero());
    while (true) {
        const Vector3 current = transform()->localScale();
        if ((target - current).sqrMagnitude() < 1e-10f) break;
        transform()->SetLocalScale(
            Vector3::MoveTowards(current, target, spawnAnimationSpeed * Time::deltaTime()));
        co_await NextFrame{};
    }
}

void Dice::AssignFg() {
    const DiceGraphic graphic = GraphicForValue(diceValue);
    if (graphic.name != nullptr) SpawnFg(graphic.name);
}

void Dice::SpawnFg(const std::string& fgName) {
    GameObject* item = Instantiate(fgName, transform());
    if (item == nullptr) return;
    item->transform()->SetPosition(transform()->position() - Vector3{0, 0.25f, 0});
    item->transform()->SetEulerAngles(Vector3::zero());
    diceItem = item;
    float scale = 1.0f;
    // The scale is looked up by name, and an unknown name keeps 1. The loop must stay within 1..7,
    // where the names are not null.
    for (int v = 1; v <= 7; ++v) {
        if (fgName == GraphicForValue(v).name) scale = GraphicForValue(v).scale;
    }
    item->transform()->SetLocalScale({scale, scale, scale});
    if (auto* figure = item->GetComponent<SkeletonAnimation>()) {
        figure->AnimationState().SetAnimation(0, "HC", false);
    }
}

void Dice::DestroyPreviousGraphic() {
    if (GameObject* item = diceItem.get()) {
        // Destroy is not immediate, so the old graphic is hidden at once; otherwise it would still
        // show beside its replacement.
        item->SetActive(false);
        Destroy(item);
    }
    diceItem.reset();
}

// One above the maximum (8 when the maximum is 7) takes the bomb path: the graphic goes, but
// diceValue keeps its old number and no new graphic appears. For other values the old graphic has
// to be removed before AssignFg, which merely adds one.
void Dice::SetDiceValue(int newvalue) {
    DicePointHandler* range = DicePointHandler::instance.get();
    const int maximum = range != nullptr ? range->MaximumDiceScore : 7;
    if (newvalue == maximum + 1) {
        StartCoroutine(BombSpawn(newvalue));
        return;
    }
    if (newvalue == maximum) SoundsManager::Play(&SoundsManager::mSpawn);
    diceValue = newvalue;
    isEnlarging = true;
    DestroyPreviousGraphic();
    AssignFg();
    StartCoroutine(IncreaseGraphicEffect());
}

Routine Dice::IncreaseGraphicEffect() {
    isEnlarging = false;
    co_return;
}

Routine Dice::BombSpawn(int /*ColorValue*/) {
    DestroyPreviousGraphic();
    co_await NextFrame{};
}

void Dice::SetSortingOrder(int order) {
    if (SpriteRenderer* s = sprite.get()) s->sortingOrder = order;
    if (GameObject* item = diceItem.get()) {
        if (auto* mesh = item->GetComponent<MeshRenderer>()) mesh->sortingOrder = order;
        // The graphic's pictures are drawn in the mesh's order.
        for (SpriteRenderer* s : item->GetComponentsInChildren<SpriteRenderer>()) {
            s->sortingOrder = order;
        }
    }
}

// All dice see the same press, but RayCast ends by clearing useHammer, so the dice updated later
// in that frame return here and one press strikes and charges once.
void Dice::Update() {
    InGameGUI* hud = InGameGUI::instance.get();
    if (hud == nullptr || !hud->useHammer || hud->allDice.empty()) return;
    if (!Input::GetMouseButtonDown(0)) return;
    RayCast(Input::mousePosition());
}

void Dice::RayCast(Vector3 clickPosition) {
    // Every die of the board asks on the hammer's press: the kept camera, not a scene walk each.
    Camera* camera = CameraManager::MainCamera();
    BoxCollider2D* hit = nullptr;
    if (camera != nullptr) {
        const Vector3 world = camera->ScreenToWorldPoint(clickPosition);
        // A ray of zero length tests the single point under the pointer.
        hit = Physics2D::Raycast(Vector2{world.x, world.y}, Vector2::zero()).collider;
    }
    GridTile* tile = hit != nullptr ? hit->gameObject()->GetComponent<GridTile>() : nullptr;
    if (tile == nullptr) {
        Log::Error("点击区域错误");
    } else if (tile->placedDice) {
        if (GameObject* effect = Instantiate("effe")) {
            effect->transform()->SetPosition(tile->transform()->position());
            const Vector3 s = effect->transform()->localScale();
            effect->transform()->SetLocalScale({s.x * 3, s.y * 3, 0});
            Destroy(effect, 1.0f);
        }
        tile->Reset();
        SoundsManager::Play(&SoundsManager::hammer);
        if (GameManager* game = GameManager::instance.get()) {
            if (ScoreHandler* score = ScoreHandler::instance.get()) {
                // The current price is charged before it is raised: at a price of 100 and a step
                // of 50 this strike costs 100 and the next 150.
                score->removeSpecialPoints(game->HammerPrice);
            }
            game->HammerPrice += game->trashPriceAdd;
        }
        if (InGameGUI* hud = InGameGUI::instance.get()) hud->RefreshCoins();
    }
    // Reached on a miss or an empty tile as well, so a press uses up hammer mode even when nothing
    // was struck or charged.
    resetState();
}

namespace {

// The figure may be destroyed during the second of waiting, so it is held by Ref and looked up
// again afterwards.
Routine IdleLater(Ref<SkeletonAnimation> figure) {
    co_await WaitForSeconds{1.0f};
    if (SkeletonAnimation* f = figure.get()) f->AnimationState().SetAnimation(0, "idle", true);
}

}  // namespace

// Brings back the display, clears the pause that keeps the piece and the bomb from reacting, and
// disarms the hammer.
void Dice::resetState() {
    if (ExplodeSkill* bomb = ExplodeSkill::instance.get()) bomb->hideAllUI(false);
    InGameGUI* hud = InGameGUI::instance.get();
    GameManager* game = GameManager::instance.get();
    if (hud != nullptr) hud->CloseUIMask();
    if (game != nullptr && hud != nullptr) {
        if (game->skillCount > 0) {
            if (GameObject* skill = GameObject::Find("Skill")) {
                // Child 1 exists only if there are at least two children.
                if (skill->transform()->childCount() > 1) {
                    skill->transform()->GetChild(1)->gameObject()->SetActive(true);
                }
            }
        } else {
            hud->RefreshSkillCount();
        }
    }
    if (game != nullptr) game->gamePaused = false;
    if (hud != nullptr) hud->useHammer = false;
    playIdelAni();
    if (GameObject* shovel = GameObject::Find("Shovel")) {
        if (auto* figure = shovel->GetComponent<SkeletonAnimation>()) {
            figure->AnimationState().SetAnimation(0, "product2", false);
            figure->StartCoroutine(IdleLater(figure));
        }
    }
}

// Puts the dice back to drawing order 1 and restarts their idle animation.
void Dice::playIdelAni() {
    InGameGUI* hud = InGameGUI::instance.get();
    if (hud == nullptr) return;
    for (const Ref<GameObject>& ref : hud->allDice) {
        GameObject* go = ref.get();
        // The list can name dice that have since been destroyed.
        if (go == nullptr) continue;
        if (Dice* dice = go->GetComponent<Dice>()) {
            dice->SetSortingOrder(1);
            if (GameObject* item = dice->diceItem.get()) {
                if (auto* figure = item->GetComponent<SkeletonAnimation>()) {
                    // Parts moved by the interrupted animation would otherwise keep that pose
                    // wherever the idle animation does not key them.
                    figure->Skeleton().SetToSetupPose();
                    figure->AnimationState().SetAnimation(0, "idle", false);
                }
            }
        }
    }
}

}  // namespace pf::merge
