/*
 * Creates the objects of the merge board and connects them by reference, taking places, sounds and
 * switches from a BoardDef. BuildBoard registers the look and templates first, then goes from the
 * camera through the board, merger, piece and bomb to the game manager, which is handed objects
 * made before it. The order matters: CameraManager reads the main camera's position when it wakes,
 * and references can point only at what exists. ShippedSounds gives the default sound table, each
 * row naming the SoundsManager field it fills.
 */
#include "merge/board/board_scene.h"

#include "merge/board/camera_manager.h"
#include "merge/board/dice_compound.h"
#include "merge/board/dice_compound_spawner.h"
#include "merge/board/dice_point_handler.h"
#include "merge/board/explode_skill.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_map.h"
#include "merge/board/grid_rows_container.h"
#include "merge/board/grid_spawner.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/board/switch_rotation_effect.h"
#include "merge/look/merge_look.h"
#include "merge/look/merge_templates.h"
#include "merge/look/scene_parts.h"
#include "merge/screens/ui_light_repeat.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace pf::merge {

// Built on the first call and then shared by reference. The object's name, the field and the clip
// are separate: the born field, for one, gets the clip named drop.
const std::vector<BoardSound>& ShippedSounds() {
    static const std::vector<BoardSound> kSounds = {
        {"gamestart", &SoundsManager::gamestart, "unlock"},
        {"gameover", &SoundsManager::gameover, "gameover"},
        {"born", &SoundsManager::born, "drop"},
        {"wrongDrop", &SoundsManager::wrongDrop, "error"},
        {"rotataion", &SoundsManager::rotataion, "swipe"},
        {"merge", &SoundsManager::merge, "merge"},
        {"mSpawn", &SoundsManager::mSpawn, "merge_big"},
        {"explosion", &SoundsManager::explosion, "explode"},
        {"hammer", &SoundsManager::hammer, "bomb"},
        {"delete", &SoundsManager::delete_, "slide"},
        {"UIButton", &SoundsManager::UIButton, "button"},
    };
    return kSounds;
}

