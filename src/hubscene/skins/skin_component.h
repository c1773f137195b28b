#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace pf {
class GameObject;
}

namespace pf::hub {

// Recolours its element by the skin in use: the text colour (`m_isFont`), the image colour
// (`m_isColor`) and the image's sprite (`m_isSprite`) each take the entry of the skin's number
// (skin 1 the first). It applies the skin at its start and again at every change of the skin
// until it is destroyed, also while its element is hidden, so a page shown later is already in
// the right colours. A part is left alone when the element has no text or image for it, or its
// list has no entry for the skin in use.
class SkinComponent : public Cloneable<SkinComponent> {
public:
    bool m_isFont = false;
    bool m_isColor = false;
    bool m_isSprite = false;
    std::vector<Color> m_colors;
    std::vector<std::string> m_sprites;

    SkinComponent() = default;
    // Copies the settings; the copy listens for the skin on its own once it starts.
    SkinComponent(const SkinComponent& other);
    SkinComponent& operator=(const SkinComponent&) = delete;
    ~SkinComponent() override = default;

    // Applies the skin in use to the element.
    void Transiform();

    void Start() override;
    void OnDestroy() override;

private:
    Subscription skinChanged_;
};

// Skins `element`'s image colour with one colour per skin, applied at once; null without an
// element.
SkinComponent* AddSkin(GameObject* element, std::vector<Color> colors);
// Skins `element`'s text colour with one colour per skin, applied at once.
SkinComponent* AddTextSkin(GameObject* element, std::vector<Color> colors);
// Gives `element`'s image one sprite per skin, applied at once.
SkinComponent* AddSpriteSkin(GameObject* element, std::vector<std::string> sprites);

}  // namespace pf::hub
