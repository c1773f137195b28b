/*
 * Checks scene loading: a requested load takes effect at the end of a frame, not at the call. The
 * fixture registers two scenes whose builders create one named object apiece, so a test can tell
 * from the names found which scene stands. Loads by index, by name and in the background are
 * followed through StepFrames, along with refused requests and scenes registered while a load is
 * pending.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf {
namespace {

class SceneLoads : public ::testing::Test {
protected:
    SceneLoads() {
        engine.RegisterScene("Start", 0, [](Engine& e) { e.CreateObject("start-root"); });
        engine.RegisterScene("Game", 3, [](Engine& e) { e.CreateObject("game-root"); });
        engine.LoadSceneNow("Start");
    }
    Engine engine;
};

TEST_F(SceneLoads, LoadHappensAtTheEndOfTheFrameAndKeptObjectsSurvive) {
    GameObject* kept = CreateGameObject("manager");
    GameObject* keptChild = CreateGameObject("child", kept->transform());
    DontDestroyOnLoad(keptChild);  // keeps its root
    // Ref turns false once its object is destroyed, so it can still be tested after the load, when
    // a raw pointer would dangle.
    Ref<GameObject> start(GameObject::Find("start-root"));
    ASSERT_TRUE(SceneManager::LoadScene(3));
    EXPECT_TRUE(start) << "nothing changes before the end of the frame";
    engine.StepFrames(1);
    EXPECT_FALSE(start);
    EXPECT_NE(GameObject::Find("game-root"), nullptr);
    EXPECT_NE(GameObject::Find("manager"), nullptr);
    EXPECT_NE(GameObject::Find("child"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Game");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 3);
}

TEST_F(SceneLoads, BackgroundLoadWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    engine.StepFrames(10);
    // Held back, the load stops at 0.9 however many frames pass; the rest comes with the
    // activation.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
    op->allowSceneActivation = true;
    engine.StepFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Game");
}

TEST_F(SceneLoads, UnknownScenesAreRefusedWithAnError) {
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(42));
    engine.StepFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Registering scenes moves the list: neither a queued load nor a running builder may point into it.
TEST_F(SceneLoads, ScenesRegisteredDuringALoadOrABuildLeaveItWhole) {
    const std::string made = "made-by-the-builder";
    engine.RegisterScene("Registering", 5, [made](Engine& e) {
        for (int i = 0; i < 64; ++i) e.RegisterScene("Extra" + std::to_string(i), 10 + i, {});
        e.CreateObject(made);  // the builder's own capture, after the list grew
    });
    ASSERT_TRUE(SceneManager::LoadScene("Registering"));
    // These arrive between the request and the load. Their indices, 100 to 163, stay clear of the
    // builder's 10 to 73.
    for (int i = 0; i < 64; ++i) engine.RegisterScene("Early" + std::to_string(i), 100 + i, {});
    engine.StepFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "Registering");
    EXPECT_EQ(engine.activeSceneIndex(), 5);
    EXPECT_NE(GameObject::Find(made), nullptr);
    // 73 is 10 + 63, the last scene the builder registered.
    EXPECT_NE(engine.FindScene(73), nullptr);
}

}  // namespace
}  // namespace pf
