// The rules the engine states and checks in debug builds: breaking one ends the program at once
// with the rule, before the misuse becomes a crash somewhere else.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/invariants.h"
#include "platform/net/http_client.h"

namespace pf {
namespace {

class InvariantsDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !PF_ASSERTS
        GTEST_SKIP() << "checks are compiled out of this build";
#endif
        // A fresh process per case: the sanitizers' and the HTTP library's threads make a
        // forked child unsafe.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(InvariantsDeathTest, TheEngineIsUsedOnItsMainThreadOnly) {
    EXPECT_DEATH(
        {
            Engine engine;
            std::thread worker([] { (void)Time::deltaTime(); });
            worker.join();
        },
        "thread other than its main thread");
    EXPECT_DEATH(
        {
            Engine engine;
            std::thread worker([&] { engine.CreateObject("made on a worker"); });
            worker.join();
        },
        "made on the main thread");
    EXPECT_DEATH(
        {
            Engine engine;
            std::thread worker([&] { engine.Step(0.016f); });
            worker.join();
        },
        "steps on the thread that made it");
}

class LoadsAtOnce : public Component {
public:
    void Update() override { gameObject()->engine().LoadSceneNow("Other"); }
};

TEST_F(InvariantsDeathTest, NoSceneIsBuiltAtOnceInsideAStep) {
    EXPECT_DEATH(
        {
            Engine engine;
            engine.RegisterScene("Other", 1, [](Engine&) {});
            CreateGameObject("loader")->AddComponent<LoadsAtOnce>();
            engine.StepFrames(2);
        },
        "LoadSceneNow inside a step");
}

class ReopensItsSettings : public Component {
public:
    void Update() override { gameObject()->engine().OpenPrefs(":memory:"); }
};

// The frame's stored values are committed by the store that was open when it began.
TEST_F(InvariantsDeathTest, StoredSettingsAreNotReopenedInsideAStep) {
    EXPECT_DEATH(
        {
            Engine engine;
            CreateGameObject("reopener")->AddComponent<ReopensItsSettings>();
            engine.StepFrames(2);
        },
        "opened between frames");
}

TEST_F(InvariantsDeathTest, NoHttpClientIsDestroyedInsideItsOwnCallback) {
    EXPECT_DEATH(
        {
            auto client = std::make_unique<net::HttpClient>();
            bool answered = false;
            // Nothing listens on port 1, so the request fails at once.
            client->Get("http://127.0.0.1:1/", [&](net::HttpResponse) {
                answered = true;
                client.reset();
            });
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!answered && std::chrono::steady_clock::now() < deadline) {
                if (client) client->Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        },
        "destroyed inside its own callback");
}

// The misuse-free paths stay quiet: a worker may post, and LoadScene waits for the frame's end.
TEST(Invariants, TheAllowedPathsPass) {
    Engine engine;
    engine.RegisterScene("Other", 1, [](Engine& e) { e.CreateObject("built"); });
    bool ran = false;
    std::thread worker([&] { engine.mainThread().Post([&] { ran = true; }); });
    worker.join();
    class LoadsAtTheEnd : public Component {
    public:
        void Update() override { SceneManager::LoadScene("Other"); }
    };
    CreateGameObject("loader")->AddComponent<LoadsAtTheEnd>();
    engine.StepFrames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(engine.activeSceneName(), "Other");
    EXPECT_NE(engine.FindActive("built"), nullptr);
}

}  // namespace
}  // namespace pf
