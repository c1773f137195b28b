#pragma once

#include <string>

#include "platform/core/object.h"

namespace pf {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace pf

namespace pf::crosspromo {

// One promoted app's panel: its picture (also a button) and a download button.
struct MoreGamesContent {
    Ref<GameObject> rect;
    Ref<ui::Image> img;
    std::string appid;
    Ref<ui::Button> btnDownload;
};

}  // namespace pf::crosspromo
