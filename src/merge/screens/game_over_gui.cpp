/*
 * Fills and drives the result panel. Start crops the stored screenshot into a thumbnail once,
 * while Update copies the score handler's numbers into the texts and the level ring every frame.
 * The restart and home buttons hide the panel and hand over to the game and GUI managers; the
 * share button leaves it open.
 */
#include "merge/screens/game_over_gui.h"

#include <algorithm>
#include <optional>
#include <string>

#include "device/screenshot_handler.h"

#include "merge/board/game_manager.h"
#include "merge/board/level_handler.h"
#include "merge/board/score_handler.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/share_gui.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/sprite_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

void SetText(const Ref<ui::Text>& text, int value) {
    if (ui::Text* t = text.get()) t->SetText(std::to_string(value));
}

constexpr int kThumbnailWidth = 1080, kThumbnailHeight = 1920;
constexpr const char* kThumbnailSprite = "device/screenshotThumbnail";

}  // namespace

void GameOverGUI::Start() {
    device::ScreenshotHandler* handler = device::ScreenshotHandler::instance.get();
    SpriteRegistry& sprites = gameObject()->engine().GetSystem<SpriteRegistry>();
    std::optional<SpriteRegistry::Sprite> shot;
    // With no handler or no screenshot name, shot stays empty and the check below ends Start
    // without a thumbnail.
    if (handler != nullptr && !handler->screenshot.empty())
        shot = sprites.Find(handler->screenshot);
    // The thumbnail is the capture's 1080 x 1920 from its bottom-left corner; a smaller capture
    // gives none.
    if (!shot || shot->image == nullptr || shot->image->width < kThumbnailWidth ||
        shot->image->height < kThumbnailHeight) {
        Log::Error("无图");
        return;
    }
    const Image& texture = *shot->image;
    Image thumbnail(kThumbnailWidth, kThumbnailHeight);
    // Rows are stored from the top, so reaching the bottom part means skipping the surplus above
    // it: a capture 2400 high skips 480 rows, and thumbnail row 0 comes from row 480.
    const int skipRows = texture.height - kThumbnailHeight;
    for (int row = 0; row < kThumbnailHeight; ++row) {
        // Four bytes per pixel. The cast comes before the multiplications, so the offset is
        // computed in the wider type.
        const auto from = texture.pixels.begin() +
                          static_cast<std::ptrdiff_t>(row + skipRows) * texture.width * 4;
        // Takes the first 1080 pixels of the row and drops those further right. The size check
        // above keeps both ranges inside their buffers.
        std::copy(
            from, from + kThumbnailWidth * 4,
            thumbnail.pixels.begin() + static_cast<std::ptrdiff_t>(row) * kThumbnailWidth * 4);
    }
    // Hands over the pixels by move, so thumbnail must not be used after this. The image below
    // refers to the result by name.
    sprites.DefineImage(kThumbnailSprite, std::move(thumbnail));
    if (GameObject* holder = screenshotImage.get()) {
        if (auto* image = holder->GetComponent<ui::Image>()) image->sprite = kThumbnailSprite;
    }
}

void GameOverGUI::Update() {
    ScoreHandler* s = ScoreHandler::instance.get();
    // Without a score handler the texts keep their last values.
    if (s == nullptr) return;
    SetText(coinsText, s->specialPoints);
    // Level and ring both derive from lifetimeScore, so they agree; the score text shows the
    // separate score field.
    SetText(levelText, LevelHandler::GetLevelByExp(s->lifetimeScore));
    SetText(mergedText, s->secondaryScore);
    SetText(scoreText, s->score);
    if (ui::Image* ring = levelCircleFilled.get()) {
        ring->SetFillAmount(LevelHandler::fillValueByExp(s->lifetimeScore));
    }
}

void GameOverGUI::Activate() {
    gameObject()->SetActive(true);
}
void GameOverGUI::Deactivate() {
    gameObject()->SetActive(false);
}

void GameOverGUI::OnRestartButtonClick() {
    if (GameManager* game = GameManager::instance.get()) game->RestartGame(1);
    Deactivate();
    // Shows the in-game interface again, which AccountGameOver closed before the bookkeeping
    // began.
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowInGameGUI();
}

void GameOverGUI::OnHomeButtonClick() {
    Deactivate();
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = GUIManager::instance.get()) gui->ShowMainMenuGUI(0);
}

void GameOverGUI::OnShareButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    ShareScreenshot();
}

}  // namespace pf::merge
