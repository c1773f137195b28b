/*
 * Chooses the hub's language and font, looks up texts and keeps text elements up to date. Language
 * starts from the stored number, or the phone's language if none is stored, and Set stores a new
 * one before running the registered callbacks. Each LanguageComponent registers such a callback in
 * Start, and the callback fetches text, font and spacing again. A component has to leave the list
 * before it dies, since its callback holds a bare pointer to it.
 */
#include "hub/state/language.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/system_language.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

constexpr const char* kLanguageId = "LocalData_LanguageId";
constexpr int kUnknownLanguage = 42;

}  // namespace

int SystemLanguageNumber(std::string_view languageName) {
    // The engine's enumeration numbers its languages in the order it names them.
    const std::optional<std::string> known = CanonicalSystemLanguage(languageName);
    if (!known) return kUnknownLanguage;
    const std::vector<std::string_view>& names = SystemLanguageNames();
    // The number is the name's position in the list, so the list's order must match the constants
    // in Language: English has to stand at index 10.
    return static_cast<int>(std::find(names.begin(), names.end(), *known) - names.begin());
}

Language& Language::GetInstance() {
    return Engine::current().context().GetOrCreate<Language>([] { return new Language(); });
}

void Language::ResetInstance() {
    Engine::current().context().Erase<Language>();
}

// The font is derived from m_id, which works because m_id is declared before m_fonts and so is
// initialised first. The narrowed start language is not written back to the settings.
Language::Language() : m_id(StartLanguage(StoredLanguage())), m_fonts(FontFor(m_id)) {
    static uint64_t instances = 0;
    // Counting starts at 1, so a component's initial generation of 0 matches no instance.
    generation_ = ++instances;
}

int Language::StoredLanguage() {
    return PlayerPrefs::GetInt(kLanguageId, SystemLanguageNumber(Application::systemLanguage()));
}

int Language::StartLanguage(int storedLanguage) {
    switch (storedLanguage) {
        case CHINESE:
        case CHINESE_SIMPLIFIED:
            return CHINESE_SIMPLIFIED;
        case JAPANESE:
        case RUSSIAN:
            return storedLanguage;
        default:
            return ENGLISH;
    }
}

const char* Language::FontFor(int language) {
    return language == RUSSIAN ? FONT_RU : FONT_COMMON;
}

// Returns a reference into the record, so it is valid only as long as the record. All three
// Chinese numbers share L_ZH_CN, and a language without a case gets English.
const std::string& Language::ColumnText(const TLanguage& record, int language) {
    switch (language) {
        case CHINESE:
        case CHINESE_SIMPLIFIED:
        case CHINESE_TRADITIONAL:
            return record.L_ZH_CN;
        case INDONESIAN:
            return record.L_ID;
        case PORTUGUESE:
            return record.L_PT;
        case JAPANESE:
            return record.L_JP;
        case RUSSIAN:
            return record.L_RU;
        default:
            return record.L_EN;
    }
}

std::string Language::GetText(const std::string& id) {
    const TLanguage* record = Configs::TLanguages.Find(id);
    if (record == nullptr) return MISSING_TEXT_PREFIX + id;
    return ColumnText(*record, GetInstance().m_id);
}

const std::string& Language::GetFont() {
    return GetInstance().m_fonts;
}

void Language::Set(int language) {
    m_id = language;
    m_fonts = FontFor(language);
    // Storing must come before Emit, because components read the stored language for their line
    // spacing while the callbacks run.
    PlayerPrefs::SetInt(kLanguageId, language);
    m_transformHandle.Emit();
}

ListenerId Language::AddEvent(std::function<void()> action) {
    return m_transformHandle.Add(std::move(action));
}

bool Language::RemoveEvent(ListenerId id) {
    return m_transformHandle.Remove(id);
}

// Leaves out the listener id, its generation and the last shown text. A copy with the same id
// would remove the original's callback when destroyed; instead the copy registers itself in Start.
LanguageComponent::LanguageComponent(const LanguageComponent& other)
    : Cloneable<LanguageComponent>(other),
      m_id(other.m_id),
      m_text(other.m_text),
      m_suffix(other.m_suffix),
      m_linespace_default(other.m_linespace_default),
      m_linespace_ru(other.m_linespace_ru) {}

LanguageComponent::~LanguageComponent() {
    Unregister();
}

void LanguageComponent::Start() {
    Set();
    // Dropping an earlier registration first keeps a repeated Start from leaving two callbacks
    // behind.
    Unregister();
    Language& language = Language::GetInstance();
    listener_ = language.AddEvent([this] { TransformLanuage(); });
    languageGeneration_ = language.generation();
}

void LanguageComponent::OnDestroy() {
    Unregister();
}

void LanguageComponent::Unregister() {
    if (listener_ == 0) return;
    // The language may already be gone, or made anew; then there is nothing to remove.
    Language* language = gameObject()->engine().context().Find<Language>();
    if (language != nullptr && language->generation() == languageGeneration_) {
        language->RemoveEvent(listener_);
    }
    // Id 0 means not registered, so the destructor does nothing more after OnDestroy has run.
    listener_ = 0;
}

void LanguageComponent::SetText(const std::string& id) {
    m_id = id;
    Set();
}

void LanguageComponent::Set() {
    shown_.text = Language::GetText(m_id) + m_suffix;
    shown_.font = Language::GetFont();
    const float spacing =
        Language::StoredLanguage() == Language::RUSSIAN ? m_linespace_ru : m_linespace_default;
    // A spacing of 0 means leave the element's own spacing alone. With the default fields Russian
    // does that, and other languages get 0.5.
    shown_.lineSpacing = spacing != 0.0f ? std::optional<float>(spacing) : std::nullopt;
    if (m_text) m_text(shown_);
}

}  // namespace pf::hub
