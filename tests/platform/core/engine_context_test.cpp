// What the engine owns of the games' state: services made on first use, and statics it resets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pf {
namespace {

std::vector<std::string> gDestroyed;

struct Profile {
    int balance = 0;
    ~Profile() { gDestroyed.push_back("profile"); }
};
struct Sound {
    ~Sound() { gDestroyed.push_back("sound"); }
};

// A game's static state as the games keep it: a static field and the reset it registers.
struct ScoreBoard {
    static inline int best = 0;
    static inline int resets = 0;
    static void Reset() {
        best = 0;
        ++resets;
    }
    static inline const ResetWithEachEngine resetWithEngine{&Reset};
};

TEST(EngineContext, OneServiceOfAKindPerEngineDestroyedWithItLastMadeFirst) {
    gDestroyed.clear();
    {
        Engine engine;
        int made = 0;
        auto make = [&] {
            ++made;
            return new Profile();
        };
        engine.context().GetOrCreate<Profile>(make).balance = 40;
        engine.context().GetOrCreate<Sound>([] { return new Sound(); });
        EXPECT_EQ(engine.context().GetOrCreate<Profile>(make).balance, 40);
        EXPECT_EQ(made, 1);

        engine.context().Erase<Profile>();
        EXPECT_EQ(gDestroyed, std::vector<std::string>{"profile"});
        EXPECT_EQ(engine.context().Find<Profile>(), nullptr);
        EXPECT_EQ(engine.context().GetOrCreate<Profile>(make).balance, 0) << "made anew";
        gDestroyed.clear();
    }
    EXPECT_EQ(gDestroyed, (std::vector<std::string>{"profile", "sound"}));
}

TEST(EngineStatics, ARegisteredResetRunsWhenAnEngineIsMadeAndWhenItGoes) {
    ScoreBoard::best = 9;  // left by code that ran before any engine
    auto engine = std::make_unique<Engine>();
    EXPECT_EQ(ScoreBoard::best, 0);
    ScoreBoard::best = 12;
    engine.reset();
    EXPECT_EQ(ScoreBoard::best, 0) << "nothing outlives its engine";
    EngineStatics::Register(&ScoreBoard::Reset);
    const int before = ScoreBoard::resets;
    Engine next;
    EXPECT_EQ(ScoreBoard::resets, before + 1) << "registered twice, run once";
}

}  // namespace
}  // namespace pf
