/*
 * Keeps the running game's score and merge count in memory, and the lasting counters and flags in
 * both memory and PlayerPrefs. Awake loads the counters, while hint flags and the voice state are
 * read by their own Load methods. Changes to points and coins are stored at once and then shown on
 * the HUD if there is one.
 */
#include "merge/board/score_handler.h"

#include "merge/screens/in_game_gui.h"
#include "platform/prefs/player_prefs.h"

namespace pf::merge {
namespace {

// Stored counters are never negative; a damaged value counts as none.
int LoadCount(const char* key) {
    const int v = PlayerPrefs::GetInt(key, 0);
    return v < 0 ? 0 : v;
}

void RefreshHudCoins() {
    if (InGameGUI* hud = InGameGUI::instance.get()) hud->RefreshCoins();
}

}  // namespace

int CoinAward(int score, bool watchedAds) {
    if (score < 0) return 0;
    // The division drops the remainder before doubling, so a score of 10 pays 4 and a score of 3
    // pays nothing; with the advertisement 10 pays 10.
    return watchedAds ? score : 2 * (score / 4);
}

void ScoreHandler::Awake() {
    instance = this;
    highScore = LoadCount(keys::kHighScore);
    lifetimeScore = LoadCount(keys::kLifetimeScore);
    specialPoints = LoadCount(keys::kSpecialPoints);
    numberOfTime = LoadCount(keys::kPlayTimes);
}

void ScoreHandler::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// The best score moves along with the running score: at 48 with a best of 50, adding 6 makes both
// 54. Reaching exactly 50 stores and refreshes nothing for the best score.
void ScoreHandler::increaseScore(int valueToAdd) {
    score += valueToAdd;
    lifetimeScore += valueToAdd;
    PlayerPrefs::SetInt(keys::kLifetimeScore, lifetimeScore);
    InGameGUI* hud = InGameGUI::instance.get();
    if (hud != nullptr) hud->RefreshScore();
    if (score > highScore) {
        highScore = score;
        PlayerPrefs::SetInt(keys::kHighScore, highScore);
        if (hud != nullptr) hud->RefreshHighScore();
    }
}

void ScoreHandler::increaseSecondaryScore(int valueToAdd) {
    secondaryScore += valueToAdd;
}

void ScoreHandler::saveHighScoreToPrefs() {
    PlayerPrefs::SetInt(keys::kHighScore, highScore);
}

void ScoreHandler::loadHighScoreFromPrefs() {
    highScore = LoadCount(keys::kHighScore);
}

// Clears only what belongs to one game; the best score, lifetime points and coins carry on.
void ScoreHandler::reset() {
    score = 0;
    secondaryScore = 0;
}

void ScoreHandler::increaseSpecialPoints(int valueToAdd) {
    specialPoints += valueToAdd;
    PlayerPrefs::SetInt(keys::kSpecialPoints, specialPoints);
    RefreshHudCoins();
}

void ScoreHandler::removeSpecialPoints(int specialPointsToRemove) {
    specialPoints -= specialPointsToRemove;
    // Stored at once like every other change: a quit mid-game must not refund what was spent.
    PlayerPrefs::SetInt(keys::kSpecialPoints, specialPoints);
    RefreshHudCoins();
}

void ScoreHandler::AccountData() {
    PlayerPrefs::SetInt(keys::kSpecialPoints, specialPoints);
}

// Uses the current score, so it must run before reset(). Each call pays again.
void ScoreHandler::PayCoinAward(bool watchedAds) {
    increaseSpecialPoints(CoinAward(score, watchedAds));
}

void ScoreHandler::SaveNumberOfTime() {
    numberOfTime += 1;
    PlayerPrefs::SetInt(keys::kPlayTimes, numberOfTime);
}

void ScoreHandler::LoadNumberOfTime() {
    numberOfTime = LoadCount(keys::kPlayTimes);
}

// The flag counts as set only when it holds the exact text "true", which is what IsSet compares
// with and SaveUseDustbinState writes.
void ScoreHandler::LoadFirstUseDustbin() {
    fristUseDustbin = PlayerPrefs::GetString(keys::kFirstUseDustbin, "");
}
void ScoreHandler::SaveUseDustbinState() {
    // The member is changed along with the store, so IsSet sees the new state without another
    // load.
    fristUseDustbin = "true";
    PlayerPrefs::SetString(keys::kFirstUseDustbin, "true");
}
void ScoreHandler::LoadFristUseShovelState() {
    fristUseShovel = PlayerPrefs::GetString(keys::kFirstUseShovel, "");
}
void ScoreHandler::SaveFristUseShovel() {
    fristUseShovel = "true";
    PlayerPrefs::SetString(keys::kFirstUseShovel, "true");
}
void ScoreHandler::LoadFristUseExplodeSkil() {
    fristUseExplodeSkill = PlayerPrefs::GetString(keys::kFirstUseExplode, "");
}
void ScoreHandler::SaveFristExplodeSkillState() {
    fristUseExplodeSkill = "true";
    PlayerPrefs::SetString(keys::kFirstUseExplode, "true");
}
// Until this runs, voiceState holds its initial "on", whatever the store says.
void ScoreHandler::LoadVoiceState() {
    voiceState = PlayerPrefs::GetString(keys::kVoiceState, "");
}
void ScoreHandler::SaveVoiceStateOn() {
    voiceState = "on";
    PlayerPrefs::SetString(keys::kVoiceState, "on");
}
void ScoreHandler::SaveVoiceStateOff() {
    voiceState = "off";
    PlayerPrefs::SetString(keys::kVoiceState, "off");
}

}  // namespace pf::merge
