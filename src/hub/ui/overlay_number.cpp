#include "hub/ui/overlay_number.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace pf::hub {
namespace {

std::string Grouped(long long value) {
    const bool negative = value < 0;
    // Through the unsigned type, so the lowest value has a magnitude too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// The number as the placeholder's number style asks (what follows ':'), or false when it is not
// one this knows.
bool FormatWithStyle(const std::string& style, long long value, std::string& out) {
    if (style.empty()) {
        out = std::to_string(value);
        return true;
    }
    if (style[0] != 'N' && style[0] != 'n') return false;
    int decimals = 2;  // "N" alone
    if (style.size() > 1) {
        if (style.size() > 3 || !std::all_of(style.begin() + 1, style.end(),
                                             [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        decimals = std::stoi(style.substr(1));
    }
    out = Grouped(value);
    if (decimals > 0) out += "." + std::string(static_cast<size_t>(decimals), '0');
    return true;
}

}  // namespace

std::string FormatNumber(const std::string& format, long long value) {
    const size_t open = format.find("{0");
    const size_t close = open == std::string::npos ? open : format.find('}', open);
    std::string number;
    if (close != std::string::npos) {
        const std::string inner = format.substr(open + 2, close - open - 2);
        const bool plain = inner.empty();
        const bool styled = !plain && inner[0] == ':';
        if ((plain || styled) && FormatWithStyle(styled ? inner.substr(1) : "", value, number)) {
            const std::string before = format.substr(0, open);
            const std::string after = format.substr(close + 1);
            // Other braces would be placeholders or escapes this does not know.
            const auto braces = [](const std::string& s) {
                return s.find_first_of("{}") != std::string::npos;
            };
            if (!braces(before) && !braces(after)) return before + number + after;
        }
    }
    return std::to_string(value);
}

void OverlayNumber::Awake() {
    text_ = gameObject()->GetComponent<ui::Text>();
}

void OverlayNumber::SetStartNumber(int number) {
    startNumber = number;
    endNumber = number;
    step = 0;
    Show();
}

void OverlayNumber::setNum(int target) {
    endNumber = target;
    // In 64 bits: the distance between two ints does not fit in one.
    const long long distance = static_cast<long long>(endNumber) - startNumber;
    const long long steps = (std::max(distance, -distance) + MAX_STEP - 1) / MAX_STEP;
    step = static_cast<int>(distance < 0 ? -steps : steps);
}

void OverlayNumber::Update() {
    if (startNumber == endNumber) return;
    const long long next = static_cast<long long>(startNumber) + step;
    // Never past the target, and a step of 0 (a target set by hand) still arrives.
    if (step == 0 || (step > 0 && next >= endNumber) || (step < 0 && next <= endNumber)) {
        startNumber = endNumber;
    } else {
        startNumber = static_cast<int>(next);
    }
    Show();
}

void OverlayNumber::Show() {
    shown_ = startNumber < FORMAT_FROM ? std::to_string(startNumber)
                                       : FormatNumber(m_formatString, startNumber);
    if (!text_) text_ = gameObject()->GetComponent<ui::Text>();
    if (ui::Text* text = text_.get()) text->SetText(shown_);
}

}  // namespace pf::hub
