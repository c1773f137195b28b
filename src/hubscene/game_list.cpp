/*
 * Switches the hub between the game list and a content area that shows one mini-game at a time.
 * LoadGame makes a board from its template on first use, keeps it in m_gameDict and reuses it
 * afterwards, while OnGoHome hides the boards and brings the list back. Awake subscribes to global
 * events, so the way home, new best scores and the video timer also arrive through handlers. The
 * content area has to be active before LoadGame runs, because its state decides whether the return
 * button appears.
 */
#include "hubscene/game_list.h"

#include <array>

#include "ads/orb_bridge.h"
#include "ads/videocoins.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "hub/timer/ads_manager.h"
#include "hubscene/mini_game.h"
#include "hubscene/pages/page_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/single_instance.h"
#include "platform/log/log.h"

namespace pf::hub {
namespace {

// Indexed by carousel page, so page 0 is game 2, page 1 is game 1 and page 2 is game 3. Page 3
// holds 0, the same answer GameIdOfPage gives for an index outside the table.
constexpr std::array<int, 4> kGameOfPage = {2, 1, 3, 0};
constexpr const char* kFreeVideoKey = "TXT_NO_50037";

bool IsActive(const Ref<GameObject>& object) {
    GameObject* live = object.get();
    return live != nullptr && live->activeSelf();
}

}  // namespace

int GameList::GameIdOfPage(int pageIdx) {
    if (pageIdx < 0 || pageIdx >= static_cast<int>(kGameOfPage.size())) return 0;
    return kGameOfPage[static_cast<size_t>(pageIdx)];
}

const char* GameList::TemplateOf(int gameId) {
    switch (gameId) {
        case 1:
            return "Prefabs/G001";
        case 2:
            return "Prefabs/G002";
        case 3:
            return "Prefabs/G00301";
        default:
            return nullptr;
    }
}

void GameList::Awake() {
    ClaimSingleInstance(*this, instance, KeptAcrossLoads::No);
    // The handlers hold a Ref rather than a bare pointer and test it on each event, so an event
    // that comes after this object is gone does nothing.
    const Ref<GameList> self(this);
    subscriptions_.emplace_back(GlobalEventHandle::DoGoHome, [self] {
        if (GameList* live = self.get()) live->OnGoHome();
    });
    subscriptions_.emplace_back(GlobalEventHandle::OnRefreshMaxScoreHandle,
                                [self](const std::vector<std::string>& array) {
                                    if (GameList* live = self.get()) live->RefreshMaxScore(array);
                                });
    subscriptions_.emplace_back(GlobalEventHandle::AdsHandle,
                                [self](const std::string& timer, bool isWatch) {
                                    if (GameList* live = self.get()) {
                                        live->OnRefreshAdsTimer(timer, isWatch);
                                    }
                                });
}

void GameList::Start() {
    Init();
}

void GameList::OnDestroy() {
    subscriptions_.clear();
    guide_.Kill();
    videoPulse_.Kill();
    // Clears the shared pointer only if it still refers to this object, so destroying a second
    // copy does not unregister the first.
    if (instance.get() == this) instance.reset();
}

void GameList::Init() {
    GM& gm = GM::GetInstance();
    if (gm.isSavedGame()) {
        SetActive(gamelist, false);
        // Activated before LoadGame, which checks this object to choose between showing and hiding
        // the return button. The score passed along has an effect only if the saved game is game
        // 3.
        SetActive(content, true);
        LoadGame(gm.GetSavedGameID(), gm.GetScore(3), false);
    }
    ShowStoredBestScores();
    if (gm.isFirstGame()) {
        gm.SetFristGame();
        // The finger taps the middle card twice a second until the player does something.
        if (GameObject* finger = m_img_finger.get()) {
            finger->SetActive(true);
            Transform* moved = finger->transform();
            guide_ = DOTween::Sequence()
                         .Append(DOScale(moved, 0.8f, 0.25f))
                         .Append(DOScale(moved, 1.0f, 0.25f))
                         .SetLoops(-1);
        }
    }
}

void GameList::LoadGame(int id, int value, bool isPageIn) {
    ShowStoredBestScores();
    if (AdsManager::GetInstance().IsWatch()) OnRefreshAdsTimer("", true);
    if (IsActive(content)) {
        ShowTopBtn();
    } else {
        HideTopBtn();
    }
    // Id 0 refreshes the scores, the video button and the return button but leaves the boards as
    // they are.
    if (id == 0) return;
    for (auto& [gameId, game] : m_gameDict) SetActive(game, false);

    if (GameObject* loaded = m_gameDict[id].get()) {
        loaded->SetActive(true);
        // A kept board is restarted. Only game 3 receives the value: LoadGame(3, 5, true) starts
        // it with 5, whereas LoadGame(1, 5, true) starts game 1 with 0.
        if (auto* game = loaded->GetComponent<MiniGame>()) game->StartNewGame(id == 3 ? value : 0);
    } else {
        const char* path = TemplateOf(id);
        GameObject* made = path != nullptr
                               ? Instantiate(path, content.get() ? content->transform() : nullptr)
                               : nullptr;
        if (made == nullptr) {
            Log::Warning(std::string("game list: mini-game ") + std::to_string(id) +
                         " has no board to show");
            return;
        }
        // A freshly made board gets a start call here only when it is game 3 with a nonzero value.
        if (id == 3 && value != 0) {
            if (auto* game = made->GetComponent<MiniGame>()) game->StartNewGame(value);
        }
        m_gameDict[id] = made;
    }
    shownGame_ = id;
    if (isPageIn) {
        if (GameObject* area = content.get()) {
            Transform* scaled = area->transform();
            // The area starts at 0.3 of its size, overshoots to 1.1 in 0.3 s and settles at 1.0
            // after another 0.1 s.
            scaled->SetLocalScale({0.3f, 0.3f, 1});
            DOTween::Sequence()
                .Append(DOScale(scaled, 1.1f, 0.3f))
                .Append(DOScale(scaled, 1.0f, 0.1f));
        }
    }
}

void GameList::OnClickReturn() {
    GM& gm = GM::GetInstance();
    // The running board gets the first say: if the saved game has a live board with a MiniGame
    // component, that component handles the return and nothing below runs.
    if (gm.GetSavedGameID() != 0) {
        if (GameObject* running = m_gameDict[gm.GetSavedGameID()].get()) {
            if (auto* game = running->GetComponent<MiniGame>()) {
                game->OnClickReturn();
                return;
            }
        }
    }
    HideTopBtn();
    GlobalEventHandle::EmitDoGoHome();
    GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void GameList::OnClickAds() {
    if (auto* coins = gameObject()->GetComponent<ads::videocoins>()) coins->watchtocoins();
}

void GameList::StopGuideAni() {
    guide_.Kill();
    SetActive(m_img_finger, false);
    SetActive(m_img_arrow, false);
}

void GameList::ShowTopBtn() {
    SetActive(m_btn_return, true);
    ads::OrbBridge::HideBanner();
}

void GameList::HideTopBtn() {
    SetActive(m_btn_return, false);
}

void GameList::ShowStoredBestScores() {
    const GM& gm = GM::GetInstance();
    RefreshMaxScore({std::to_string(gm.GetScoreRecord(1)), std::to_string(gm.GetScoreRecord(2)),
                     std::to_string(gm.GetScoreRecord(3))});
}

void GameList::RefreshMaxScore(const std::vector<std::string>& array) {
    const std::array<Ref<ui::Text>, 3> labels = {m_txt_maxScore01, m_txt_maxScore02,
                                                 m_txt_maxScore03};
    // Stops at the shorter of the two lists, so an event carrying two scores leaves the third
    // label unchanged.
    for (size_t i = 0; i < labels.size() && i < array.size(); ++i) {
        if (ui::Text* label = labels[i].get()) label->SetText(array[i]);
    }
}

void GameList::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
    ui::Text* label = m_videoTimer.get();
    if (label != nullptr) label->SetText(isWatch ? Language::GetText(kFreeVideoKey) : timer);
    if (isWatch) {
        PulseVideoButton();
    } else if (videoPulse_.IsActive()) {
        videoPulse_.Kill();
        if (GameObject* button = m_video.get()) {
            // Killing the pulse leaves the button at whatever size and tilt it had reached, so
            // both are put back by hand.
            button->transform()->SetLocalScale({1, 1, 1});
            button->transform()->SetLocalEulerAngles({0, 0, 0});
        }
    }
}

void GameList::PulseVideoButton() {
    GameObject* button = m_video.get();
    // The check for an active pulse matters because LoadGame and the timer event can both ask for
    // one; a second pulse would work against the first.
    if (button == nullptr || videoPulse_.IsActive()) return;
    videoPulse_ = PulseFreeVideo(button->transform());
}

void GameList::OnGoHome() {
    for (auto& [gameId, game] : m_gameDict) SetActive(game, false);
    shownGame_ = 0;
    SetActive(content, false);
    SetActive(gamelist, true);
    HideTopBtn();
    ads::OrbBridge::ShowBanner();
}

int GameList::runningGame() const {
    // shownGame_ counts only while the content area is active, so a remembered id is reported as 0
    // once the area is hidden.
    return IsActive(content) ? shownGame_ : 0;
}

}  // namespace pf::hub
