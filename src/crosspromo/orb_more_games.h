#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
class Transform;
namespace ui {
struct Layout;
class RectTransform;
}  // namespace ui
}  // namespace pf

namespace pf::crosspromo {

// Fills a more-games page when it starts: one icon per more-games entry whose picture has
// arrived, each opening the promoted app's store page.
class OrbMoreGames : public Component {
public:
    // Scene settings: the icon cloned for each entry (kept inactive; an Image, and a Button on
    // it or a child), and the scroll view's content the icons go into.
    Ref<GameObject> iconTemplate;
    Ref<ui::RectTransform> scrollPanelParent;
    // The grid the icons are laid out in, from the content's top left, in canvas units.
    int columns = 3;
    Vector2 cellSize{300, 300};
    float spacing = 40;

    void Start() override;

    // Icons for the first `length` entries of the more-games list that have a picture.
    void CreateGameIcons(int length);
    void OpenUrl(const std::string& url);
};

// A simple more-games page under `parent`: a title, a vertical scroll view of icons with its
// OrbMoreGames, and a close button that takes the page away.
GameObject* AddMoreGamesPage(Transform* parent, const ui::Layout& layout);

}  // namespace pf::crosspromo
