/*
 * Keeps the player's progress both in fields and in PlayerPrefs. Diamonds, level, experience, game
 * id and skin are loaded into fields by LoadLocalData, while scores, skin states, dates and flags
 * are read from the settings at each call. A change that others watch is stored first and
 * announced through GlobalEventHandle afterwards, so a listener finds the new value in place. Init
 * or LoadLocalData has to run before AddDiamond, ConsumeGEM or AddExp, because these write the
 * field back over the stored number. Day counts and the current date come from the engine's clock.
 */
#include "hub/state/gm.h"

#include "hub/state/configs.h"
#include "hub/state/constant.h"
#include "hub/state/global_event_handle.h"
#include "platform/core/engine.h"
#include "platform/core/parse_int.h"
#include "platform/core/random.h"
#include "platform/core/saturating_sum.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

constexpr const char* kDiamond = "LocalData_Diamond";
constexpr const char* kLv = "LocalData_Lv";
constexpr const char* kExp = "LocalData_Exp";
constexpr const char* kGameId = "LocalData_GameId";
constexpr const char* kOldGame = "LocalData_OldGame";
constexpr const char* kOldLife = "LocalData_OldLife";
constexpr const char* kOldPosX = "LocalData_OldPosX";
constexpr const char* kOldPosY = "LocalData_OldPosY";
constexpr const char* kOldScore = "LocalData_OldScore";
constexpr const char* kRecordScore = "LocalData_Record_Score";
constexpr const char* kG003RecordScore = "LocalData_G003_Record_Score_";
constexpr const char* kFirstGame = "LocalData_FirstGame";
constexpr const char* kIsFirstFinish = "LocalData_IsFirstFinish";
constexpr const char* kInitTime = "LocalData_InitTime";
constexpr const char* kSkinID = "LocalData_SkinID";
constexpr const char* kSkinData = "LocalData_SkinData";
constexpr const char* kSkinFreeTime = "LocalData_SkinFreeTime";
constexpr const char* kFirstShare = "LocalData_FirstShare";

constexpr const char* kNoDate = "-1";
// This is the length of both stored score lists; game ids 1 to 3 map to list positions 0 to 2.
constexpr int kScoreSlots = 3;
constexpr int kSkinCount = 2;
constexpr int kFinishCountCap = 10;
constexpr int kSkinTrialDays = 3;
// These numbers are what the saved skin list contains, so renumbering them would change the
// meaning of existing saves. GetSkinData also relies on owned being the lowest and on-trial the
// highest.
constexpr int kSkinOwned = 0, kSkinLocked = 1, kSkinOnTrial = 2;

// Keeps empty items, so positions in a list stay meaningful: "4,,6" gives "4", "" and "6", and an
// empty text gives one empty item. The result therefore has at least one item.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        items.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        // After a trailing separator this equals the text's length, which find and substr both
        // accept; the last item is then empty.
        start = at + 1;
    }
    return items;
}

// Reads a stored list of `size` ints; a missing or unreadable item takes its default.
std::vector<int> ReadIntList(const std::string& key, const std::vector<int>& defaults) {
    const std::string text = PlayerPrefs::GetString(key, "");
    std::vector<int> values = defaults;
    if (text.empty()) return values;
    const auto items = Split(text, ',');
    // The result has the length of the defaults whatever is stored, so callers may index it
    // without a check. With three zeros as defaults, "5,x" reads as 5, 0, 0, and a fourth stored
    // item would be ignored.
    for (size_t i = 0; i < values.size() && i < items.size(); ++i) {
        if (auto v = ParseInt(items[i])) values[i] = *v;
    }
    return values;
}

std::string JoinInts(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

DateTime Now() {
    return Engine::current().clock().Now();
}

// Brings a stored level into 1 to CONSTANT_MAXLV, so a stored 0 loads as 1.
int ClampLevel(int level) {
    if (level < 1) return 1;
    return level > Constant::CONSTANT_MAXLV ? Constant::CONSTANT_MAXLV : level;
}

// Skin ids are 1 and 2; anything else stored reads as the first skin.
int ValidSkin(int id) {
    return id >= 1 && id <= kSkinCount ? id : 1;
}

}  // namespace

// Creating the instance loads nothing: its fields hold their initial values until Init or
// LoadLocalData runs. The lambda does the construction because the constructor is private to this
// class.
GM& GM::GetInstance() {
    return Engine::current().context().GetOrCreate<GM>([] { return new GM(); });
}

void GM::ResetInstance() {
    Engine::current().context().Erase<GM>();
}

// A readable date is cut to midnight, but the fallback keeps the current time of day, so two calls
// without a date can return different moments.
DateTime GM::ParseStoredDate(const std::string& text) {
    if (text == kNoDate) return Now();
    if (auto date = DateTime::Parse(text)) return date->Date();
    return Now();
}