BoardObjects BuildBoard(Engine& engine, const BoardDef& def) {
    const BoardLayout& layout = def.layout;
    // The default firstTile is worked out from a step of 0.9. Changing tileStep alone moves the
    // board: with a step of 1 its centre becomes (0.2, 0.8) instead of (0, 1).
    const float step = layout.tileStep;
    RegisterMergeLook(engine);
    RegisterMergeTemplates(engine);
    CreateMainCamera(engine, layout.cameraSize, look::kBackground, layout.cameraHome);
    engine.CreateObject("CameraManager")->AddComponent<CameraManager>();

    engine.CreateObject("ScoreHandler")->AddComponent<ScoreHandler>();

    GameObject* soundsObject = engine.CreateObject("SoundsManager");
    auto* sounds = soundsObject->AddComponent<SoundsManager>();
    for (const BoardSound& sound : def.sounds) {
        GameObject* child = engine.CreateObject(sound.name, soundsObject->transform());
        auto* source = child->AddComponent<AudioSource>();
        source->clip = sound.clip;
        // Writes through the row's member pointer; a field that no row names is left as
        // SoundsManager made it.
        sounds->*sound.source = source;
    }

    engine.CreateObject("DicePointHandler")
        ->AddComponent<DicePointHandler>(
            [&](DicePointHandler& range) { range.debugmode = def.debugmode; });

    // The board: its backdrop, the rows' index, the map and the builder with its template.
    const Vector3 centre = layout.firstTile + Vector3{2 * step, -2 * step, 0};
    // Set 0.2 behind the tiles, as the camera looks from z -10.
    GameObject* board = WorldObject(engine, "Board", centre + Vector3{0, 0, 0.2f});
    // Five tiles take 4.5 units, so 4.8 leaves a border of 0.15 on each side.
    AddSprite(board, sprites::kBoard, {5 * step + 0.3f, 5 * step + 0.3f}, 0);
    GameObject* rows = WorldObject(engine, "GridRowsContainer", Vector3::zero());
    auto* container = rows->AddComponent<GridRowsContainer>();
    engine.CreateObject("GridMap")->AddComponent<GridMap>();
    auto* gridSpawner = engine.CreateObject("GridSpawner")->AddComponent<GridSpawner>();
    GameObject* tileObject = WorldObject(engine, "GridTile", layout.firstTile);
    // The picture is 0.86 wide for a visible gap of 0.04 between tiles.
    AddSprite(tileObject, sprites::kTile, {step - 0.04f, step - 0.04f}, 1);
    // The collider keeps the full step, so neighbouring tiles meet without a dead strip between
    // them.
    tileObject->AddComponent<BoxCollider2D>()->size = {step, step};
    auto* firstTile = tileObject->AddComponent<GridTile>();

    // Merge resolution; the bomb icon's flight to the skill button is set with the button.
    GameObject* mergerObject = engine.CreateObject("Merger");
    auto* merger = mergerObject->AddComponent<Merger>();
    merger->particle = templates::kParticle;

    // The piece, its three spots and the turn icon. The piece is made before the game manager so
    // that it reads its home while the camera still looks at the board.
    const Vector3 home = layout.pieceHome;
    GameObject* spots = WorldObject(engine, "DiceSpots", home);
    // The side spots stand at x -0.45 and 0.45, one tile step apart, so a pair of dice has the
    // spacing of two neighbouring tiles.
    GameObject* left =
        WorldObject(engine, "LeftSpot", home + Vector3{-step / 2, 0, 0}, spots->transform());
    GameObject* right =
        WorldObject(engine, "RightSpot", home + Vector3{step / 2, 0, 0}, spots->transform());
    GameObject* middle = WorldObject(engine, "CenterSpot", home, spots->transform());
    GameObject* turn = WorldObject(engine, "RotatingSwitch", home + Vector3{0, 0, 0.1f});
    AddSprite(turn, sprites::kSwitch, {2.1f, 2.1f}, 0, Color::Hex(0xffffff, 0.8f));
    turn->AddComponent<SwitchRotationEffect>();
    GameObject* pieceObject = WorldObject(engine, "DiceCompound", home);
    auto* piece = pieceObject->AddComponent<DiceCompound>();
    auto* pieceSpawner =
        engine.CreateObject("DiceCompoundSpawner")->AddComponent<DiceCompoundSpawner>();
    pieceSpawner->leftDiceSpot = left->transform();
    pieceSpawner->rightDiceSpot = right->transform();
    pieceSpawner->centerDiceSpot = middle->transform();
    pieceSpawner->compound = pieceObject->transform();
    pieceSpawner->dice = templates::kDice;
    pieceSpawner->rotatingSwitch = turn;

    // The bomb on the skill button: child 1 is the glow the hammer hides, child 2 the point the
    // charge's icon flies to.
    const Vector3 skillHome = layout.skillHome;
    GameObject* skill = WorldObject(engine, "Skill", skillHome);
    // Base is made first and so is child 0, which gives the glow and the target their numbers 1
    // and 2; further children belong after them.
    AddSprite(WorldObject(engine, "Base", skillHome, skill->transform()), sprites::kSkillButton,
              {1.1f, 1.1f}, 1);
    GameObject* glow = WorldObject(engine, "Glow", skillHome, skill->transform());
    AddSprite(glow, "glow", {1.6f, 1.6f}, 0, Color::Hex(0xffc94a, 0.55f));
    auto* blink = glow->AddComponent<UILightRepeat>();
    blink->delayStart = 0.2f;
    blink->liveTime = 0.8f;
    blink->delayLoop = 0.4f;
    GameObject* target = WorldObject(engine, "IconTarget", skillHome, skill->transform());
    auto* bomb = skill->AddComponent<ExplodeSkill>();
    bomb->explosion = templates::kExplosion;
    bomb->color1 = look::kHiddenTint;
    bomb->color2 = look::kShownTint;
    merger->skillPosition = skill->transform();
    merger->path = {WorldObject(engine, "IconPathStart", centre)->transform(), target->transform()};

    // Dimming layers drawn in the world, between the tiles (order 1) and the dice or row that
    // are lifted above them (order 3).
    auto dimmer = [&](const char* name) {
        // At 40 by 40 the layer more than covers the 11 units of height that the camera shows, and
        // it starts hidden.
        GameObject* layer = WorldObject(engine, name, {0, 0, -0.5f});
        AddSprite(layer, "white", {40, 40}, 2, look::kMask);
        layer->SetActive(false);
        return layer;
    };
    bomb->maskLayer = dimmer("BombMask");
    GameObject* hammerMask = dimmer("HammerMask");

    auto* game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    game->gridSpawner = gridSpawner;
    game->gridRowsContainer = container;
    game->firstGridTile = firstTile;
    // The same step that sized the template tile and the backdrop, so that the spacing of the
    // tiles fits both.
    game->gridTileDistanceOffset = step;
    game->skill = skill;
    game->url = def.url;
    skill->SetActive(false);

    // Filled by position, so the order must follow the fields of BoardObjects. The hammer's layer
    // is connected to nothing here and reaches its user through this result.
    return BoardObjects{game, piece, bomb, merger, skill, hammerMask};
}

}  // namespace pf::merge
