#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
class SkeletonAnimation;
}  // namespace pf

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

class GridTile;

// Whether a world point lies over the board for the bomb: the open box -3 < x < 3, -2 < y < 4.
bool InsideBombArea(Vector3 world);

// The bomb on the skill button: dragged over the board it lights the row beneath and, released
// there, blows up every die of that row for points.
class ExplodeSkill : public Component {
public:
    static inline Ref<ExplodeSkill> instance;

    Vector3 skillButtonStartPosition{};
    bool canDrag = false;
    bool Moved = false;
    float dragOffset = 0;
    float dragUpperOffset = 0;
    float dragUpperOffsetPercentage = 10;
    float grabMinDistance = 0.8f;
    float dragAnimationTime = 0.08f;
    Vector3 grabStartingMousePosition{};
    bool canRelease = false;
    std::vector<Ref<GridTile>> AllRowTile;
    std::string explosion = "Explosion";
    Ref<GameObject> maskLayer;
    Ref<GameObject> tip;
    Ref<ui::Image> cup, coins, logo, trashImageCoins, hammerImageCoins;
    Ref<ui::Button> pauseButton;
    Ref<SkeletonAnimation> topBackground, trashImage, hammerImage;
    Ref<ui::Text> cupText, coinText, scoreText, trashText, skillCountText, HammerText;
    Color color1 = Color::Hex(0x808080);
    Color color2 = Color::White();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void hideAllUI(bool state);
    void ReleaseSkill();
    void ResetCompoundPosition();
    void ResetSkillPosition();
    void AttentionAllRow();
    void PromoteAllRowLayer();
    void ResetAllRowLayer();
    void DragCompound();

    Vector3 homeWorld() const;

private:
    bool NearHome(Vector3 screenPointer) const;
    void ShowTipIfUnseen();
    // Undoes what a drag changed on the board and the display.
    void RestoreAfterDrag();
    void MoveLikeThePiece();
};

}  // namespace pf::merge
