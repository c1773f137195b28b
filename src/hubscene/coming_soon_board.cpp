/*
 * Builds placeholder pages out of code, so the hub has something to open for each of these paths.
 * The register function pairs a path with a fill function, and the fill functions put a card, its
 * labels and its buttons under the page's root. Buttons do not touch other pages directly: they
 * emit global events that ask for a page by name. Paths that already have a template are skipped,
 * so a real page has to be registered before this runs to win.
 */
#include "hubscene/coming_soon_board.h"

#include <string>

#include "ads/ad_popups.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hubscene/hub_look.h"
#include "hubscene/main_scene.h"
#include "hubscene/page_back_key.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using ui::Layout;

// Used by the board's button and by OnClickReturn, so both ways out send the same two events in
// the same order: first go home, then the page "main".
void BackToGameList() {
    GlobalEventHandle::EmitDoGoHome();
    GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

// A card in the middle of its page with a title, a line of text and room for buttons below.
GameObject* AddCard(GameObject& root, const std::string& titleKey, const std::string& bodyKey) {
    // Offsets count from the card's centre with up as positive. The card is 900 high, so its lower
    // edge is at -450, and a 130 high button at -350 reaches down to -415 and still fits.
    GameObject* card = ui::AddPanel(root.transform(), "Card", Layout::Centre({880, 900}, {0, 60}),
                                    look::kCard, "rounded_rect");
    ads::AddLocalizedLabel(card->transform(), "Title", Layout::Centre({800, 140}, {0, 330}),
                           titleKey, 76, look::kTitle);
    ads::AddLocalizedLabel(card->transform(), "Body", Layout::Centre({780, 220}, {0, 150}), bodyKey,
                           50, look::kBody);
    return card;
}

void AddCardButton(GameObject* card, const std::string& name, const std::string& key, float y,
                   Color color, std::function<void()> onClick) {
    ads::AddLocalizedButton(card->transform(), name, Layout::Centre({560, 130}, {0, y}), key,
                            std::move(onClick), color, 52);
}

void FillBoard(GameObject& root, int gameId, const std::string& titleKey) {
    root.AddComponent<ComingSoonBoard>();
    GameObject* card = AddCard(root, titleKey, look::kComingSoonKey);
    ads::AddLocalizedLabel(card->transform(), "BestTitle", Layout::Centre({380, 80}, {-120, -170}),
                           look::kBestKey, 48, look::kBody);
    // The record is turned into text once, while the board is being filled; nothing here refreshes
    // the label afterwards.
    ui::AddLabel(card->transform(), "txt_best", Layout::Centre({200, 80}, {170, -170}),
                 std::to_string(GM::GetInstance().GetScoreRecord(gameId)), 56, look::kTitle);
    AddCardButton(card, "btn_return", look::kBackKey, -320, look::kBlue, BackToGameList);
}

}  // namespace

// The override is empty because the card has no round to set up; the value is ignored.
void ComingSoonBoard::StartNewGame(int /*value*/) {}

void ComingSoonBoard::OnClickReturn() {
    BackToGameList();
}

void RegisterComingSoonTemplates(Engine& engine) {
    // Capturing the engine by reference is enough, since this helper is used only within the call.
    const auto add = [&engine](const std::string& path, std::function<void(GameObject&)> fill) {
        if (!engine.HasTemplate(path)) ui::RegisterPanelTemplate(engine, path, std::move(fill));
    };
    add("Prefabs/G001", [](GameObject& root) { FillBoard(root, 1, look::kGame1Key); });
    add("Prefabs/G002", [](GameObject& root) { FillBoard(root, 2, look::kGame2Key); });
    add("Prefabs/G00301", [](GameObject& root) { FillBoard(root, 3, look::kGame3Key); });

    add("Prefabs/G00103", [](GameObject& root) {
        root.AddComponent<PageBackKey>();
        GameObject* card = AddCard(root, look::kGuideTitleKey, look::kGuideBodyKey);
        // The click comes long after filling has ended, so the handler keeps a Ref to the page
        // instead of the `root` parameter and checks it before use.
        const Ref<GameObject> page(&root);
        AddCardButton(card, "btn_play", look::kPlayKey, -200, look::kGreen, [page] {
            // The flag is stored before the game is asked for, so whatever reacts to the event
            // already reads the guide as seen.
            PlayerPrefs::SetInt(MainScene::kGuideKey, 1);
            if (GameObject* live = page.get()) live->SetActive(false);
            GlobalEventHandle::EmitClickPageButtonHandle("Game01", 0);
        });
        // Unlike a board's return, the guide and the level map ask only for the page and emit no
        // go-home event.
        AddCardButton(card, "btn_return", look::kBackKey, -350, look::kBlue,
                      [] { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); });
    });
    add("Prefabs/G003", [](GameObject& root) {
        root.AddComponent<PageBackKey>();
        GameObject* card = AddCard(root, look::kLevelsKey, look::kComingSoonKey);
        AddCardButton(card, "btn_return", look::kBackKey, -320, look::kBlue,
                      [] { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); });
    });
}

}  // namespace pf::hub
