#pragma once

#include <array>
#include <string_view>

namespace pf::hub {

// Fixed values of the hub.
struct Constant {
    // Highest player level.
    static constexpr int CONSTANT_MAXLV = 120;
    // Diamonds paid by the free video of the hub pages.
    static constexpr int CONSATNT_VEDIO_AWARDS = 5;
    // Seconds between two free videos.
    static constexpr double CONSATNT_ADS_MAXTIME = 600.0;
    // Diamond price of the props of mini-game 1, looked up at the prop number minus 1.
    static constexpr std::array<int, 3> COMMON_CONFIG_PROP = {0, 200, 300};

    // The daily tasks the code counts, and the achievement kinds.
    static constexpr std::array<int, 5> TASK_IDS = {100101, 100102, 100103, 100104, 100105};
    static constexpr std::array<int, 6> ACHIVE_TYPES = {1, 2, 3, 4, 5, 6};
    // Days of the sign-in week.
    static constexpr int SIGN_IN_DAYS = 7;

    // Every text key the hub's code and its games name directly, and the fixed labels of its
    // pages and dialogs (titles, buttons, language names). The design tables name more
    // (descriptions, titles); `pebblefort tables` checks both against the language table.
    static constexpr std::array<std::string_view, 72> USED_TEXT_KEYS = {
        "TXT_NO_10001",  // a text element's default key: the app's name
        "TXT_NO_10002",  // "Loading..."
        "TXT_NO_10101", "TXT_NO_10102", "TXT_NO_10103", "TXT_NO_10104",  // language names
        "TXT_NO_10105", "TXT_NO_10106", "TXT_NO_10107",
        "TXT_NO_20001",                                                  // claim
        "TXT_NO_20002",                                                  // go (task still running)
        "TXT_NO_20004",                                                  // claimed
        "TXT_NO_20101", "TXT_NO_20102", "TXT_NO_20103", "TXT_NO_20104",  // page titles
        "TXT_NO_20105", "TXT_NO_20106", "TXT_NO_20201", "TXT_NO_20202", "TXT_NO_20203",
        "TXT_NO_20204",  // dialog texts
        "TXT_NO_20205", "TXT_NO_20206", "TXT_NO_20207", "TXT_NO_20208", "TXT_NO_20209",
        "TXT_NO_20210", "TXT_NO_20211", "TXT_NO_20212",  // OK, cancel, game over, best
        "TXT_NO_20213",                                  // paused
        "TXT_NO_50001",                                  // not enough diamonds
        "TXT_NO_50006",                                  // already claimed
        "TXT_NO_50013",                                  // free video not due yet
        "TXT_NO_50014",                                  // no video loaded
        "TXT_NO_50015",                                  // watch a video to get the reward again
        "TXT_NO_50016",                                  // achievement not reached
        "TXT_NO_50017",                                  // achievement already claimed
        "TXT_NO_50037",                                  // free video available
        "TXT_NO_50039",                                  // prop 1 tip
        "TXT_NO_50040",                                  // prop 2 tip
        "TXT_NO_50041",                                  // prop 3 tip
        "TXT_NO_90001",                                  // coming soon
        "TXT_NO_90002", "TXT_NO_90003", "TXT_NO_90004",  // the mini-games' names
        "TXT_NO_90005", "TXT_NO_90006",                  // the merge game's and the puzzle's
        "TXT_NO_90007", "TXT_NO_90008",                  // mini-game 1's guide
        "TXT_NO_90009", "TXT_NO_90010",                  // play, back
        "TXT_NO_90011",                                  // mini-game 3's levels
        "TXT_NO_90012", "TXT_NO_90013", "TXT_NO_90014",  // the bottom bar's short names
        "TXT_NO_90015", "TXT_NO_90016",                  // our games, feedback
        "TXT_NO_91001",                                  // the sign-in's claim with a video
        "TXT_NO_91002", "TXT_NO_91003",                  // mini-game 1's chain, its guide's tip
        "TXT_NO_92001", "TXT_NO_92002",                  // level n, the lives refill offer
        "TXT_NO_93001", "TXT_NO_93002",                  // the skins' names
        "TXT_NO_93003", "TXT_NO_93004", "TXT_NO_93005",  // in use, owned, on trial
        "TXT_NO_93006", "TXT_NO_93007", "TXT_NO_93008",  // locked, unlock skin, buy
        "TXT_NO_93009",                                  // try three days free
    };
};

}  // namespace pf::hub
