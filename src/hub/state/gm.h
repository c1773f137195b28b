#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/wall_clock.h"

namespace pf::hub {

// The hub's player profile: diamonds, level and experience, the saved-game slot, the score
// lists, first-run flags, the install date and the skin record. One instance per engine, created
// on first use; every change is written to the stored settings before the call returns.
//
// Stored values are read defensively: an item that does not parse (letters in a number, an
// empty list item, an impossible date) reads as its default, and a list that is too short reads
// its missing items as their defaults.
class GM {
public:
    // Marks a saved coordinate that is to stay unchanged.
    static constexpr float KEEP_POSITION = -9999999.0f;

    // The current engine's profile, made on first use; it goes with its engine.
    static GM& GetInstance();
    // Forgets the instance, so the next GetInstance starts from the stored settings (the hub's
    // full reset).
    static void ResetInstance();

    GM(const GM&) = delete;
    GM& operator=(const GM&) = delete;

    bool Init();
    void LoadLocalData();

    int AddDiamond(int value, bool isPlayAni);
    int AddDiamondBase(int value);
    void ConsumeGEM(int value);
    bool isFullGEM(int value) const { return diamond >= value; }
    bool AddExp(int value);

    bool isSavedGame() const;
    int GetSavedGameID() const;
    void SetSavedGameID(int id);
    std::string GetSavedGameMap() const;
    std::string GetSavedLife() const;
    Vector2 GetSavedPos() const;
    void SaveGame(const std::string& value, const std::string& life, float x, float y);
    // Forgets the slot's board, lives and position: a game started now saves from nothing.
    void ResetToNewGame();

    void SaveScore(int gameID, int score);
    int GetScore(int gameID) const;
    void SaveScoreRecord(int gameID, int score);
    int GetScoreRecord(int gameID) const;
    void SaveG003ScoreRecord(int LvID, int CheckPoint);
    int GetG003ScoreRecord(int LvID) const;

    bool isFirstGame() const;
    void SetFristGame();
    bool IsFirstFinishGame() const;
    void SetFirstFinishGame();

    int GetLocalSkinID() const;
    void SetLocalSkinID(int id);
    std::vector<int> GetSkinData() const;
    void SetSkinData(int skinID, int status);
    DateTime GetSkinFreeTime(int skinID) const;
    void SetSkinFreeTime(int skinID, const DateTime& time);
    // Ends every skin trial that started more than three days ago (the day change runs it).
    void ResetSkinFreeTime();

    void SaveInstallTime();
    DateTime GetInstallTime() const;
    bool IsNewUser() const;

    bool isFirstShare() const;
    void ResetFirstShare(int value);

    // A chance of `value` percent, drawn on the engine's seedable random source.
    bool IsRandomStatus(int value);

    void AddConsumeCount() { ++m_consumeCount; }
    void ResetConsumeCount() { m_consumeCount = 0; }

    // The achievement store counts each level gained here (kind 1); it registers itself when it
    // starts. Arguments: kind, value, whether the value adds to the progress.
    using AchievementSink = std::function<void(int type, int value, bool isMerge)>;
    void SetAchievementSink(AchievementSink sink) { achievementSink_ = std::move(sink); }

    // Properties: writing one changes only the field, not the stored value.
    int Exp() const { return exp; }
    void SetExp(int v) { exp = v; }
    int Diamond() const { return diamond; }
    void SetDiamond(int v) { diamond = v; }
    int Lv() const { return lv; }
    void SetLv(int v) { lv = v; }
    int ConsumeCount() const { return m_consumeCount; }
    void SetConsumeCount(int v) { m_consumeCount = v; }
    int GameId() const { return m_gameId; }
    void SetGameId(int v) { m_gameId = v; }
    int SkinID() const { return m_skinID; }
    void SetSkinID(int v) { m_skinID = v; }
    bool IsPlayVedioAds() const { return m_isPlayVedioAds; }
    void SetIsPlayVedioAds(bool v) { m_isPlayVedioAds = v; }

    // Stored dates: written "yyyy-MM-dd"; "-1", and anything that is no calendar date, reads
    // as now. A stored date reads as midnight of its day.
    static DateTime ParseStoredDate(const std::string& text);
    static std::string FormatStoredDate(const DateTime& date) { return date.ToDateString(); }
    // Whole days from `from` to `to`, rounded toward zero.
    static long long WholeDaysBetween(const DateTime& from, const DateTime& to);

private:
    GM() = default;

    int diamond = 0;
    int lv = 1;
    int exp = 0;
    int m_consumeCount = 0;
    int m_gameId = 0;
    int m_skinID = 1;
    bool m_isPlayVedioAds = false;
    AchievementSink achievementSink_;
};

}  // namespace pf::hub
