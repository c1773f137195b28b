#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"

namespace pf {
namespace {

std::vector<std::string>* gEvents = nullptr;

class Recorder : public Component {
public:
    void OnMouseDown() override { Record("Down"); }
    void OnMouseDrag() override { Record("Drag"); }
    void OnMouseUp() override { Record("Up"); }
    void OnMouseUpAsButton() override { Record("UpAsButton"); }
    void OnMouseEnter() override { Record("Enter"); }
    void OnMouseExit() override { Record("Exit"); }

private:
    void Record(const char* what) { gEvents->push_back(gameObject()->name + "." + what); }
};

// A camera showing 10 x 10 world units on a 100 x 100 screen: world (x, y) is screen
// (50 + 10x, 50 + 10y).
class ColliderPointer : public ::testing::Test {
protected:
    ColliderPointer() : engine_(EngineConfig{.screenWidth = 100, .screenHeight = 100}) {
        gEvents = &events_;
        GameObject* cam = CreateGameObject("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
    ~ColliderPointer() override { gEvents = nullptr; }

    GameObject* Box(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        GameObject* box = CreateGameObject(name, parent);
        box->transform()->SetPosition(at);
        box->AddComponent<BoxCollider2D>()->size = {2, 2};
        box->AddComponent<Recorder>();
        return box;
    }
    std::vector<std::string> Take() { return std::exchange(events_, {}); }
    void Step() { engine_.Step(1 / 60.0f); }

    Engine engine_;
    std::vector<std::string> events_;
};

TEST_F(ColliderPointer, PressDragAndReleaseGoToThePressedColliderWhereverThePointerIs) {
    Box("A", {0, 0, 0});
    engine_.input().QueuePointerDown({50, 50});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Enter", "A.Down"}));
    engine_.input().QueuePointerMove({90, 90});
    Step();
    Step();  // held and still: dragged again, no second exit
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Exit", "A.Drag", "A.Drag"}));
    engine_.input().QueuePointerUp({90, 90});
    Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"A.Up"}) << "released elsewhere: no click";
    engine_.input().QueuePointerDown({52, 52});
    Step();
    engine_.input().QueuePointerUp({52, 52});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Enter", "A.Down", "A.Up", "A.UpAsButton"}));
}

// While nothing is hovered, a still pointer is not tested: a collider that comes under it is
// entered once the pointer moves. While one is hovered, the test runs every frame, so a collider
// that moves away or is covered is left at once, and the one uncovered is entered.
TEST_F(ColliderPointer, StillPointerEntersNewCollidersOnlyOnceItMovesButLeavesAtOnce) {
    engine_.input().QueuePointerMove({50, 50});
    Step();
    GameObject* a = Box("A", {0, 0, 0});
    Step();
    Step();
    EXPECT_TRUE(Take().empty());
    engine_.input().QueuePointerMove({51, 50});
    Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"A.Enter"});
    Step();
    EXPECT_TRUE(Take().empty()) << "entered once";

    Box("Cover", {0, 0, -1});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Exit", "Cover.Enter"}));
    GameObject::Find("Cover")->SetActive(false);
    Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"A.Enter"}) << "an inactive object is told nothing";
    a->transform()->SetPosition({4, 4, 0});
    Step();
    EXPECT_EQ(Take(), std::vector<std::string>{"A.Exit"});
}

TEST_F(ColliderPointer, PickingFollowsTheHierarchyNotTheOrderCollidersWoke) {
    GameObject* first = Box("First", {0, 0, 0});
    GameObject* second = Box("Second", {0.5f, 0, 0});
    const auto picked = [] { return Physics2D::OverlapPoint({0.2f, 0})->gameObject()->name; };
    EXPECT_EQ(picked(), "Second") << "among equals the last in hierarchy order";
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(picked(), "First");
    // Moved under a later root: later again.
    GameObject* holder = CreateGameObject("Holder");
    second->transform()->SetParent(holder->transform());
    EXPECT_EQ(picked(), "Second");
    const std::vector<BoxCollider2D*> all = Physics2D::OverlapPointAll({0.2f, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject(), first);

    // A collider woken late, under an inactive parent, takes part once active; one whose
    // parent waits to be destroyed does not, nor one that is gone.
    GameObject* later = CreateGameObject("Later");
    later->SetActive(false);
    Box("Late", {0, 0, -2}, later->transform());
    EXPECT_EQ(picked(), "Second");
    later->SetActive(true);
    EXPECT_EQ(picked(), "Late");
    Destroy(later);
    EXPECT_EQ(picked(), "Second");
    DestroyImmediate(holder);
    EXPECT_EQ(picked(), "First");
    Step();
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}).size(), 1u);
}

}  // namespace
}  // namespace pf
