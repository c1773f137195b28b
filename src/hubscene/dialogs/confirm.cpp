/*
 * Builds and runs a dialog that asks for a yes or a no. One fill function serves both templates
 * and creates the full set of buttons each time; the type then decides which of them are visible.
 * Callers set type, text, value and callbacks on the component after the dialog is made. A click
 * closes the dialog first and runs the stored callback afterwards, so a callback can open another
 * dialog without it being mistaken for this one.
 */
#include "hubscene/dialogs/confirm.h"

#include "ads/orb_bridge.h"
#include "hub/state/language.h"
#include "hubscene/dialogs/dialog_parts.h"
#include "hubscene/hub_look.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using ui::Layout;

constexpr const char* kOkKey = "TXT_NO_20209";
constexpr const char* kCancelKey = "TXT_NO_20210";
constexpr const char* kWatchVideoKey = "TXT_NO_80006";

// Either callback may have been left empty, and calling an empty std::function throws.
void Run(const std::function<void()>& action) {
    if (action) action();
}

// `withValue` adds the gem and the number. Without it m_txt_value stays null, which SetValue
// accepts.
void FillConfirm(GameObject& root, bool withValue) {
    auto* confirm = root.AddComponent<Confirm>();
    GameObject* card = AddDialogCard(root, {860, 700}, "");
    Transform* at = card->transform();
    confirm->m_txt_content = ui::AddLabel(at, "m_txt_content", Layout::Centre({760, 280}, {0, 150}),
                                          "", 52, look::kBody);
    if (withValue) {
        ui::AddImage(at, "img_gem", Layout::Centre({80, 80}, {-70, -20}), "gem", look::kGem);
        confirm->m_txt_value = ui::AddLabel(at, "m_txt_value", Layout::Centre({200, 90}, {60, -20}),
                                            "", 60, look::kTitle);
    }
    // The button handlers hold a Ref, so a click that arrives after the dialog is gone does
    // nothing.
    const Ref<Confirm> self(confirm);
    const auto ok = [self] {
        if (Confirm* live = self.get()) live->OnClickOk();
    };
    const auto cancel = [self] {
        if (Confirm* live = self.get()) live->OnClickCancel();
    };
    confirm->m_btn_confirm =
        AddDialogButton(at, "m_btn_confirm", Layout::Centre({420, 130}, {0, -230}), kOkKey,
                        look::kGreen, ok)
            ->gameObject();
    // OK and the video button share this place, so only one of them may be visible. At -195 and
    // 360 wide it spans -375 to -15, and Cancel spans 15 to 375, leaving a gap of 30.
    confirm->m_btn_ok = AddDialogButton(at, "m_btn_ok", Layout::Centre({360, 130}, {-195, -230}),
                                        kOkKey, look::kGreen, ok)
                            ->gameObject();
    confirm->m_btn_vedio =
        AddDialogButton(at, "m_btn_vedio", Layout::Centre({360, 130}, {-195, -230}), kWatchVideoKey,
                        look::kGold, ok, 40)
            ->gameObject();
    confirm->m_btn_cancel =
        AddDialogButton(at, "m_btn_cancel", Layout::Centre({360, 130}, {195, -230}), kCancelKey,
                        look::kBlue, cancel)
            ->gameObject();
}

}  // namespace

// Applies the type even when nobody called SetType; the default then leaves just the single
// confirm button.
void Confirm::Start() {
    ShowButtons();
}

void Confirm::SetType(ConfirmType type) {
    m_type = type;
    ShowButtons();
}

void Confirm::ShowButtons() {
    // VIDEO2 shows the same buttons as OkAndCancel, with a plain OK in place of the video button.
    // VIDEO shows the video button with Cancel.
    const bool pair = m_type == ConfirmType::OkAndCancel || m_type == ConfirmType::VIDEO2;
    const bool video = m_type == ConfirmType::VIDEO;
    const auto show = [](const Ref<GameObject>& button, bool shown) {
        if (GameObject* live = button.get()) live->SetActive(shown);
    };
    show(m_btn_ok, pair);
    show(m_btn_cancel, pair || video);
    show(m_btn_confirm, m_type == ConfirmType::OK);
    show(m_btn_vedio, video);
}

void Confirm::SetText(const std::string& txt, bool isID) {
    ui::Text* text = m_txt_content.get();
    if (text == nullptr) return;
    if (auto* localized = text->gameObject()->GetComponent<LanguageComponent>()) {
        if (isID) {
            localized->SetText(txt);
            return;
        }
        // Plain text must not keep a language component, or a later language change could write
        // the old key's text over it.
        Destroy(localized);
    } else if (isID) {
        // The label has no language component yet. The format function returns its input, so the
        // key's text is shown unchanged and still follows the language.
        LocalizeFormatted(text, txt, [](const std::string& shown) { return shown; });
        return;
    }
    text->SetText(txt);
    text->font = Language::GetFont();
}

void Confirm::SetValue(int value) {
    if (ui::Text* text = m_txt_value.get()) text->SetText(std::to_string(value));
}

void Confirm::SetCallFunc(std::function<void()> ok, std::function<void()> cancel) {
    // Both callbacks are replaced together, so passing an empty one clears what was set before.
    m_onClickOkHandle = std::move(ok);
    m_onClickCancelHandle = std::move(cancel);
}

void Confirm::OnClickOk() {
    // Closing destroys this dialog; the action is kept before it goes.
    const std::function<void()> ok = m_onClickOkHandle;
    CloseDialog(gameObject());
    Run(ok);
    // The interstitial is requested after the action, and also when no OK action was set. Cancel
    // requests none.
    ads::OrbBridge::ShowInterstitialAd();
}

void Confirm::OnClickCancel() {
    const std::function<void()> cancel = m_onClickCancelHandle;
    CloseDialog(gameObject());
    Run(cancel);
}

void RegisterConfirmTemplates(Engine& engine) {
    ui::RegisterPanelTemplate(engine, Confirm::kTemplate,
                              [](GameObject& root) { FillConfirm(root, false); });
    ui::RegisterPanelTemplate(engine, Confirm::kVideoTemplate,
                              [](GameObject& root) { FillConfirm(root, true); });
}

}  // namespace pf::hub
