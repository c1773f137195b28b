#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace pf {
class Engine;
class Transform;
}  // namespace pf
namespace pf::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace pf::ui

namespace pf::hub {

// One toast on screen: a background image with a text.
class Toast : public Cloneable<Toast> {
public:
    Ref<ui::Image> image;
    Ref<ui::Text> text;
    Ref<ui::CanvasGroup> group;
    // The move to its place in the stack, stopped when a newer toast pushes it on.
    Tween move;
};

// Short messages stacked newest first over the hub's pages. Each waits 0.5 s, fades out in 2 s
// and is gone; a toast never takes a touch.
class ToastManager : public Component {
public:
    static constexpr const char* kToastTemplate = "Prefabs/toast";
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kWaitSeconds = 0.5f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kSpacing = 10.0f;

    static inline Ref<ToastManager> instance;

    // The template each toast is made from (an object with a Toast component).
    std::string m_toast = kToastTemplate;
    // Newest first.
    std::vector<Ref<Toast>> ToastList;
    // Where the toasts go.
    Ref<Transform> m_parent;

    // Shows `msg`, or the text of the text key `msg` when `isID`.
    void Show(const std::string& msg, bool isID);
    // Shows on the live manager; without one the message is logged as a warning instead.
    static void ShowToast(const std::string& msg, bool isID);

    // The texts on screen, newest first.
    std::vector<std::string> texts() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static void ResetStatics() { instance = nullptr; }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    void Remove(const Toast* toast);
};

// Registers the toast template when the engine has none.
void RegisterToastTemplate(Engine& engine);
// Adds the toast layer as the last child of `canvas` (over the pages) with its manager.
ToastManager* AddToastManager(Transform* canvas);

}  // namespace pf::hub
