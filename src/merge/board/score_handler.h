#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

// The stored-settings keys of the merge game.
namespace keys {
inline constexpr const char* kHighScore = "HIGHSCORE";
inline constexpr const char* kLifetimeScore = "LIFETIMESCORE";
inline constexpr const char* kSpecialPoints = "SPECIALPOINTS";
inline constexpr const char* kPlayTimes = "playTimes";
inline constexpr const char* kFirstUseDustbin = "fristUseDustbin";
inline constexpr const char* kFirstUseShovel = "fristUseShovel";
inline constexpr const char* kFirstUseExplode = "first_use_explode";
inline constexpr const char* kVoiceState = "voiceState";
}  // namespace keys

// The coins paid at the end of a game: twice a quarter of the score, or the whole score when
// the reward advertisement was watched.
int CoinAward(int score, bool watchedAds);

// Score, merge count, best score, all-time points, coins, finished games and the hint flags;
// the only reader and writer of the merge game's stored settings.
class ScoreHandler : public Component {
public:
    static inline Ref<ScoreHandler> instance;

    int score = 0;
    int secondaryScore = 0;
    int highScore = 0;
    int lifetimeScore = 0;
    int specialPoints = 0;
    int numberOfTime = 0;
    std::string fristUseDustbin;
    std::string fristUseShovel;
    std::string fristUseExplodeSkill;
    std::string voiceState = "on";

    void Awake() override;
    void OnDestroy() override;

    void increaseScore(int valueToAdd);
    void increaseSecondaryScore(int valueToAdd);
    void saveHighScoreToPrefs();
    void loadHighScoreFromPrefs();
    void reset();

    void increaseSpecialPoints(int valueToAdd);
    void removeSpecialPoints(int specialPointsToRemove);
    void AccountData();
    // Pays the end-of-game award.
    void PayCoinAward(bool watchedAds);

    void SaveNumberOfTime();
    void LoadNumberOfTime();
    void LoadFirstUseDustbin();
    void SaveUseDustbinState();
    void LoadFristUseShovelState();
    void SaveFristUseShovel();
    void LoadFristUseExplodeSkil();
    void SaveFristExplodeSkillState();
    void LoadVoiceState();
    void SaveVoiceStateOn();
    void SaveVoiceStateOff();

    static bool IsSet(const std::string& flag) { return flag == "true"; }
};

}  // namespace pf::merge
