#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "merge/board/board_scene.h"
#include "platform/core/engine.h"
#include "platform/headless/headless_runner.h"
#include "platform/log/log.h"

namespace pf::merge {

class Dice;
class GridTile;

// The board's scene in an engine of its own, driven through the headless protocol: pointer
// commands in, the `merge` dump section out.
class BoardSession {
public:
    struct Options {
        uint32_t seed = 1;
        bool networkReachable = true;
        BoardLayout layout;
        // Stored settings in place before the scene starts (hint flags, coins).
        std::vector<std::pair<std::string, std::string>> strings;
        std::vector<std::pair<std::string, int>> ints;
    };

    BoardSession();
    explicit BoardSession(Options options);
    ~BoardSession();

    Engine& engine() { return *engine_; }
    HeadlessRunner& runner() { return *runner_; }
    LogCapture& log() { return *log_; }
    const BoardObjects& objects() const { return objects_; }

    nlohmann::json Send(const std::string& line) { return runner_->Handle(line); }
    nlohmann::json Merge();
    void Frames(int frames);
    void Pointer(const std::string& action, float x, float y);
    void Tap(Vector3 screen);

    GridTile* Tile(int row, int column) const;
    Vector3 TileWorld(int row, int column) const;
    Vector3 Screen(Vector3 world) const;
    // Rows of five characters: a value 1..7 or "." for an empty tile (spaces are ignored). Dice are
    // made for the values.
    void SetBoard(const std::vector<std::string>& rows);
    std::vector<std::vector<int>> Board();
    // Replaces the piece with dice of these values (one or two), at home, unturned.
    void SetPiece(const std::vector<int>& values);
    std::vector<Dice*> PieceDice() const;

    // Drags the piece from its home, lifted as a player lifts it, so that its first die comes to
    // rest at `world`, releases it and waits until the drop (and any merge) is resolved.
    void DragFirstDieTo(Vector3 world, bool wait = true);
    void DropOn(int row, int column) { DragFirstDieTo(TileWorld(row, column)); }
    // Drags the bomb from its home to `world` and releases it there.
    void DragBombTo(Vector3 world);
    // Steps until no drop is being resolved (at most `limit` frames); answers whether it ended.
    bool WaitResolved(int limit = 1200);
    int Played(const std::string& clip) const;

private:
    void DragFrom(Vector3 grabScreen, Vector3 pointerTarget);

    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessRunner> runner_;
    BoardObjects objects_;
};

}  // namespace pf::merge