long long GM::WholeDaysBetween(const DateTime& from, const DateTime& to) {
    // The division drops the fraction: 47 hours count as 1 day, and 23 hours backwards count as 0,
    // not -1.
    return (to.ToSeconds() - from.ToSeconds()) / 86400;
}

bool GM::Init() {
    SaveInstallTime();
    LoadLocalData();
    return true;
}

// Replaces the fields with the stored values, dropping anything set only through the property
// setters. Level and skin are brought into range here; the settings themselves are not rewritten.
// The consume count and the video flag are not stored and stay as they are.
void GM::LoadLocalData() {
    diamond = PlayerPrefs::GetInt(kDiamond, 0);
    lv = ClampLevel(PlayerPrefs::GetInt(kLv, 1));
    exp = PlayerPrefs::GetInt(kExp, 0);
    m_gameId = PlayerPrefs::GetInt(kGameId, 0);
    m_skinID = ValidSkin(PlayerPrefs::GetInt(kSkinID, 1));
}

int GM::AddDiamond(int value, bool isPlayAni) {
    AddDiamondBase(value);
    GlobalEventHandle::EmitGetDiamondHandle(value, isPlayAni);
    return diamond;
}

// Adds and stores without an event, for callers that do not want the gain announced; AddDiamond is
// the same step followed by the event.
int GM::AddDiamondBase(int value) {
    diamond = SaturatingSum(diamond, value);
    PlayerPrefs::SetInt(kDiamond, diamond);
    return diamond;
}

void GM::ConsumeGEM(int value) {
    // The value is widened before it is negated, since the lowest int has no positive counterpart
    // in int. The balance is not compared with the price here; isFullGEM answers that question
    // beforehand.
    diamond = SaturatingSum(diamond, -static_cast<long long>(value));
    PlayerPrefs::SetInt(kDiamond, diamond);
    GlobalEventHandle::EmitConsumeDiamondHandle(value);
}

// Adds experience and turns it into levels, returning true only if at least one level was gained.
// A level is left when exp exceeds its need, not when it equals it, and the need is subtracted on
// the way. With needs of 100 and 200 for levels 1 and 2, a total of 250 at level 1 becomes level 2
// with 150 left, while a total of exactly 100 stays at level 1.
bool GM::AddExp(int value) {
    exp = SaturatingSum(exp, value);
    const TPlayer* top = Configs::TPlayers.Find(Constant::CONSTANT_MAXLV);
    // At the top level exp is held at that level's need, so the comparison further down finds
    // nothing to spend and the call returns false.
    if (lv >= Constant::CONSTANT_MAXLV) {
        lv = Constant::CONSTANT_MAXLV;
        if (top != nullptr && exp > top->Exp) exp = top->Exp;
    }
    PlayerPrefs::SetInt(kExp, exp);
    // Listeners are told of the gain before levels are worked out, so they see the old level with
    // the full sum. A level gain sends a second event, with true, once both numbers are final.
    GlobalEventHandle::EmitAddExpHandle(false);

    const TPlayer* current = Configs::TPlayers.Find(lv);
    if (current == nullptr || exp <= current->Exp) return false;
    // The top level is a ceiling: a gain that reaches it keeps at most its need, so a table
    // with a non-positive need cannot loop and no level past the top is ever reached.
    // A table's need may be any int, a negative one too: the step is taken in a wider type.
    while (lv < Constant::CONSTANT_MAXLV) {
        const long long left = static_cast<long long>(exp) - current->Exp;
        // Stopping at zero keeps a remainder of at least 1 after each step, in line with the
        // strict comparison above.
        if (left <= 0) break;
        // Adding 0 only brings the wide remainder back into int; a negative need can make it
        // larger than exp was.
        exp = SaturatingSum(left, 0);
        ++lv;
        // Sent once per level inside the loop, so a gain of three levels is counted as three.
        if (achievementSink_) achievementSink_(1, 1, true);
        // If the table has no record for the new level, the previous level's need is used again.
        if (const TPlayer* next = Configs::TPlayers.Find(lv)) current = next;
    }
    if (lv >= Constant::CONSTANT_MAXLV && top != nullptr && exp > top->Exp) exp = top->Exp;
    // The total stored earlier still included the spent experience, so it is overwritten together
    // with the new level before the second event.
    PlayerPrefs::SetInt(kExp, exp);
    PlayerPrefs::SetInt(kLv, lv);
    GlobalEventHandle::EmitAddExpHandle(true);
    return true;
}

// Id 0 stands for no saved game. The answer comes from the settings, so SetGameId, which changes
// only the field, has no effect on it.
bool GM::isSavedGame() const {
    return GetSavedGameID() != 0;
}

