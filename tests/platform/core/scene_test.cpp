#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pf
