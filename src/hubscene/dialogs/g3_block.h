#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::hub {

// Mini-game 3's board: its column count and cell size, which its board generator sets.
struct G3Board {
    static inline int columns = 0;
    static inline Vector2 cellSize{0, 0};
    static inline int checkpointCount = 0;
    static void ResetStatics() {
        columns = 0;
        cellSize = {0, 0};
        checkpointCount = 0;
    }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};
};

// One block of mini-game 3's board.
class G3Block : public Component {
public:
    static constexpr int kSecondSkin = 2;

    Ref<ui::Image> img_block;
    std::vector<Color> colors, colors2;
    int index = 0;
    int row = 0;
    int col = 0;
    int color = 0;
    float width = 0;
    float height = 0;

    void Init(int idx, int colorIndex);
    void SetPosition(int idx);
    void SetPosition(int blockRow, int blockCol);
    void SetColor(int colorIndex);
    void SetContentSize(float x, float y);

    // The row and column of a board index for a column count.
    static std::array<int, 2> RowCol(int idx, int columns);
    // The local position of a cell.
    static Vector2 CellPosition(int blockRow, int blockCol, Vector2 cellSize);
};

// One level button of mini-game 3's level map: its number, playable or not.
class G3LevelItem : public Component {
public:
    static constexpr int kColumns = 4;
    static constexpr int kSpacing = 150;

    // The level map's checkpoint handler, which a click on a playable button reaches.
    static inline std::function<void(G3LevelItem&)> onCheckpoint;
    static void ResetStatics() { onCheckpoint = nullptr; }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    Ref<ui::Text> m_text;
    Ref<ui::Image> m_image;
    std::array<Color, 2> m_colors{Color::White(), Color::White()};
    int number = 0;
    int index = 0;
    std::string key;
    bool activity = false;

    void Start() override;

    void Init(int num, int idx, const std::string& levelKey);
    void SetNumber(int num);
    void SetCheckpointStatus(bool playable);
    void SetPosition(int idx);
    void SetPosition(int itemRow, int itemCol);
    void OnClick();

    static Vector2 ItemPosition(int itemRow, int itemCol, int checkpointCount);

private:
    void Redraw();
};

}  // namespace pf::hub