int GM::GetSavedGameID() const {
    return PlayerPrefs::GetInt(kGameId, 0);
}

void GM::SetSavedGameID(int id) {
    m_gameId = id;
    PlayerPrefs::SetInt(kGameId, id);
}

std::string GM::GetSavedGameMap() const {
    return PlayerPrefs::GetString(kOldGame, "");
}

std::string GM::GetSavedLife() const {
    return PlayerPrefs::GetString(kOldLife, "");
}

Vector2 GM::GetSavedPos() const {
    return {PlayerPrefs::GetFloat(kOldPosX, 0.0f), PlayerPrefs::GetFloat(kOldPosY, 0.0f)};
}

void GM::SaveGame(const std::string& value, const std::string& life, float x, float y) {
    // One saved game: a kill between its parts would leave a board with another step's lives.
    const PrefsStore::Batch together(Engine::current().prefs());
    // An empty board or life text means leave unchanged, not clear; clearing is done by
    // ResetToNewGame.
    if (!value.empty()) PlayerPrefs::SetString(kOldGame, value);
    if (!life.empty()) PlayerPrefs::SetString(kOldLife, life);
    // An exact float comparison works here because callers pass the same KEEP_POSITION constant,
    // with no arithmetic in between.
    if (x != KEEP_POSITION) PlayerPrefs::SetFloat(kOldPosX, x);
    if (y != KEEP_POSITION) PlayerPrefs::SetFloat(kOldPosY, y);
}

void GM::ResetToNewGame() {
    const PrefsStore::Batch together(Engine::current().prefs());
    // The game id is not among the deleted keys, so isSavedGame keeps its answer after this call.
    for (const char* key : {kOldGame, kOldLife, kOldPosX, kOldPosY}) PlayerPrefs::DeleteKey(key);
}

void GM::SaveScore(int gameID, int score) {
    if (gameID < 1 || gameID > kScoreSlots) return;
    std::vector<int> scores = ReadIntList(kOldScore, std::vector<int>(kScoreSlots, 0));
    // The whole list is read and written back, so the other games' scores survive a change to one
    // slot.
    scores[gameID - 1] = score;
    PlayerPrefs::SetString(kOldScore, JoinInts(scores));
}

int GM::GetScore(int gameID) const {
    if (gameID < 1 || gameID > kScoreSlots) return 0;
    return ReadIntList(kOldScore, std::vector<int>(kScoreSlots, 0))[gameID - 1];
}

void GM::SaveScoreRecord(int gameID, int score) {
    if (gameID < 1 || gameID > kScoreSlots) return;
    std::vector<int> scores = ReadIntList(kRecordScore, std::vector<int>(kScoreSlots, 0));
    // Only a strictly higher score is a record. Slots start at 0, so a score of 0 or less is
    // neither stored nor announced.
    if (scores[gameID - 1] >= score) return;
    scores[gameID - 1] = score;
    PlayerPrefs::SetString(kRecordScore, JoinInts(scores));
    // The event carries the records of all slots as text in game id order, not just the changed
    // one.
    std::vector<std::string> texts;
    for (int s : scores) texts.push_back(std::to_string(s));
    GlobalEventHandle::EmitRefreshMaxScoreHandle(texts);
}

int GM::GetScoreRecord(int gameID) const {
    if (gameID < 1 || gameID > kScoreSlots) return 0;
    return ReadIntList(kRecordScore, std::vector<int>(kScoreSlots, 0))[gameID - 1];
}

// Each level has its own key, the prefix followed by its id. A level without a record reads as -1,
// so reaching checkpoint 0 already counts as progress.
void GM::SaveG003ScoreRecord(int LvID, int CheckPoint) {
    if (CheckPoint > GetG003ScoreRecord(LvID)) {
        PlayerPrefs::SetString(kG003RecordScore + std::to_string(LvID), std::to_string(CheckPoint));
    }
}

int GM::GetG003ScoreRecord(int LvID) const {
    const std::string text = PlayerPrefs::GetString(kG003RecordScore + std::to_string(LvID), "-1");
    return ParseInt(text).value_or(-1);
}

bool GM::isFirstGame() const {
    return PlayerPrefs::GetInt(kFirstGame, 0) == 0;
}

void GM::SetFristGame() {
    PlayerPrefs::SetInt(kFirstGame, 1);
}

// Stays true until two finishes have been counted: with 0 or 1 stored it is true, from 2 on it is
// false.
bool GM::IsFirstFinishGame() const {
    return PlayerPrefs::GetInt(kIsFirstFinish, 0) < 2;
}

void GM::SetFirstFinishGame() {
    const int count = PlayerPrefs::GetInt(kIsFirstFinish, 0);
    // The count stops at 10, which is enough for the test against 2 and keeps it from growing
    // without end.
    if (count < kFinishCountCap) PlayerPrefs::SetInt(kIsFirstFinish, count + 1);
}

