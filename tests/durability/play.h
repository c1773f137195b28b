#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf::durability {

// What is played in one run of the app, and the scene it starts in.
enum class Flow { Merge, Hub, Game1 };

const char* FlowName(Flow flow);
const char* StartScene(Flow flow);

// One move of real play, as the protocol's primitive commands (pointer, key, clock, step), so
// the shadow run can report the store after each of them.
struct Move {
    std::string what;
    std::vector<nlohmann::json> lines;
    int frames = 0;
};

// Chooses moves the way a player would from what the app shows (the last `dump`); `ask` sends a
// query that changes nothing (`locate`) and answers it.
class Player {
public:
    using Ask = std::function<nlohmann::json(const nlohmann::json& command)>;

    Player(Flow flow, std::uint32_t seed, Ask ask);

    Move Next(const nlohmann::json& state);
    // A move chosen before the app has answered anything: the kill at start-up.
    Move Opening();

private:
    Move Merge(const nlohmann::json& state);
    Move Hub(const nlohmann::json& state);
    Move Game1(const nlohmann::json& state);

    int Roll(int below) { return std::uniform_int_distribution(0, below - 1)(random_); }
    Move Steps(int frames, const std::string& what);
    // A tap on an object by its name path; a short wait when it is not on screen.
    Move Click(const std::string& path);
    Move Tap(double x, double y, const std::string& what);
    Move Drag(const std::vector<std::pair<double, double>>& path, int framesPerPoint,
              const std::string& what);
    // A press on one of the buttons on screen, chosen at random.
    Move AnyButton(const nlohmann::json& state, const std::vector<std::string>& avoid);

    Flow flow_;
    std::mt19937 random_;
    Ask ask_;
};

}  // namespace pf::durability
