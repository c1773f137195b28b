#include "minigames/game1/rules/game1_data_loader.h"

#include <algorithm>
#include <limits>

#include "hub/rewards/achive_data.h"
#include "hub/rewards/task_data.h"
#include "hub/state/configs.h"
#include "hub/state/constant.h"
#include "hub/state/gm.h"
#include "platform/core/engine.h"
#include "platform/core/parse_int.h"
#include "platform/core/saturating_sum.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"

namespace pf::game1 {
namespace {

using hub::AchiveData;
using hub::GM;
using hub::TaskData;

constexpr int kLowestNew = 1, kHighestNew = 5;
constexpr int kHeartDrawMax = 99, kHeartFrom = 97;
// A life table whose draws keep answering 0 cannot fill a slot; after this many tries the slot
// gets the smallest life instead of looping for ever.
constexpr int kLifeRedraws = 64;
constexpr int kFallbackLife = 1;

// Rows listed from row 0 (the bottom).
constexpr std::array<int, Game1DataLoader::CELL_COUNT> kGuideBoard = {
    4, 1, 1, 5, 5,  //
    1, 3, 2, 4, 2,  //
    3, 2, 1, 2, 1,  //
    3, 2, 1, 2, 3,  //
    5, 4, 5, 3, 2,
};

template <size_t N>
std::string Join(const std::array<int, N>& values) {
    std::string text;
    text.reserve(N * 3);
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// The items of a saved list; nothing when an item is no int at least `min` or there are more
// than `maxCount` items.
std::optional<std::vector<int>> ParseList(const std::string& text, size_t maxCount, int min) {
    std::vector<int> values;
    size_t start = 0;
    while (start <= text.size()) {
        size_t at = text.find(',', start);
        if (at == std::string::npos) at = text.size();
        const auto value = ParseInt(std::string_view(text).substr(start, at - start));
        if (!value || *value < min || values.size() == maxCount) return std::nullopt;
        values.push_back(*value);
        start = at + 1;
    }
    return values;
}

}  // namespace

Game1DataLoader& Game1DataLoader::GetInstance() {
    return Engine::current().context().GetOrCreate<Game1DataLoader>(
        [] { return new Game1DataLoader(); });
}

void Game1DataLoader::ResetInstance() {
    Engine::current().context().Erase<Game1DataLoader>();
}

// Seeded from the engine's random source, so a seeded engine replays the same games.
Game1DataLoader::Game1DataLoader() : rd(Random::source().NextU32()) {}

void Game1DataLoader::Start() {
    GM& gm = GM::GetInstance();
    ForgetSaved();
    // The loader outlives the game's view: a chain cut short by leaving, a heart (never saved)
    // and an armed, unpaid prop do not come back with the board.
    isPlaying = false;
    m_heartIndex = -1;
    m_curPropId = 0;
    events_.clear();
    m_score = gm.GetScore(GAME_ID);
    m_maxScore = gm.GetScoreRecord(GAME_ID);
    map_.fill(0);
    // Another game's saved text is no board of this one.
    const bool saved = gm.isSavedGame() && gm.GetSavedGameID() == GAME_ID;
    if (saved) {
        LoadBoard(gm.GetSavedGameMap());
    } else {
        NewBoard();
    }
    if (!saved || !LoadLives(gm.GetSavedLife())) FillLife(true);
    // The fall the left game did not get to.
    if (std::find(map_.begin(), map_.end(), 0) != map_.end()) Down();
    SaveGame();
    gm.SetSavedGameID(GAME_ID);
}

void Game1DataLoader::LoadBoard(const std::string& text) {
    // Cleared cells (0) are kept: a game left between a merge and its fall was saved with them.
    const auto values = ParseList(text, CELL_COUNT, 0);
    if (!values || values->size() != static_cast<size_t>(CELL_COUNT)) {
        Log::Warning("Game 1: the saved board is unreadable; a new board starts");
        NewBoard();
        return;
    }
    std::copy(values->begin(), values->end(), map_.begin());
}

bool Game1DataLoader::LoadLives(const std::string& text) {
    bloodList_.fill(0);
    const auto values = ParseList(text, LIFE_SLOTS, 0);
    if (!values) {
        Log::Warning("Game 1: the saved lives are unreadable; the lives start over");
        return false;
    }
    // Lives are taken from the front: a damaged text with gaps closes up, so no life is stranded
    // behind an empty front slot.
    std::copy_if(values->begin(), values->end(), bloodList_.begin(),
                 [](int life) { return life > 0; });
    return true;
}

void Game1DataLoader::StartNewGame() {
    GM& gm = GM::GetInstance();
    // The slot's old board and lives go; the SaveGame below writes the new ones.
    gm.SetSavedGameID(GAME_ID);
    gm.ResetToNewGame();
    ForgetSaved();
    m_heartIndex = -1;
    m_score = 0;
    m_curPropId = 0;
    isPlaying = false;
    m_maxScore = gm.GetScoreRecord(GAME_ID);
    map_.fill(0);
    NewBoard();
    FillLife(true);
    SaveGame();
    Record({.kind = Game1Event::Kind::refresh});
}

void Game1DataLoader::NewBoard() {
    if (PlayerPrefs::GetInt(GUIDE_KEY, 0) == 0) {
        map_ = kGuideBoard;
        return;
    }
    map_.fill(0);
    for (int i = 0; i < CELL_COUNT; ++i) {
        do {
            map_[i] = rd.Range(kLowestNew, kHighestNew + 1);
        } while (GetDeletList(i).size() > 2);
    }
}

void Game1DataLoader::SaveGame() {
    if (holdSaves_) {
        savePending_ = true;
        return;
    }
    GM& gm = GM::GetInstance();
    // Only what changed since this loader's last save is written (an empty text leaves its key
    // as it is): most steps change the board alone.
    std::string board = BoardText(), life = LifeText();
    gm.SaveGame(board != savedBoard_ ? board : "", life != savedLife_ ? life : "",
                GM::KEEP_POSITION, GM::KEEP_POSITION);
    savedBoard_ = std::move(board);
    savedLife_ = std::move(life);
    if (m_score != savedScore_) {
        gm.SaveScore(GAME_ID, m_score);
        savedScore_ = m_score;
    }
}

void Game1DataLoader::ForgetSaved() {
    savedBoard_.clear();
    savedLife_.clear();
    savedScore_ = std::nullopt;
}

std::string Game1DataLoader::BoardText() const {
    return Join(map_);
}

std::string Game1DataLoader::LifeText() const {
    return Join(bloodList_);
}

int Game1DataLoader::GetNumber(int index) const {
    return IsCell(index) ? map_[index] : 0;
}

void Game1DataLoader::setNumber(int index, int value) {
    if (IsCell(index)) map_[index] = value;
}

void Game1DataLoader::AddNumber(int index, int value) {
    if (IsCell(index)) map_[index] = std::max(0, SaturatingSum(map_[index], value));
}

int Game1DataLoader::GetMapMaxNumber() const {
    return std::max(1, *std::max_element(map_.begin(), map_.end()));
}

std::vector<int> Game1DataLoader::GetDeletList(int index) const {
    std::vector<int> list;
    if (!IsCell(index)) return list;
    std::array<bool, CELL_COUNT> seen{};
    // Depth first in the order left, right, down, up: the same visiting order as a recursive
    // fill, without recursion.
    struct Frame {
        int cell;
        int next;
    };
    std::array<Frame, CELL_COUNT> stack;
    int depth = 0;
    const int number = map_[index];
    seen[index] = true;
    list.push_back(index);
    stack[depth++] = {index, 0};
    while (depth > 0) {
        Frame& top = stack[depth - 1];
        const int row = GetRow(top.cell), col = GetCol(top.cell);
        int neighbour = -1;
        while (top.next < 4 && neighbour < 0) {
            switch (top.next++) {
                case 0:
                    if (col > 0) neighbour = top.cell - 1;
                    break;
                case 1:
                    if (col < CONSTANT_MAP_COL - 1) neighbour = top.cell + 1;
                    break;
                case 2:
                    if (row > 0) neighbour = top.cell - CONSTANT_MAP_COL;
                    break;
                default:
                    if (row < CONSTANT_MAP_ROW - 1) neighbour = top.cell + CONSTANT_MAP_COL;
                    break;
            }
            if (neighbour >= 0 && (seen[neighbour] || map_[neighbour] != number)) neighbour = -1;
        }
        if (neighbour < 0) {
            --depth;
            continue;
        }
        seen[neighbour] = true;
        list.push_back(neighbour);
        stack[depth++] = {neighbour, 0};
    }
    return list;
}

int Game1DataLoader::TakeLife(int index) {
    if (!IsCell(index) || isPlaying || IsGameOver()) return 0;
    if (PlayerPrefs::GetInt(GUIDE_KEY, 0) == 0) PlayerPrefs::SetInt(GUIDE_KEY, 1);
    const int before = map_[index];
    const int life = GetBlood();
    AddNumber(index, life);
    Record({.kind = Game1Event::Kind::place, .cell = index, .value = life, .before = {before}});
    return life;
}

bool Game1DataLoader::ResolveLife(int index) {
    isPlaying = false;
    const bool merged = Delete(index);
    TaskData::GetInstance().Add(TASK_LIFE_PLACED, 1, true);
    return merged;
}

bool Game1DataLoader::Delete(int index) {
    if (GetNumber(index) > 0) return Delete(GetDeletList(index), index);
    Down();
    return false;
}

bool Game1DataLoader::Delete(const std::vector<int>& list, int index) {
    if (list.size() <= 2 || !IsCell(index)) {
        SaveGame();
        return false;
    }
    isPlaying = true;
    std::vector<int> before;
    before.reserve(list.size());
    for (int k : list) before.push_back(GetNumber(k));
    map_[index] = SaturatingSum(map_[index], 1);
    TaskData& tasks = TaskData::GetInstance();
    AchiveData& achives = AchiveData::GetInstance();
    long long clearedSum = 0;
    int clearedCount = 0;
    for (int k : list) {
        if (!IsCell(k)) continue;
        if (k == index) {
            const int v = map_[k];
            if (v > tasks.Get(TASK_MAX_VALUE).value) tasks.Add(TASK_MAX_VALUE, v, false);
            if (v > achives.Get(ACHIVE_MAX_VALUE).value) {
                achives.Add(ACHIVE_MAX_VALUE, v, false);
                if (v >= MAX_NUMBER_SHOWN_FROM) {
                    Record({.kind = Game1Event::Kind::compMaxNumber, .value = v});
                }
            }
            continue;
        }
        clearedSum += map_[k];
        ++clearedCount;
        map_[k] = 0;
    }
    // The cleared cells count once for the whole group: the totals are those of one step per
    // cell, with one write and one event each instead of one per cell.
    if (clearedCount > 0) {
        AddScore(SaturatingSum(10 * clearedSum, 0));
        GM::GetInstance().AddExp(SaturatingSum(4 * clearedSum, 0));
        achives.Add(ACHIVE_CLEAR, clearedCount, true);
        tasks.Add(TASK_CLEAR, clearedCount, true);
    }
    Record({.kind = Game1Event::Kind::merge,
            .cell = index,
            .value = map_[index],
            .cells = list,
            .before = std::move(before)});
    RandomHeart(index);
    SaveGame();
    return true;
}

void Game1DataLoader::AddScore(int value) {
    m_score = SaturatingSum(m_score, value);
    if (m_score <= m_maxScore) return;
    m_maxScore = m_score;
    AchiveData::GetInstance().Add(ACHIVE_SCORE, m_maxScore, false);
    GM::GetInstance().SaveScoreRecord(GAME_ID, m_maxScore);
}

void Game1DataLoader::Down() {
    std::vector<sDropData> moves;
    std::vector<int> created, numbers;
    for (int col = 0; col < CONSTANT_MAP_COL; ++col) {
        int filled = 0;
        for (int row = 0; row < CONSTANT_MAP_ROW; ++row) {
            const int from = GetIndex(row, col);
            if (map_[from] <= 0) continue;
            const int to = GetIndex(filled++, col);
            if (to != from) {
                map_[to] = map_[from];
                map_[from] = 0;
                moves.push_back({from, to});
            }
        }
        for (int row = filled; row < CONSTANT_MAP_ROW; ++row) {
            const int cell = GetIndex(row, col);
            map_[cell] = rd.Range(kLowestNew, kHighestNew + 1);
            created.push_back(cell);
            numbers.push_back(map_[cell]);
        }
    }
    SaveGame();
    Record({.kind = Game1Event::Kind::drop,
            .cells = std::move(created),
            .numbers = std::move(numbers),
            .moves = std::move(moves)});
}

Game1DataLoader::ChainStep Game1DataLoader::AutoDelete() {
    for (int i = CELL_COUNT - 1; i >= 0; --i) {
        const std::vector<int> list = GetDeletList(i);
        if (list.size() >= 3) {
            Delete(list, i);
            return ChainStep::Merged;
        }
    }
    if (UseHeart()) return ChainStep::HeartUsed;
    isPlaying = false;
    return ChainStep::None;
}

void Game1DataLoader::RandomHeart(int index) {
    // Cell 0 can hold the heart too: only -1 means there is none.
    if (m_heartIndex >= 0) return;
    if (rd.Range(1, kHeartDrawMax + 1) < kHeartFrom) return;
    m_heartIndex = index;
    Record({.kind = Game1Event::Kind::heartAppear, .cell = index});
}

bool Game1DataLoader::UseHeart() {
    if (m_heartIndex < 0) return false;
    // The heart goes as it is used, so the next AutoDelete ends the chain when nothing merges.
    m_heartIndex = -1;
    const int cell = static_cast<int>(std::min_element(map_.begin(), map_.end()) - map_.begin());
    map_[cell] = SaturatingSum(map_[cell], 1);
    SaveGame();
    Record({.kind = Game1Event::Kind::heartUse, .cell = cell, .value = map_[cell]});
    return true;
}

int Game1DataLoader::GetBlood() {
    const int life = bloodList_[0];
    if (life == 0) return 0;
    std::copy(bloodList_.begin() + 1, bloodList_.end(), bloodList_.begin());
    bloodList_[LIFE_SLOTS - 1] = 0;
    return life;
}

int Game1DataLoader::AddLife() {
    for (int slot = 0; slot < LIFE_SLOTS; ++slot) {
        if (bloodList_[slot] != 0) continue;
        int life = 0;
        for (int tries = 0; life == 0 && tries < kLifeRedraws; ++tries) life = RandomBlood();
        bloodList_[slot] = life != 0 ? life : kFallbackLife;
        Record({.kind = Game1Event::Kind::addLife, .cell = slot, .value = bloodList_[slot]});
        return slot;
    }
    return -1;
}

int Game1DataLoader::RandomBlood() {
    // Weights past the int range's end are never drawn: a table of ordinary weights draws as
    // ever, one whose weights add up beyond the range draws from the part that fits.
    long long sum = 0;
    for (const auto& [key, life] : hub::Configs::TLifes) sum += std::max(0, life.Percent);
    sum = std::min<long long>(sum, std::numeric_limits<int>::max() - 1);
    if (sum <= 0) return kFallbackLife;  // no table: every life is the smallest
    const int r = rd.Range(1, static_cast<int>(sum) + 1);
    long long running = 0;
    for (const auto& [key, life] : hub::Configs::TLifes) {
        running += std::max(0, life.Percent);
        if (running >= r) return life.Number;
    }
    return kFallbackLife;
}

bool Game1DataLoader::IsGameOver() const {
    return std::all_of(bloodList_.begin(), bloodList_.end(), [](int life) { return life == 0; });
}

void Game1DataLoader::FillLife(bool isNewGame) {
    bloodList_.fill(0);
    for (int slot = 0; slot < LIFE_SLOTS; ++slot) {
        if (isNewGame) {
            bloodList_[slot] = 1;
        } else {
            AddLife();
        }
    }
    SaveGame();
}

void Game1DataLoader::ResumeWithNewLives() {
    // The finish dialog emptied the slot's score when the game ended: the game goes on, so
    // every part of it is written again.
    ForgetSaved();
    FillLife(false);
    Record({.kind = Game1Event::Kind::fillLife});
}

bool Game1DataLoader::CheckGameOver() const {
    return !isPlaying && m_heartIndex < 0 && IsGameOver();
}

Game1DataLoader::PropPress Game1DataLoader::OnClickProp(int type) {
    if (type == 1) {
        if (m_curPropId != 1) return PropPress::VideoRequested;
        m_curPropId = 0;
        return PropPress::Disarmed;
    }
    if (type < 2 || type > static_cast<int>(hub::Constant::COMMON_CONFIG_PROP.size())) {
        return PropPress::Unknown;
    }
    if (!GM::GetInstance().isFullGEM(hub::Constant::COMMON_CONFIG_PROP[type - 1])) {
        return PropPress::CannotPay;
    }
    if (m_curPropId == type) {
        m_curPropId = 0;
        return PropPress::Disarmed;
    }
    m_curPropId = type;
    return PropPress::Armed;
}

std::vector<int> Game1DataLoader::Use(int index) {
    std::vector<int> cleared;
    if (m_curPropId == 0 || !IsCell(index) || isPlaying) return cleared;
    const int prop = m_curPropId;
    m_curPropId = 0;
    const int price = hub::Constant::COMMON_CONFIG_PROP[prop - 1];
    GM& gm = GM::GetInstance();
    // The balance may have dropped since the prop was armed.
    if (!gm.isFullGEM(price)) return cleared;
    gm.ConsumeGEM(price);
    if (prop == 1) {
        cleared.push_back(index);
    } else if (prop == 2) {
        const int row = GetRow(index), col = GetCol(index);
        for (int c = 0; c < CONSTANT_MAP_COL; ++c) cleared.push_back(GetIndex(row, c));
        for (int r = 0; r < CONSTANT_MAP_ROW; ++r) {
            if (r != row) cleared.push_back(GetIndex(r, col));
        }
    } else {
        const int number = map_[index];
        for (int i = 0; i < CELL_COUNT; ++i) {
            if (map_[i] == number) cleared.push_back(i);
        }
    }
    std::vector<int> before;
    before.reserve(cleared.size());
    for (int cell : cleared) {
        before.push_back(map_[cell]);
        map_[cell] = 0;
    }
    Record({.kind = Game1Event::Kind::useProp,
            .cell = index,
            .value = prop,
            .cells = cleared,
            .before = std::move(before)});
    AchiveData::GetInstance().Add(ACHIVE_PROP_USED, 1, true);
    SaveGame();
    return cleared;
}

void Game1DataLoader::ResolveChain(ChainStep step) {
    while (step != ChainStep::None) {
        if (step == ChainStep::Merged) {
            AddLife();
            Down();
        }
        step = AutoDelete();
    }
}

// The whole run happens inside one call, so nobody can see the slot between its steps: it is
// written once, before the call returns, with what every step's own save would have left.
class Game1DataLoader::SaveOnce {
public:
    explicit SaveOnce(Game1DataLoader& loader) : loader_(loader) { loader_.holdSaves_ = true; }
    ~SaveOnce() {
        loader_.holdSaves_ = false;
        if (std::exchange(loader_.savePending_, false)) loader_.SaveGame();
    }
    SaveOnce(const SaveOnce&) = delete;
    SaveOnce& operator=(const SaveOnce&) = delete;

private:
    Game1DataLoader& loader_;
};

bool Game1DataLoader::PlaceAndResolve(int index) {
    // Everything one placement stores (the slot, the score, the counts, the experience) is kept
    // together or not at all.
    const PrefsStore::Batch together(Engine::current().prefs());
    const SaveOnce saveOnce(*this);
    if (TakeLife(index) == 0) return false;
    if (ResolveLife(index)) ResolveChain(ChainStep::Merged);
    return true;
}

bool Game1DataLoader::UsePropAndResolve(int index) {
    const PrefsStore::Batch together(Engine::current().prefs());
    const SaveOnce saveOnce(*this);
    if (Use(index).empty()) return false;
    Down();
    ResolveChain(AutoDelete());
    return true;
}

nlohmann::json Game1DataLoader::Describe() const {
    return {{"board", BoardText()},   {"lives", LifeText()},     {"score", m_score},
            {"maxScore", m_maxScore}, {"heart", m_heartIndex},   {"prop", m_curPropId},
            {"playing", isPlaying},   {"gameOver", IsGameOver()}};
}

}  // namespace pf::game1
