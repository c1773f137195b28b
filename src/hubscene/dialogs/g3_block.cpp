/*
 * Places and draws the pieces of mini-game 3: the coloured blocks of the board and the numbered
 * buttons of its level map. Both turn an index into a row and column and then into a position
 * centred on their parent. They read the shared G3Board statics, so the column count, cell size
 * and checkpoint count must be set before Init, because a later change moves nothing already
 * placed. A click on a playable level button goes out through the static onCheckpoint handler.
 */
#include "hubscene/dialogs/g3_block.h"

#include "hub/state/gm.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pf::hub {
namespace {

constexpr float kLeftEdge = 282;
constexpr float kTopEdge = 281;
constexpr float kItemLeft = 225;
constexpr float kItemTop = 45;

void Place(GameObject* object, Vector2 at) {
    if (auto* rect = object->GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition(at);
    } else {
        object->transform()->SetLocalPosition({at.x, at.y, 0});
    }
}

}  // namespace

// With no columns set yet, the index becomes a column of row 0, which avoids a division by zero.
// With 5 columns, index 7 gives row 1, column 2.
std::array<int, 2> G3Block::RowCol(int idx, int columns) {
    if (columns == 0) return {0, idx};
    return {idx / columns, idx % columns};
}

// Gives the cell's centre, with y falling as rows go down. For 100 by 100 cells, row 1, column 2
// gives x = 200 + 50 - 282 = -32 and y = 281 - 100 - 50 = 131.
Vector2 G3Block::CellPosition(int blockRow, int blockCol, Vector2 cellSize) {
    return {cellSize.x * static_cast<float>(blockCol) + cellSize.x / 2 - kLeftEdge,
            kTopEdge - cellSize.y * static_cast<float>(blockRow) - cellSize.y / 2};
}

void G3Block::Init(int idx, int colorIndex) {
    index = idx;
    color = colorIndex;
    SetPosition(idx);
    SetColor(colorIndex);
}

void G3Block::SetPosition(int idx) {
    const std::array<int, 2> at = RowCol(idx, G3Board::columns);
    SetPosition(at[0], at[1]);
}

void G3Block::SetPosition(int blockRow, int blockCol) {
    row = blockRow;
    col = blockCol;
    Place(gameObject(), CellPosition(blockRow, blockCol, G3Board::cellSize));
}

void G3Block::SetColor(int colorIndex) {
    color = colorIndex;
    const std::vector<Color>& palette =
        GM::GetInstance().GetLocalSkinID() == kSecondSkin ? colors2 : colors;
    // An index outside the palette is still stored in color, but the image keeps the tint it had.
    if (colorIndex < 0 || static_cast<size_t>(colorIndex) >= palette.size()) {
        pf::Log::Warning("hub: game 3 has no block colour " + std::to_string(colorIndex));
        return;
    }
    if (ui::Image* image = img_block.get())
        image->SetColor(palette[static_cast<size_t>(colorIndex)]);
}

void G3Block::SetContentSize(float x, float y) {
    width = x;
    height = y;
    if (ui::Image* image = img_block.get()) {
        if (auto* rect = image->gameObject()->GetComponent<ui::RectTransform>()) {
            rect->sizeDelta = {x, y};
        }
    }
}

// Half the height of the full rows lifts the grid. With 10 checkpoints, 10 / 4 = 2 full rows give
// top = 150, so row 1, column 2 lands at (75, -45).
Vector2 G3LevelItem::ItemPosition(int itemRow, int itemCol, int checkpointCount) {
    const int top = (checkpointCount / kColumns) * kSpacing / 2;
    return {static_cast<float>(itemCol * kSpacing) - kItemLeft,
            static_cast<float>(top - itemRow * kSpacing) - kItemTop};
}

void G3LevelItem::Start() {
    if (auto* button = gameObject()->GetComponent<ui::Button>()) {
        // The listener holds a Ref, so a click after the item is destroyed does nothing.
        button->onClick.Add([self = Ref<G3LevelItem>(this)] {
            if (G3LevelItem* live = self.get()) live->OnClick();
        });
    }
    Redraw();
}

void G3LevelItem::Init(int num, int idx, const std::string& levelKey) {
    index = idx;
    key = levelKey;
    SetNumber(num);
    SetPosition(idx);
}

void G3LevelItem::SetNumber(int num) {
    number = num;
    Redraw();
}

void G3LevelItem::SetCheckpointStatus(bool playable) {
    activity = playable;
    Redraw();
}

void G3LevelItem::SetPosition(int idx) {
    SetPosition(idx / kColumns, idx % kColumns);
}

void G3LevelItem::SetPosition(int itemRow, int itemCol) {
    Place(gameObject(), ItemPosition(itemRow, itemCol, G3Board::checkpointCount));
}

void G3LevelItem::OnClick() {
    if (activity && onCheckpoint) onCheckpoint(*this);
}

void G3LevelItem::Redraw() {
    if (ui::Text* text = m_text.get()) text->SetText(std::to_string(number));
    if (ui::Image* image = m_image.get()) image->SetColor(activity ? m_colors[0] : m_colors[1]);
}

}  // namespace pf::hub
