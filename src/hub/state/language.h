#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "hub/state/configs.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace pf::hub {

// The phone's language as a system-language number (English 10, Japanese 22, ...); a name the
// numbering does not know answers 42 (unknown).
int SystemLanguageNumber(std::string_view languageName);

// The hub's current language and its font. Texts are looked up by key in the language table.
class Language {
public:
    static constexpr int ENGLISH = 10;
    static constexpr int CHINESE = 6;
    static constexpr int CHINESE_SIMPLIFIED = 40;
    static constexpr int CHINESE_TRADITIONAL = 41;
    static constexpr int INDONESIAN = 20;
    static constexpr int PORTUGUESE = 28;
    static constexpr int JAPANESE = 22;
    static constexpr int RUSSIAN = 30;

    static constexpr const char* FONT_RU = "font/font_ru";
    static constexpr const char* FONT_COMMON = "font/font_common";
    static constexpr const char* MISSING_TEXT_PREFIX = "ERROR NO ";

    static Language& GetInstance();
    static void ResetInstance();

    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The key's text in the current language, or "ERROR NO " + id when the table lacks it.
    static std::string GetText(const std::string& id);
    // The font for the current language (a font resource path).
    static const std::string& GetFont();

    // Makes `language` current, stores it and runs every change callback.
    void Set(int language);
    ListenerId AddEvent(std::function<void()> action);
    bool RemoveEvent(ListenerId id);
    int Id() const { return m_id; }
    // Rises with every new instance, so a text element never removes a callback from an
    // instance it did not register with.
    uint64_t generation() const { return generation_; }

    // The language the hub starts in for a stored (or phone) language: only English, simplified
    // Chinese, Japanese and Russian are taken over.
    static int StartLanguage(int storedLanguage);
    static const char* FontFor(int language);
    // The stored language number, with the phone's language as default.
    static int StoredLanguage();
    // The column of `record` that serves `language`.
    static const std::string& ColumnText(const TLanguage& record, int language);

private:
    Language();

    int m_id = ENGLISH;
    std::string m_fonts;
    Event<> m_transformHandle;
    uint64_t generation_ = 0;
};

// What a text element is told to show.
struct LanguageText {
    std::string text;
    std::string font;
    std::optional<float> lineSpacing;  // none: leave the element's spacing as it is
};

// Shows its text key's text on a text element, and redraws it whenever the language changes.
class LanguageComponent : public Cloneable<LanguageComponent> {
public:
    std::string m_id = "TXT_NO_10001";
    // The text element: the scene binds the element this component drives.
    std::function<void(const LanguageText&)> m_text;
    std::string m_suffix;
    float m_linespace_default = 0.5f;
    float m_linespace_ru = 0.0f;

    LanguageComponent() = default;
    LanguageComponent(const LanguageComponent& other);
    ~LanguageComponent() override;

    void SetText(const std::string& id);
    void Set();
    void TransformLanuage() { Set(); }

    // What was shown last.
    const LanguageText& shown() const { return shown_; }

    void Start() override;
    void OnDestroy() override;

private:
    void Unregister();

    LanguageText shown_;
    ListenerId listener_ = 0;
    uint64_t languageGeneration_ = 0;
};

}  // namespace pf::hub
