#include "merge/board/board_scene.h"

#include <string>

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
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace pf::merge {
namespace {

Ref<AudioSource> Sound(GameObject* host, const char* name, const char* clip) {
    GameObject* object = Engine::current().CreateObject(name, host->transform());
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
}

GameObject* Point(Engine& engine, const char* name, Transform* parent, Vector3 position) {
    GameObject* object = engine.CreateObject(name, parent);
    object->transform()->SetPosition(position);
    return object;
}

}  // namespace

BoardObjects BuildBoard(Engine& engine, const BoardLayout& layout) {
    RegisterMergeLook(engine);
    RegisterMergeTemplates(engine);
    if (Camera::main() == nullptr) CreateMainCamera(engine, 5, look::kBackground);
    engine.CreateObject("CameraManager")->AddComponent<CameraManager>();

    GameObject* soundsObject = engine.CreateObject("SoundsManager");
    auto* sounds = soundsObject->AddComponent<SoundsManager>();
    sounds->gamestart = Sound(soundsObject, "gamestart", "button");
    sounds->gameover = Sound(soundsObject, "gameover", "gameover");
    sounds->born = Sound(soundsObject, "born", "drop");
    sounds->wrongDrop = Sound(soundsObject, "wrongDrop", "error");
    sounds->rotataion = Sound(soundsObject, "rotataion", "swipe");
    sounds->merge = Sound(soundsObject, "merge", "merge");
    sounds->mSpawn = Sound(soundsObject, "mSpawn", "merge_big");
    sounds->explosion = Sound(soundsObject, "explosion", "explode");
    sounds->hammer = Sound(soundsObject, "hammer", "pop");
    sounds->delete_ = Sound(soundsObject, "delete", "undo");
    sounds->UIButton = Sound(soundsObject, "UIButton", "click");

    // The board: its backdrop, the rows' index, the map and the builder with its template.
    GameObject* boardObject = engine.CreateObject("Board");
    const Vector3 centre = layout.firstTile + Vector3{1.8f, -1.8f, 0.5f};
    boardObject->transform()->SetPosition(centre);
    auto* backdrop = boardObject->AddComponent<SpriteRenderer>();
    backdrop->sprite = sprites::kBoard;
    backdrop->size = {4.8f, 4.8f};
    backdrop->sortingOrder = 0;
    GameObject* rowsObject = engine.CreateObject("GridRowsContainer", boardObject->transform());
    auto* rows = rowsObject->AddComponent<GridRowsContainer>();
    auto* map = boardObject->AddComponent<GridMap>();
    (void)map;
    auto* gridSpawner = boardObject->AddComponent<GridSpawner>();
    GameObject* tileObject = engine.CreateObject("Tile");
    tileObject->transform()->SetPosition(layout.firstTile);
    auto* tileSprite = tileObject->AddComponent<SpriteRenderer>();
    tileSprite->sprite = sprites::kTile;
    tileSprite->size = {0.86f, 0.86f};
    tileSprite->sortingOrder = 1;
    tileObject->AddComponent<BoxCollider2D>()->size = {0.86f, 0.86f};
    auto* firstTile = tileObject->AddComponent<GridTile>();

    GameObject* rangeObject = engine.CreateObject("DicePointHandler");
    rangeObject->SetActive(false);
    rangeObject->AddComponent<DicePointHandler>()->debugmode = layout.debugmode;
    rangeObject->SetActive(true);

    GameObject* scoreObject = engine.CreateObject("ScoreHandler");
    scoreObject->AddComponent<ScoreHandler>();

    // The bomb: its button with the icon (child 0) and the count (child 1) the hammer hides.
    GameObject* skillObject = Point(engine, "Skill", nullptr, layout.skillHome);
    auto* skillSprite = skillObject->AddComponent<SpriteRenderer>();
    skillSprite->sprite = sprites::kSkillButton;
    skillSprite->size = {1.1f, 1.1f};
    skillSprite->sortingOrder = 2;
    Point(engine, "Icon", skillObject->transform(), layout.skillHome);
    Point(engine, "Count", skillObject->transform(), layout.skillHome + Vector3{0.4f, 0.4f, 0});
    auto* bomb = skillObject->AddComponent<ExplodeSkill>();
    bomb->explosion = templates::kExplosion;
    bomb->color1 = look::kHiddenTint;
    bomb->color2 = look::kShownTint;
    GameObject* bombMask = engine.CreateObject("BombMask", skillObject->transform());
    bombMask->SetActive(false);
    bomb->maskLayer = bombMask;

    GameObject* mergerObject = engine.CreateObject("Merger");
    auto* merger = mergerObject->AddComponent<Merger>();
    merger->particle = templates::kParticle;
    merger->skillPosition = skillObject->transform();
    merger->path = {
        Point(engine, "Path0", mergerObject->transform(), centre)->transform(),
        Point(engine, "Path1", mergerObject->transform(), layout.bombIconTarget)->transform()};

    // The player's piece and its spawner with the three dice spots and the turn icon.
    GameObject* pieceObject = Point(engine, "DiceCompound", nullptr, layout.pieceHome);
    auto* piece = pieceObject->AddComponent<DiceCompound>();
    GameObject* spawnerObject = engine.CreateObject("DiceCompoundSpawner");
    auto* spawner = spawnerObject->AddComponent<DiceCompoundSpawner>();
    const float half = 0.45f;
    spawner->leftDiceSpot = Point(engine, "LeftSpot", spawnerObject->transform(),
                                  layout.pieceHome - Vector3{half, 0, 0})
                                ->transform();
    spawner->rightDiceSpot = Point(engine, "RightSpot", spawnerObject->transform(),
                                   layout.pieceHome + Vector3{half, 0, 0})
                                 ->transform();
    spawner->centerDiceSpot =
        Point(engine, "CenterSpot", spawnerObject->transform(), layout.pieceHome)->transform();
    spawner->compound = pieceObject->transform();
    spawner->dice = templates::kDice;
    GameObject* switchObject =
        Point(engine, "RotatingSwitch", nullptr, layout.pieceHome + Vector3{0, -0.75f, 0});
    auto* switchSprite = switchObject->AddComponent<SpriteRenderer>();
    switchSprite->sprite = sprites::kSwitch;
    switchSprite->size = {0.45f, 0.45f};
    switchSprite->SetColor(look::kTextDim);
    switchObject->AddComponent<SwitchRotationEffect>();
    spawner->rotatingSwitch = switchObject;

    // Built inactive so its settings are in place before it wakes.
    GameObject* gameObject = engine.CreateObject("GameManager");
    gameObject->SetActive(false);
    auto* game = gameObject->AddComponent<GameManager>();
    game->gridSpawner = gridSpawner;
    game->gridRowsContainer = rows;
    game->firstGridTile = firstTile;
    game->skill = skillObject;
    gameObject->SetActive(true);

    return BoardObjects{game, piece, bomb, merger, skillObject};
}

}  // namespace pf::merge
