#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf
namespace pf::ui {
class Text;
}

namespace pf::hub {

// The hub's confirmation dialog: a message, and by its type either one confirm button, OK and
// Cancel, or a video button with Cancel ("Prefabs/confirm", "Prefabs/confirm02" for the video
// offer, which also shows a value).
class Confirm : public Component {
public:
    enum class ConfirmType { OK = 0, OkAndCancel = 1, VIDEO = 2, VIDEO2 = 3 };

    static constexpr const char* kTemplate = "Prefabs/confirm";
    static constexpr const char* kVideoTemplate = "Prefabs/confirm02";

    std::function<void()> m_onClickOkHandle;
    std::function<void()> m_onClickCancelHandle;
    Ref<ui::Text> m_txt_content;
    Ref<ui::Text> m_txt_value;
    Ref<GameObject> m_btn_ok, m_btn_cancel, m_btn_confirm, m_btn_vedio;
    ConfirmType m_type = ConfirmType::OK;

    void Start() override;

    void SetType(ConfirmType type);
    // The message: the text of the text key `txt` when `isID`, else `txt` itself.
    void SetText(const std::string& txt, bool isID);
    void SetValue(int value);
    void SetCallFunc(std::function<void()> ok, std::function<void()> cancel);
    // Closes, then runs the OK action and shows an interstitial.
    void OnClickOk();
    // Closes, then runs the cancel action.
    void OnClickCancel();

private:
    void ShowButtons();
};

void RegisterConfirmTemplates(Engine& engine);

}  // namespace pf::hub
