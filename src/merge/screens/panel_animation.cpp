#include "merge/screens/panel_animation.h"

#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace pf::merge {

void PanelAnimation::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) return;
    const PanelClip& clip = it->second;
    Transform* t = transform();
    // Several callers close a panel that may already be closed or closing (a restart from the
    // pause panel closes it twice); it then goes on as it is instead of jumping back on screen
    // to leave again.
    if (!clip.shows && !shown_) return;
    lastClip_ = name;
    shown_ = clip.shows;
    DOKill(t);
    t->SetLocalPosition(clip.from);
    t->SetLocalScale({clip.fromScale, clip.fromScale, 1});
    DOScale(t, Vector3{clip.toScale, clip.toScale, 1}, clip.duration).SetEase(clip.ease);
    auto onEnd = clip.onEnd;
    DOLocalMove(t, clip.to, clip.duration).SetEase(clip.ease).OnComplete([onEnd] {
        if (onEnd) onEnd();
    });
}

}  // namespace pf::merge
