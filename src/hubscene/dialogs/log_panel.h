#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"

namespace pf {
class Engine;
}
namespace pf::ui {
class Text;
}

namespace pf::hub {

// An on-screen panel of log lines ("Prefabs/log"), one under the other from the top left.
class Log : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/log";
    static constexpr float kLeft = -300;
    static constexpr float kTop = 300;
    static constexpr float kGap = 10;

    static inline Ref<Log> m_instance;
    static void ResetStatics() { m_instance.reset(); }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // The line every new line is made from (kept inactive), and the lines shown.
    Ref<ui::Text> m_assetText;
    std::vector<Ref<ui::Text>> m_texts;

    // The open panel, or null.
    static Log* GetInstance() { return m_instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    void Add(const std::string& log);
};

void RegisterLogTemplate(Engine& engine);

}  // namespace pf::hub
