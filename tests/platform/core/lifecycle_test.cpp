/*
 * Tests the order of component callbacks and the lifetime of objects, components and the handles
 * to them. Spy components append their callbacks to one shared list; a test acts on objects, steps
 * the engine, then takes the list and compares it with the expected sequence. Later tests cover
 * lookups, cloning, templates and the conversion between local and world positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf {
namespace {

// Points at the running fixture's list, so spies need no link to the test. It is null outside a
// test, and spies then record nothing.
std::vector<std::string>* gCalls = nullptr;

// Records every callback as "<object>.<callback>".
class Spy : public Cloneable<Spy> {
public:
    std::function<void(Spy&)> onUpdate;
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* what) {
        // The engine is destroyed after TearDown has cleared the pointer, so callbacks that arrive
        // during that shutdown must be dropped here.
        if (gCalls != nullptr) gCalls->push_back(name() + "." + what);
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    // Hands over the recorded calls and leaves the list empty, so each check sees only what
    // happened since the previous one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    // Declared after the list, so the engine is destroyed first.
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, CallbacksRunInTheDocumentedOrder) {
    GameObject* a = CreateGameObject("a");
    a->AddComponent<Spy>();
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    engine.StepFrames(1);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    a->SetActive(false);
    engine.StepFrames(1);
    a->SetActive(true);
    // The frame stepped while the object was inactive adds no Update or LateUpdate, and activating
    // it again does not repeat Awake.
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable"}));
    Destroy(a);
    EXPECT_TRUE(Take().empty()) << "Destroy waits for the end of the frame";
    engine.StepFrames(1);
    // The object still gets a full last frame before it goes. No Start appears here, because it
    // ran in the first frame and is not repeated after reactivation.
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    GameObject* a = CreateGameObject("a");
    a->SetActive(false);
    a->AddComponent<Spy>();
    engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    // Awake was held back while the object was inactive, even across two frames, and comes with
    // this first activation.
    a->SetActive(true);
    engine.StepFrames(1);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// A component whose Awake reads a scene setting, as the games' singletons do.
class Configured : public Component {
public:
    std::string link;
    std::string seenInAwake = "not awake";
    GameObject* ownerWhileConfigured = nullptr;
    // Copies the link as it stands at this moment, so the test can tell whether the set-up ran
    // before or after Awake.
    void Awake() override { seenInAwake = link; }
};

TEST_F(Lifecycle, ASetUpGivenToAddComponentRunsBeforeAwake) {
    GameObject* active = CreateGameObject("active");
    Configured* now = active->AddComponent<Configured>([](Configured& c) {
        c.link = "https://settings.example/";
        c.ownerWhileConfigured = c.gameObject();
    });
    EXPECT_EQ(now->seenInAwake, "https://settings.example/") << "an active object's Awake";
    EXPECT_EQ(now->ownerWhileConfigured, active) << "the set-up sees its object";

    GameObject* inactive = CreateGameObject("inactive");
    inactive->SetActive(false);
    Configured* later = inactive->AddComponent<Configured>([](Configured& c) { c.link = "x"; });
    // The set-up has already run, but the default text is still there because Awake waits for
    // activation.
    EXPECT_EQ(later->seenInAwake, "not awake");
    inactive->SetActive(true);
    EXPECT_EQ(later->seenInAwake, "x");

    GameObject* spied = CreateGameObject("spied");
    // The component is destroyed before it ever woke, so neither Awake nor the callbacks that end
    // a life are recorded.
    Spy* gone = spied->AddComponent<Spy>([](Spy& spy) { DestroyImmediate(&spy); });
    EXPECT_EQ(gone, nullptr) << "a set-up that destroys its component answers null";
    EXPECT_EQ(Take(), Calls{}) << "and nothing woke";
}

TEST_F(Lifecycle, ObjectsCreatedAndDestroyedDuringAFrame) {
    GameObject* parent = CreateGameObject("p");
    Spy* spy = parent->AddComponent<Spy>();
    Ref<GameObject> spawned;
    // Discards the parent's Awake and OnEnable, so the first check starts with the frame itself.
    Take();
    spy->onUpdate = [&](Spy& self) {
        // The frame count reads 1 during the first step. The child is made in frame 1 and
        // destroyed in frame 3, and frame 2 shows an ordinary frame in between.
        if (Time::frameCount() == 1) {
            GameObject* child = CreateGameObject("c");
            child->AddComponent<Spy>();
            spawned = child;
        }
        if (Time::frameCount() == 3) {
            Destroy(spawned.get());
            self.onUpdate = nullptr;
        }
    };
    engine.StepFrames(1);
    // Created during Update: awake at once, started next frame.
    EXPECT_EQ(Take(), (Calls{"p.Start", "p.Update", "c.Awake", "c.OnEnable", "p.LateUpdate"}));
    engine.StepFrames(1);
    // The child's pending Start runs before any Update of the frame, even that of the older
    // parent.
    EXPECT_EQ(Take(), (Calls{"c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
    engine.StepFrames(1);
    // Destroy was called from the parent's Update, yet the child still gets its own Update and
    // LateUpdate; OnDisable and OnDestroy close the frame.
    EXPECT_EQ(Take(), (Calls{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                             "c.OnDestroy"}));
    EXPECT_FALSE(spawned);
}

TEST_F(Lifecycle, DestroyTakesChildrenAndDelayedDestroyWaits) {
    GameObject* parent = CreateGameObject("p");
    GameObject* child = CreateGameObject("c", parent->transform());
    child->AddComponent<Spy>();
    Ref<GameObject> childRef(child);
    Take();
    Destroy(parent, 0.5f);
    engine.StepFrames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(childRef);
    // Brings the total to 31 frames, 31/60 s or about 0.517 s, which is past the delay of 0.5 s.
    engine.StepFrames(2);
    EXPECT_FALSE(childRef);
    const Calls calls = Take();
    // The child also recorded its Start and updates during the wait, so only the last two calls
    // are compared.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "c.OnDisable");
    EXPECT_EQ(calls.back(), "c.OnDestroy");
}

TEST_F(Lifecycle, OnDestroyStillReachesTheObjectAndDestroyImmediateIsAtOnce) {
    GameObject* a = CreateGameObject("target");
    CreateGameObject("child", a->transform())->AddComponent<Spy>();
    bool reachable = false;
    struct Probe : Component {
        bool* reachable;
        void OnDestroy() override {
            const Ref<GameObject> self(gameObject());
            Transform* child = transform()->Find("child");
            *reachable =
                self && child != nullptr && child->gameObject()->GetComponent<Spy>() != nullptr;
        }
    };
    // Must be set before the object is destroyed, because OnDestroy writes its result through this
    // pointer.
    a->AddComponent<Probe>()->reachable = &reachable;
    DestroyImmediate(a);
    EXPECT_TRUE(reachable) << "OnDestroy sees its object, children and their components";
    GameObject* b = CreateGameObject("b");
    Ref<GameObject> ref(b);
    DestroyImmediate(b);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(Lifecycle, StaleHandlesReadAsNullEvenWhenTheSlotIsReused) {
    GameObject* a = CreateGameObject("a");
    Ref<GameObject> stale(a);
    Ref<Spy> staleSpy(a->AddComponent<Spy>());
    DestroyImmediate(a);
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(staleSpy.get(), nullptr);
    // New objects take the freed slots; the old handles must not resolve to them.
    for (int i = 0; i < 10; ++i) CreateGameObject("n")->AddComponent<Spy>();
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(staleSpy.get(), nullptr);
}

TEST_F(Lifecycle, FindByNameAndTagSeesOnlyActiveObjects) {
    GameObject* a = CreateGameObject("board");
    a->tag = "Board";
    GameObject* hidden = CreateGameObject("hidden");
    hidden->tag = "Board";
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("board"), a);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    // Both objects carry the tag, but only the active one is returned.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Board"), std::vector<GameObject*>{a});
}

TEST_F(Lifecycle, CloneCopiesComponentsChildrenAndTransform) {
    GameObject* original = CreateGameObject("tile");
    original->tag = "Tile";
    original->transform()->SetLocalPosition({1, 2, 0});
    original->AddComponent<Spy>();
    GameObject* child = CreateGameObject("dot", original->transform());
    child->AddComponent<Spy>();
    Take();
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // Only the name of the cloned root gets the suffix; the child copied with it is still called
    // "dot".
    EXPECT_EQ(copy->name, "tile(Clone)");
    EXPECT_EQ(copy->tag, "Tile");
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 0));
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "dot");
    // The clone has a component of its own and does not share the original's.
    EXPECT_NE(copy->GetComponent<Spy>(), original->GetComponent<Spy>());
    // The copies wake during Instantiate without a frame being stepped, the root's component
    // before the child's.
    EXPECT_EQ(Take(),
              (Calls{"tile(Clone).Awake", "tile(Clone).OnEnable", "dot.Awake", "dot.OnEnable"}));
}

TEST_F(Lifecycle, TemplatesBuildObjectsByPath) {
    // The template gets the parent to build under and returns the finished object, which
    // Instantiate hands back.
    engine.RegisterTemplate("Dice", [](Engine& e, Transform* parent) {
        GameObject* die = e.CreateObject("Dice", parent);
        die->AddComponent<Spy>();
        return die;
    });
    GameObject* die = Instantiate("Dice");
    ASSERT_NE(die, nullptr);
    EXPECT_NE(die->GetComponent<Spy>(), nullptr);
    LogCapture log;
    // An unknown name answers null and logs an error that contains the name.
    EXPECT_EQ(Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

TEST(Transform, WorldAndLocalConversions) {
    Engine engine;
    GameObject* parent = CreateGameObject("p");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = CreateGameObject("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2,
    // 0), then shifted by the parent's position to (10, 2, 0).
    const Vector3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // The reverse path: (10, 4, 0) less the parent's position is (0, 4, 0), turned back it is (4,
    // 0, 0), and divided by the scale it is (2, 0, 0).
    child->transform()->SetPosition({10, 4, 0});
    EXPECT_NEAR(child->transform()->localPosition().x, 2, 1e-4);
    EXPECT_NEAR(child->transform()->localPosition().y, 0, 1e-4);
    // Reparenting keeps the world position by default.
    child->transform()->SetParent(nullptr);
    // The child's local y was 0 under the parent, so a value of 4 shows that the world position
    // was carried over.
    EXPECT_NEAR(child->transform()->position().y, 4, 1e-4);
    EXPECT_EQ(parent->transform()->Find("c"), nullptr);
}

}  // namespace
}  // namespace pf
