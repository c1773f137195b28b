/*
 * Applies the colour or sprite of the skin in use to one element. The Add functions fill in a
 * component's settings and apply them at once; Start applies them again and subscribes to skin
 * changes, which run the same Transiform. The skin number is read from GM on each run, so GM must
 * hold the new number before the change event goes out.
 */
#include "hubscene/skins/skin_component.h"

#include <cstddef>
#include <functional>
#include <utility>

#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "platform/core/bind.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::hub {
namespace {

// The entry of the skin in use, or null when the list has none for it.
template <class T>
const T* EntryFor(const std::vector<T>& entries, int skinId) {
    // With two entries, skin 2 gives index 1 and skin 3 gives null. For skin 0 the cast wraps to a
    // huge index, which is never used because of the skinId test.
    const auto index = static_cast<std::size_t>(skinId - 1);
    return skinId >= 1 && index < entries.size() ? &entries[index] : nullptr;
}

SkinComponent* AddApplied(GameObject* element,
                          const std::function<void(SkinComponent&)>& configure) {
    if (element == nullptr) return nullptr;
    auto* skin = element->AddComponent<SkinComponent>(configure);
    // At once, so a page made while skin 2 is in use never shows a frame in skin 1's colours.
    skin->Transiform();
    return skin;
}

}  // namespace

// A setting added to the class must be added here too, or copies fall back to its default.
SkinComponent::SkinComponent(const SkinComponent& other)
    : Cloneable<SkinComponent>(other),
      m_isFont(other.m_isFont),
      m_isColor(other.m_isColor),
      m_isSprite(other.m_isSprite),
      m_colors(other.m_colors),
      m_sprites(other.m_sprites) {}

void SkinComponent::Transiform() {
    GameObject* element = gameObject();
    if (element == nullptr) return;
    const int skinId = GM::GetInstance().GetLocalSkinID();
    if (m_isFont) {
        auto* text = element->GetComponent<ui::Text>();
        if (const Color* color = EntryFor(m_colors, skinId); text != nullptr && color != nullptr) {
            text->SetColor(*color);
        }
    }
    // Text is handled before this point because an element without an image returns here.
    auto* image = element->GetComponent<ui::Image>();
    if (image == nullptr) return;
    if (m_isColor) {
        if (const Color* color = EntryFor(m_colors, skinId)) image->SetColor(*color);
    }
    if (m_isSprite) {
        if (const std::string* sprite = EntryFor(m_sprites, skinId)) image->sprite = *sprite;
    }
}

void SkinComponent::Start() {
    // The skin may have changed since the component was added, and no event was heard before the
    // subscription below.
    Transiform();
    skinChanged_ = Subscription(GlobalEventHandle::DoTransiformSkin,
                                BindRef(this, &SkinComponent::Transiform));
}

void SkinComponent::OnDestroy() {
    skinChanged_.Reset();
}

SkinComponent* AddSkin(GameObject* element, std::vector<Color> colors) {
    // The lambda refers to the parameter and empties it, so it must run once, before this function
    // returns.
    return AddApplied(element, [&colors](SkinComponent& skin) {
        skin.m_isColor = true;
        skin.m_colors = std::move(colors);
    });
}

SkinComponent* AddTextSkin(GameObject* element, std::vector<Color> colors) {
    return AddApplied(element, [&colors](SkinComponent& skin) {
        skin.m_isFont = true;
        skin.m_colors = std::move(colors);
    });
}

SkinComponent* AddSpriteSkin(GameObject* element, std::vector<std::string> sprites) {
    return AddApplied(element, [&sprites](SkinComponent& skin) {
        skin.m_isSprite = true;
        skin.m_sprites = std::move(sprites);
    });
}

}  // namespace pf::hub
