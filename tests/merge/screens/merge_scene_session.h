#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "merge/merge_session.h"

namespace pf::merge {

// The shipped "Game" scene in an engine of its own, played through the headless protocol:
// taps, drags and clicks on named objects in, the `merge` dump section and texts out.
class MergeSceneSession : public MergeSession {
public:
    struct Options {
        uint32_t seed = 1;
        bool networkReachable = true;
        std::string language = "English";
        int screenWidth = 1080;
        int screenHeight = 1920;
        std::string prefsPath = ":memory:";
        // Empty: the app's own assets.
        std::string assetsPath;
        // The app's settings file as text (links, endpoints); empty: none, only the defaults.
        std::string settingsJson;
        // Stored settings in place before the scene starts.
        StoredStrings strings;
        StoredInts ints;
    };

    MergeSceneSession();
    explicit MergeSceneSession(Options options);
    ~MergeSceneSession();

    nlohmann::json Panels() { return Merge()["panels"]; }
    // A tap at the centre of an active object given by its name path; answers whether it was
    // found.
    bool Click(const std::string& path);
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
};

}  // namespace pf::merge
