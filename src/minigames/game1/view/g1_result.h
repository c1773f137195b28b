#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::ui {
class Text;
}

namespace pf::game1 {

// Mini-game 1's result ("Prefabs/G00102"): the score and the best score, a new game or home.
class G1Result : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/G00102";

    Ref<ui::Text> m_txt_score, m_txt_best;

    void Show(int score, int best);
    void OnClickAgain();
    void OnClickHome();
};

}  // namespace pf::game1
