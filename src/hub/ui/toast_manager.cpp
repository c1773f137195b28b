/*
 * Shows short messages that stack upwards, wait, fade out and remove themselves. The static
 * ShowToast forwards to the live manager, whose Show instantiates the template, fills in the text,
 * puts the toast at the front of ToastList and moves the whole stack to its new places. The fade's
 * completion then takes the toast off the list and destroys it. The template has to be registered
 * before the first message, which AddToastManager takes care of.
 */
#include "hub/ui/toast_manager.h"

#include <algorithm>
#include <utility>

#include "hub/state/language.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

constexpr Vector2 kToastSize{860, 120};
// The stack starts a little below the screen's middle and grows upwards.
constexpr float kStackAnchorY = 0.3f;

void FillToast(GameObject& root) {
    auto* group = root.AddComponent<ui::CanvasGroup>();
    // Toasts lie over the interface, so they must let presses through to what is below.
    group->blocksRaycasts = false;
    group->interactable = false;
    ui::Image* image = ui::AddImage(root.transform(), "img_bg", ui::Layout::Stretch(),
                                    "rounded_rect", Color::Hex(0x1c2230, 0.9f));
    image->raycastTarget = false;
    ui::Text* text = ui::AddLabel(root.transform(), "txt_msg", ui::Layout::Stretch(24), "", 44);
    // The component keeps references to these parts, so Show and the fade can reach them without
    // searching the object.
    root.AddComponent<Toast>([&](Toast& toast) {
        toast.image = image;
        toast.text = text;
        toast.group = group;
    });
}

float ImageHeight(const Toast& toast) {
    const ui::Image* image = toast.image.get();
    const ui::RectTransform* rect =
        image != nullptr ? image->gameObject()->GetComponent<ui::RectTransform>() : nullptr;
    if (rect == nullptr) return kToastSize.y;
    // A stretched image is as tall as its toast.
    const ui::RectTransform* parent = rect->anchorMin.y != rect->anchorMax.y
                                          ? toast.gameObject()->GetComponent<ui::RectTransform>()
                                          : nullptr;
    // For a stretched rectangle, sizeDelta is the difference from the parent's size, so the two
    // are added: a toast 120 high with an image stretched without margins gives 120 + 0 = 120.
    return parent != nullptr ? parent->sizeDelta.y + rect->sizeDelta.y : rect->sizeDelta.y;
}

}  // namespace

void RegisterToastTemplate(Engine& engine) {
    // The manager may be added more than once in an engine's run, and the template needs
    // registering just once.
    if (engine.HasTemplate(ToastManager::kToastTemplate)) return;
    ui::RegisterPanelTemplate(engine, ToastManager::kToastTemplate, &FillToast,
                              ui::Layout::At({0.5f, kStackAnchorY}, kToastSize));
}

ToastManager* AddToastManager(Transform* canvas) {
    RegisterToastTemplate(Engine::current());
    GameObject* layer = ui::AddElement(canvas, "ToastManager", ui::Layout::Stretch());
    return layer->AddComponent<ToastManager>(
        [layer](ToastManager& manager) { manager.m_parent = layer->transform(); });
}

void ToastManager::Awake() {
    // The newest manager takes the slot, which is why OnDestroy clears it only when it still
    // points to the one being destroyed.
    instance = this;
    if (!m_parent) m_parent = transform();
}

void ToastManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ToastManager::ShowToast(const std::string& msg, bool isID) {
    if (ToastManager* live = instance.get()) {
        live->Show(msg, isID);
        return;
    }
    // Without a live manager the message is only logged and is not kept for later.
    Log::Warning("ToastManager: no toast layer for \"" + msg + "\"");
}

void ToastManager::Show(const std::string& msg, bool isID) {
    Transform* parent = m_parent.get();
    if (parent == nullptr) parent = transform();
    GameObject* object = Engine::current().InstantiateTemplate(m_toast, parent);
    Toast* toast = object != nullptr ? object->GetComponent<Toast>() : nullptr;
    if (toast == nullptr) {
        Log::Warning("ToastManager: no toast template \"" + m_toast + "\"");
        // An object made from a template without a Toast component would otherwise stay on screen,
        // as nothing else would remove it.
        if (object != nullptr) Destroy(object);
        return;
    }
    if (ui::Text* text = toast->text.get()) {
        // With isID the message is a key to look up in the current language, otherwise it is shown
        // as given. The language's font is set in both cases.
        text->SetText(isID ? Language::GetText(msg) : msg);
        text->font = Language::GetFont();
    }
    // The front of the list is the lowest place, so a new toast pushes the older ones up.
    ToastList.insert(ToastList.begin(), toast);

    // The newest toast's height spaces the entire stack: place 0 goes to 0, place 1 to one step
    // and place 2 to two steps.
    const float step = ImageHeight(*toast) + kSpacing;
    for (size_t place = 0; place < ToastList.size(); ++place) {
        Toast* each = ToastList[place].get();
        if (each == nullptr) continue;
        // A toast may still be moving to its previous place; that tween is stopped so two do not
        // drive the same position.
        each->move.Kill();
        each->move =
            DOLocalMoveY(each->transform(), step * static_cast<float>(place), kMoveSeconds);
    }

    // The fade runs long after this call returns, and the manager or the toast may be destroyed
    // meanwhile, so the lambdas hold references and check them each time.
    const Ref<ToastManager> self(this);
    const Ref<Toast> shown(toast);
    DOTween::To(
        [shown] {
            const Toast* t = shown.get();
            return t != nullptr && t->group ? t->group->alpha : 0.0f;
        },
        [shown](float alpha) {
            if (Toast* t = shown.get(); t != nullptr && t->group) t->group->alpha = alpha;
        },
        0.0f, kFadeSeconds, object)
        .SetDelay(kWaitSeconds)
        .OnComplete([self, shown] {
            Toast* t = shown.get();
            // The toast leaves the list before it is destroyed, so later messages do not try to
            // move it.
            if (ToastManager* manager = self.get()) manager->Remove(t);
            if (t != nullptr) Destroy(t->gameObject());
        });
}

void ToastManager::Remove(const Toast* toast) {
    // References whose toast is already gone are dropped too, so a null argument simply clears out
    // those.
    std::erase_if(ToastList, [toast](const Ref<Toast>& each) {
        return each.get() == nullptr || each.get() == toast;
    });
}

std::vector<std::string> ToastManager::texts() const {
    std::vector<std::string> result;
    // The texts come out newest first, following the list's order.
    for (const Ref<Toast>& each : ToastList) {
        const Toast* toast = each.get();
        if (toast != nullptr && toast->text) result.push_back(toast->text->text());
    }
    return result;
}

}  // namespace pf::hub
