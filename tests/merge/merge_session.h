#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/headless/headless_runner.h"
#include "platform/log/log.h"

namespace pf::merge {

class Dice;
class GridTile;

// What every merge test session has in common: an engine of its own on a fixed clock, driven
// through the headless protocol, with helpers for the board and the piece that work the same in
// any scene that holds them. Each session adds the scene it plays and its own shortcuts.
class MergeSession {
public:
    using StoredStrings = std::vector<std::pair<std::string, std::string>>;
    using StoredInts = std::vector<std::pair<std::string, int>>;

    MergeSession(const MergeSession&) = delete;
    MergeSession& operator=(const MergeSession&) = delete;

    Engine& engine() const { return *engine_; }
    HeadlessRunner& runner() { return *runner_; }
    LogCapture& log() { return *log_; }

    nlohmann::json Send(const nlohmann::json& command);
    nlohmann::json Merge();
    void Frames(int frames);
    void Pointer(const std::string& action, float x, float y);
    void TapScreen(float x, float y);

    GridTile* Tile(int row, int column) const;
    Vector3 TileWorld(int row, int column) const;
    Vector3 Screen(Vector3 world) const;
    std::vector<Dice*> PieceDice() const;

    // Drags the piece from its home, lifted as a player lifts it, so that its first die comes to
    // rest at `world`, releases it and (with `wait`) waits until the drop is resolved.
    void DragFirstDieTo(Vector3 world, bool wait = true);
    // Steps until no drop is being resolved (at most `limit` frames); answers whether it ended.
    bool WaitResolved(int limit = 1200);
    // Steps until the predicate holds (at most `limit` frames); answers whether it did.
    template <class F>
    bool StepUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    int Played(const std::string& clip) const;

protected:
    MergeSession();
    ~MergeSession();

    // The engine set-up both sessions share; a session adds what its scene needs.
    static EngineConfig Config(uint32_t seed, bool networkReachable);
    // Makes the engine, stores the settings, lets `registerScenes` register the scenes, loads
    // `scene` and steps `settleFrames` frames.
    void Start(const EngineConfig& config, const StoredStrings& strings, const StoredInts& ints,
               const std::function<void(Engine&)>& registerScenes, const std::string& scene,
               int settleFrames);
    // Rows of five characters: a value 1..7 or "." for an empty tile (spaces are ignored). Dice
    // are made for the values; they draw values of their own while `startFrames` frames pass,
    // and are given theirs afterwards.
    void PlaceDice(const std::vector<std::string>& rows, int startFrames);
    // Replaces the piece with a new one of `diceType`, made a pair or a single die by
    // `compoundPercentage`, and gives its dice `values` once `startFrames` frames have passed.
    void RespawnPiece(int diceType, int compoundPercentage, int startFrames,
                      const std::vector<int>& values);
    // Presses at `grab`, moves in even steps to `pointer`, lets the lift settle and releases.
    void DragFrom(Vector3 grab, Vector3 pointer);

private:
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace pf::merge
