#pragma once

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

// The shipped "Game" scene in an engine of its own, played through the headless protocol:
// taps, drags and clicks on named objects in, the `merge` dump section and texts out.
class MergeSceneSession {
public:
    struct Options {
        uint32_t seed = 1;
        bool networkReachable = true;
        std::string language = "English";
        std::string prefsPath = ":memory:";
        // Empty: the app's own assets.
        std::string assetsPath;
        // Stored settings in place before the scene starts.
        std::vector<std::pair<std::string, std::string>> strings;
        std::vector<std::pair<std::string, int>> ints;
    };

    MergeSceneSession();
    explicit MergeSceneSession(Options options);
    ~MergeSceneSession();

    Engine& engine() { return *engine_; }
    LogCapture& log() { return *log_; }

    nlohmann::json Send(const nlohmann::json& command);
    nlohmann::json Merge();
    nlohmann::json Panels() { return Merge()["panels"]; }
    void Frames(int frames);
    // A tap at the centre of an active object given by its name path; answers whether it was
    // found.
    bool Click(const std::string& path);
    void TapScreen(float x, float y);
    // The text of a label at a name path ("" when it is missing).
    std::string TextAt(const std::string& path) const;

    // Starts the first game from the menu's play button and closes the introduction.
    void PlayFromMenu();
    // Rows of five characters: a value 1..7 or "." for an empty tile (spaces are ignored).
    void SetBoard(const std::vector<std::string>& rows);
    // Replaces the piece with one die of `value`.
    void SetSingleDie(int value);
    // Drags the piece's first die onto a tile and waits until the drop is resolved.
    void DropOn(int row, int column);
    // Fills the board without a merge except the tile (row, column), puts a die that cannot
    // merge into the piece and drops it there: the next piece finds no free tile.
    void FillAndEnd(int score);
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

private:
    void Pointer(const std::string& action, float x, float y);

    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace pf::merge
