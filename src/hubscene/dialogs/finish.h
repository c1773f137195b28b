#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf
namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::hub {

// The second chance at the end of a lost mini-game ("Prefabs/finish"): go on after a video or
// for diamonds before the timer runs out, or give up and see the result.
class Finish : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/finish";
    static constexpr const char* kGame1Result = "Prefabs/G00102";
    static constexpr const char* kGame2Result = "Prefabs/G00203";
    static constexpr int kContinueDiamonds = 100;
    static constexpr float kTimerSeconds = 10.0f;
    static constexpr float kGiveUpDelay = 2.0f;
    static constexpr int kTypeVideo = 1;
    static constexpr int kTypeDiamonds = 2;

    // What the games fill in: mini-game 1's lives refill (it also raises the game's own refill
    // event), mini-game 2's board going on after the second chance, and the result dialog's
    // numbers once it is made.
    static inline std::function<void()> fillLife;
    static inline std::function<void()> game2Refresh;
    static inline std::function<void(GameObject& result, int gameId, int score, int best)>
        fillResult;
    static inline Ref<Finish> current;
    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    int m_gameID = 1;
    int m_number = 1;
    int m_type = kTypeVideo;
    Ref<GameObject> m_g00101, m_g00201;
    Ref<ui::Text> m_txt_g00101, m_txt_g00201;
    Ref<ui::Image> m_progress;
    Ref<GameObject> m_btn_continue, m_btn_coins, m_btn_no;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Load(int gameId, int number);
    void OnClickAds();
    static void watchandresume();
    void OnClickCoin();
    void OnClickAgain();
    void ShowFinish();

    // Which of the first finished games this one is (free of advertisements).
    bool isFirstFinish() const { return firstFinish_; }

private:
    static void ResumeGame1();

    Sequence pulse_, giveUpIn_;
    Tween timer_;
    int score_ = 0;
    bool firstFinish_ = true;
    bool done_ = false;
};

// Mini-game 1's video offer: a video, or no thanks.
class G1Dialog : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/G1Dialog";

    std::function<void()> OnClickAdsHandle;
    std::function<void()> OnClickCloseHandle;

    void OnClickADS();
    void OnClickClose();
};

void RegisterFinishTemplates(Engine& engine);

}  // namespace pf::hub
