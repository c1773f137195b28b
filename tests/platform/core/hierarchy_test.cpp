/*
 * Tests that moving objects between parents keeps the engine's root list, its lookups, scene
 * unloading and destruction in agreement with the tree. Most checks compare names from
 * engine.roots() with an expected order, and some also compare them with the Inspector's object
 * tree. Hook components run test code inside Update or OnDestroy, so that moves also happen in the
 * middle of a frame, an unload or a destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"

namespace pf {
namespace {

// Keeps the order of engine.roots(), so the comparisons check the position of each root as well as
// its presence.
std::vector<std::string> RootNames(const Engine& engine) {
    std::vector<std::string> names;
    for (const GameObject* root : engine.roots()) names.push_back(root->name);
    return names;
}

// Reads the same roots by way of the Inspector's tree, whose top-level entries each carry a
// "name".
std::vector<std::string> DumpedRootNames(Engine& engine) {
    std::vector<std::string> names;
    for (const auto& entry : engine.GetSystem<Inspector>().ObjectTree()) {
        names.push_back(entry["name"].get<std::string>());
    }
    return names;
}

// Runs a callback from Update or OnDestroy.
class Hook : public Component {
public:
    // Either callback may stay empty. The overrides test for that first, since calling an empty
    // std::function throws.
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

TEST(Hierarchy, ReparentingKeepsTheRootListInStepWithTheTree) {
    Engine engine;
    GameObject* board = CreateGameObject("Board");
    GameObject* die = CreateGameObject("Die");
    GameObject* hud = CreateGameObject("Hud");
    die->tag = "Dice";
    GameObject* tile = CreateGameObject("Tile", board->transform());

    die->transform()->SetParent(board->transform());
    EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"Board", "Hud"}));
    EXPECT_EQ(engine.FindAllWithTag("Dice").size(), 1u) << "visited once, under its parent";
    EXPECT_EQ(DumpedRootNames(engine), (std::vector<std::string>{"Board", "Hud"}));

    // Moved out to the root: last among the roots, and found again.
    die->transform()->SetParent(nullptr);
    tile->transform()->SetParent(nullptr);
    EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"Board", "Hud", "Die", "Tile"}));
    EXPECT_EQ(DumpedRootNames(engine), RootNames(engine));
    // Root objects have sibling indices too, counted from zero over the root list: Board 0, Hud 1,
    // Die 2, Tile 3.
    EXPECT_EQ(tile->transform()->GetSiblingIndex(), 3);
    EXPECT_EQ(GameObject::Find("Tile"), tile);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Dice"), std::vector<GameObject*>{die});
    EXPECT_EQ(board->transform()->childCount(), 0);

    // Refused moves change nothing.
    hud->transform()->SetParent(hud->transform());
    // Board is already a root, so it must keep its first place and not be appended after Tile.
    board->transform()->SetParent(nullptr);
    EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"Board", "Hud", "Die", "Tile"}));

    // Destroying what was moved out leaves no stale entry behind.
    DestroyImmediate(tile);
    // Destroy takes effect at the end of a frame, so a step has to run before the lists are
    // checked; DestroyImmediate above needs none.
    Destroy(die);
    engine.StepFrames(1);
    EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"Board", "Hud"}));
    EXPECT_EQ(engine.objectCount(), 2u);
}

TEST(Hierarchy, SceneUnloadFollowsWhereObjectsWereMoved) {
    Engine engine;
    int destroyed = 0;
    engine.RegisterScene("Level", 0, [&](Engine& e) {
        GameObject* panel = e.CreateObject("Panel");
        GameObject* item = e.CreateObject("Item", panel->transform());
        item->AddComponent<Hook>()->onDestroy = [&] { ++destroyed; };
    });
    engine.RegisterScene("Next", 1, [](Engine& e) { e.CreateObject("Next"); });
    engine.LoadSceneNow("Level");
    GameObject* manager = CreateGameObject("Manager");
    DontDestroyOnLoad(manager);
    // Never passed to DontDestroyOnLoad itself: it is kept because its parent is.
    GameObject* keptChild = CreateGameObject("KeptChild", manager->transform());
    GameObject* keptMovedIn = CreateGameObject("KeptMovedIn");
    DontDestroyOnLoad(keptMovedIn);

    // Out of the scene's panel to the root: still the scene's, unloaded with it.
    GameObject::Find("Item")->transform()->SetParent(nullptr);
    // Out of a kept object: stays kept. A kept object moved under a scene object goes with it.
    keptChild->transform()->SetParent(nullptr);
    // The move takes away the kept state given just above, so the next load destroys this object
    // together with Panel.
    keptMovedIn->transform()->SetParent(GameObject::Find("Panel")->transform());
    EXPECT_TRUE(keptChild->keptAcrossLoads());
    EXPECT_FALSE(keptMovedIn->keptAcrossLoads());

    engine.LoadSceneNow("Next");
    // Item's hook ran exactly once, although Item had left Panel and was a root of its own when
    // the scene was unloaded.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"Manager", "KeptChild", "Next"}));
    // Manager, KeptChild and Next remain; Panel, Item and KeptMovedIn are gone.
    EXPECT_EQ(engine.objectCount(), 3u);
}

TEST(Hierarchy, OnDestroyMovingAChildOutDuringUnloadStillUnloadsIt) {
    Engine engine;
    engine.RegisterScene("Level", 0, [](Engine& e) {
        GameObject* first = e.CreateObject("First");
        GameObject* second = e.CreateObject("Second");
        GameObject* child = e.CreateObject("Child", second->transform());
        // Destroying First turns Second's child into a new root while the unload is under way. The
        // Ref reads as null if the child has already been destroyed, and the move is then skipped.
        first->AddComponent<Hook>()->onDestroy = [ref = Ref<GameObject>(child)] {
            if (GameObject* c = ref.get()) c->transform()->SetParent(nullptr);
        };
    });
    engine.RegisterScene("Next", 1, [](Engine& e) { e.CreateObject("Next"); });
    engine.LoadSceneNow("Level");
    engine.LoadSceneNow("Next");
    EXPECT_EQ(RootNames(engine), std::vector<std::string>{"Next"});
    // A count of 1 shows that Child did not escape the unload by changing its place in the tree.
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST(Hierarchy, ObjectsCannotBeMovedIntoOrOutOfASubtreeBeingDestroyed) {
    Engine engine;
    LogCapture log;
    GameObject* outsider = CreateGameObject("Outsider");
    GameObject* doomed = CreateGameObject("Doomed");
    // Leaf sits two levels below Doomed, so the refusal has to cover the whole subtree and not
    // just direct children.
    GameObject* leaf =
        CreateGameObject("Leaf", CreateGameObject("Middle", doomed->transform())->transform());
    // Tries both directions while Doomed is being destroyed: a live object into the subtree, then
    // a part of the subtree out to the root. Both are refused with an error in the log.
    doomed->AddComponent<Hook>()->onDestroy = [&] {
        outsider->transform()->SetParent(leaf->transform());
        leaf->transform()->SetParent(nullptr);
    };
    DestroyImmediate(doomed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "being destroyed"));
    EXPECT_EQ(RootNames(engine), std::vector<std::string>{"Outsider"});
    EXPECT_EQ(outsider->transform()->parent(), nullptr);
    // Doomed, Middle and Leaf are all gone, and Outsider is still a root.
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST(Hierarchy, ReparentingDuringUpdateIsSeenByTheSameFramesLookups) {
    Engine engine;
    GameObject* piece = CreateGameObject("Piece");
    std::vector<Ref<GameObject>> dice;
    for (int i = 0; i < 3; ++i) {
        GameObject* die = CreateGameObject("Die" + std::to_string(i));
        die->transform()->SetParent(piece->transform());
        dice.emplace_back(die);
    }
    // Each frame drops one die to the root, tags it, and the next component looks them up.
    size_t dropped = 0;
    std::vector<size_t> found;
    GameObject* driver = CreateGameObject("Driver");
    driver->AddComponent<Hook>()->onUpdate = [&] {
        // Three dice are dropped in frames 1 to 3; in the fourth frame this hook has nothing left
        // to do.
        if (dropped >= dice.size()) return;
        GameObject* die = dice[dropped++].get();
        die->transform()->SetParent(nullptr);
        die->tag = "Dice";
        // Dropping the last one destroys it in the same frame.
        if (dropped == dice.size()) Destroy(die);
    };
    // Added second to the same object, so it runs after the dropping hook in each frame and its
    // lookup must see that frame's move and tag.
    driver->AddComponent<Hook>()->onUpdate = [&] {
        found.push_back(GameObject::FindGameObjectsWithTag("Dice").size());
    };
    engine.StepFrames(4);
    // Frame 1 finds Die0 and frame 2 finds Die0 and Die1. In frame 3 Die2 is tagged but already
    // marked by Destroy, so the count stays at 2, as it does in frame 4.
    EXPECT_EQ(found, (std::vector<size_t>{1, 2, 2, 2}));
    // Driver was a root before any die was dropped, so the dice follow it in the order they were
    // moved out.
    EXPECT_EQ(RootNames(engine), (std::vector<std::string>{"Piece", "Driver", "Die0", "Die1"}));
    EXPECT_EQ(DumpedRootNames(engine), RootNames(engine));
}

}  // namespace
}  // namespace pf