int GM::GetLocalSkinID() const {
    return ValidSkin(PlayerPrefs::GetInt(kSkinID, 1));
}

void GM::SetLocalSkinID(int id) {
    m_skinID = id;
    PlayerPrefs::SetInt(kSkinID, id);
    // The id is stored unchecked; GetLocalSkinID and LoadLocalData turn an unknown one into skin 1
    // when reading. The event comes last, so listeners can read the new skin from either the field
    // or the settings.
    GlobalEventHandle::EmitDoTransiformSkin();
}

std::vector<int> GM::GetSkinData() const {
    std::vector<int> statuses = ReadIntList(kSkinData, {kSkinOwned, kSkinLocked});
    const std::vector<int> defaults = {kSkinOwned, kSkinLocked};
    for (size_t i = 0; i < statuses.size(); ++i) {
        // A number that parses but is no known status falls back to its own slot's default: "0,7"
        // reads as owned and locked.
        if (statuses[i] < kSkinOwned || statuses[i] > kSkinOnTrial) statuses[i] = defaults[i];
    }
    return statuses;
}

void GM::SetSkinData(int skinID, int status) {
    if (skinID < 1 || skinID > kSkinCount) return;
    std::vector<int> statuses = GetSkinData();
    statuses[skinID - 1] = status;
    PlayerPrefs::SetString(kSkinData, JoinInts(statuses));
}

namespace {

// Gives exactly one date per skin, whatever the length of the stored text, so callers can index it
// by skin id minus 1.
std::vector<DateTime> ReadSkinFreeTimes() {
    const auto items = Split(PlayerPrefs::GetString(kSkinFreeTime, "-1,-1"), ',');
    std::vector<DateTime> dates;
    for (int i = 0; i < kSkinCount; ++i) {
        dates.push_back(
            GM::ParseStoredDate(i < static_cast<int>(items.size()) ? items[i] : kNoDate));
    }
    return dates;
}

}  // namespace

DateTime GM::GetSkinFreeTime(int skinID) const {
    if (skinID < 1 || skinID > kSkinCount) return Now();
    return ReadSkinFreeTimes()[skinID - 1];
}

void GM::SetSkinFreeTime(int skinID, const DateTime& time) {
    if (skinID < 1 || skinID > kSkinCount) return;
    std::vector<DateTime> dates = ReadSkinFreeTimes();
    dates[skinID - 1] = time;
    std::string text;
    for (size_t i = 0; i < dates.size(); ++i) {
        if (i > 0) text += ',';
        text += FormatStoredDate(dates[i]);
    }
    PlayerPrefs::SetString(kSkinFreeTime, text);
}

// Locks expired trials again. A trial dated the 1st has its end at midnight of the 4th, and one
// whole day must pass after that, so it is locked from the 5th on. A trial without a readable date
// counts as starting now and is left running.
void GM::ResetSkinFreeTime() {
    const std::vector<int> statuses = GetSkinData();
    for (int skin = 1; skin <= kSkinCount; ++skin) {
        if (statuses[skin - 1] != kSkinOnTrial) continue;
        const DateTime trialEnd = GetSkinFreeTime(skin).AddDays(kSkinTrialDays);
        if (WholeDaysBetween(trialEnd, Now()) < 1) continue;
        SetSkinData(skin, kSkinLocked);
        // A skin that has just been locked must not stay worn, so the player goes back to skin 1,
        // which also sends the skin event.
        if (GetLocalSkinID() == skin) SetLocalSkinID(1);
    }
}

void GM::SaveInstallTime() {
    const std::string stored = PlayerPrefs::GetString(kInitTime, kNoDate);
    // Anything that is no date counts as none, so a damaged value gets a real date once.
    if (stored != kNoDate && DateTime::Parse(stored)) return;
    PlayerPrefs::SetString(kInitTime, FormatStoredDate(Now()));
}

DateTime GM::GetInstallTime() const {
    return ParseStoredDate(PlayerPrefs::GetString(kInitTime, kNoDate));
}

// The install date reads as midnight, so this holds until the end of the install day, not for 24
// hours. With the clock set back a day or more before that midnight the count is negative and the
// answer is false.
bool GM::IsNewUser() const {
    return WholeDaysBetween(GetInstallTime(), Now()) == 0;
}

bool GM::isFirstShare() const {
    return PlayerPrefs::GetInt(kFirstShare, 0) == 0;
}

void GM::ResetFirstShare(int value) {
    PlayerPrefs::SetInt(kFirstShare, value);
}

bool GM::IsRandomStatus(int value) {
    return Random::Range(1, 100) < value;
}

}  // namespace pf::hub
