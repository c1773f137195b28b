#include "puzzle/play/buttonunblock.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/sprite_renderer.h"

namespace pf::puzzle {

void Buttonunblock::SetButtonClick(const Ref<GameObject>& button, ButtonClick click) {
    if (GameObject* object = button.get()) {
        if (auto* sprite = object->GetComponent<Buttonunblock>()) {
            sprite->OnButtonClick = std::move(click);
        }
    }
}

void Buttonunblock::Start() {
    // The pointer may already have pressed or entered the button in the frame before Start
    // (the first frame of a scene); the pressed sprite it shows then is not the resting one.
    if (ShowsHover()) return;
    if (auto* renderer = gameObject()->GetComponent<SpriteRenderer>()) Normalimg = renderer->sprite;
}

void Buttonunblock::Update() {
    if (Input::touchCount() == 0 && ShowsHover()) {
        gameObject()->GetComponent<SpriteRenderer>()->sprite = Normalimg;
    }
}

void Buttonunblock::setHover() {
    if (Hoverimg.empty()) return;
    if (auto* renderer = gameObject()->GetComponent<SpriteRenderer>()) {
        // Before Start has run, the sprite being replaced is the resting one.
        if (Normalimg.empty() && renderer->sprite != Hoverimg) Normalimg = renderer->sprite;
        renderer->sprite = Hoverimg;
    }
}

void Buttonunblock::setNormal() {
    if (Normalimg.empty() || !ShowsHover()) return;
    gameObject()->GetComponent<SpriteRenderer>()->sprite = Normalimg;
}

void Buttonunblock::OnMouseDoubleClick() {
    if (OnDoubleClick) OnDoubleClick();
}

void Buttonunblock::OnMouseDown() {
    setHover();
}
void Buttonunblock::OnMouseEnter() {
    setHover();
}
void Buttonunblock::OnMouseExit() {
    setNormal();
}

void Buttonunblock::OnMouseUp() {
    setNormal();
    const float now = Time::time();
    if (doubleClickStart >= 0 && now - doubleClickStart < kDoubleClickSeconds) {
        doubleClickStart = -1;
        if (OnDoubleClick) OnDoubleClick();
    } else {
        doubleClickStart = now;
    }
}

void Buttonunblock::OnMouseUpAsButton() {
    setNormal();
    if (OnButtonClick) OnButtonClick();
}

bool Buttonunblock::ShowsHover() const {
    const auto* renderer = gameObject()->GetComponent<SpriteRenderer>();
    return renderer != nullptr && !Hoverimg.empty() && renderer->sprite == Hoverimg;
}

}  // namespace pf::puzzle
