#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::ui {
class Text;
}

namespace pf::hub {

// `value` written through a format with one "{0}" placeholder: "{0}" is the plain number,
// "{0:N0}" groups thousands with ",", "{0:N2}" adds two decimals ("1,234.00"); text around the
// placeholder is kept ("+{0:N0}"). A format it does not understand writes the plain number.
std::string FormatNumber(const std::string& format, long long value);

// A number that rolls to its target on the text beside it: one step a frame, at most MAX_STEP
// steps from wherever it was when the target was set.
class OverlayNumber : public Component {
public:
    static constexpr int MAX_STEP = 30;
    // From this value on the number is written with `m_formatString`, below it plainly.
    static constexpr int FORMAT_FROM = 1000;

    int endNumber = 0;
    // The number shown; it moves toward `endNumber`.
    int startNumber = 0;
    int step = 0;
    std::string m_formatString = "{0}";

    void Awake() override;
    void Update() override;

    // Shows `number` at once, with nothing left to roll.
    void SetStartNumber(int number);
    // Rolls from the shown number to `target`, which becomes `endNumber`.
    void setNum(int target);

    // What the text shows (also without a text beside it).
    const std::string& shownText() const { return shown_; }

private:
    void Show();

    Ref<ui::Text> text_;
    std::string shown_;
};

}  // namespace pf::hub
