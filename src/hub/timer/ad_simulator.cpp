/*
 * Shows a simulated full-screen advertisement and reports how it ended. Open instantiates a
 * registered template under a canvas of its own; Awake claims the shared instance and Start runs a
 * countdown coroutine. The countdown or the close button ends it through Close, which answers
 * JavaInvokeCShape with completed or cancelled. The shared instance keeps a second one from
 * opening, so it is released before the answer goes out.
 */
#include "hub/timer/ad_simulator.h"

#include <string>

#include "hub/timer/java_invoke_cshape.h"
#include "platform/core/bind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

constexpr const char* kCounterName = "txt_counter";
constexpr const char* kCloseName = "btn_close";

Transform* TopCanvas(Engine& engine) {
    // An active canvas from an earlier advertisement is reused; an object of that name without a
    // Canvas component is passed over and a new canvas is made.
    if (GameObject* found = engine.FindActive(ADSimulator::kCanvasName)) {
        if (found->GetComponent<ui::Canvas>() != nullptr) return found->transform();
    }
    GameObject* root =
        ui::CreateCanvas(engine, ADSimulator::kCanvasName, ADSimulator::kSortingOrder);
    // An advertisement open while a scene loads still finishes and answers.
    DontDestroyOnLoad(root);
    return root->transform();
}

void FillSimulator(GameObject& root) {
    Transform* parent = root.transform();
    // The backing takes every touch, as a full-screen advertisement does.
    ui::AddPanel(parent, "bg", ui::Layout::Stretch(), Color::Hex(0x101418, 0.92f));
    ui::AddLabel(parent, "txt_title", ui::Layout::Centre({900, 120}, {0, 300}),
                 "Simulated advertisement", 56);
    ui::Text* counter =
        ui::AddLabel(parent, kCounterName, ui::Layout::Centre({400, 240}, {0, 0}), "", 160);
    // The counter label is built first because the setup lambda hands it to the component, which
    // writes the number into it.
    auto* simulator =
        root.AddComponent<ADSimulator>([counter](ADSimulator& s) { s.m_txt_counter = counter; });
    ui::AddButton(parent, kCloseName, ui::Layout::At({1, 1}, {140, 140}, {-40, -80}), "X",
                  BindRef(simulator, &ADSimulator::OnClickClose), Color::Hex(0x5a6270));
}

}  // namespace

void RegisterAdSimulator(Engine& engine) {
    ui::RegisterPanelTemplate(engine, ADSimulator::kTemplate, &FillSimulator);
}

ADSimulator* ADSimulator::Open() {
    if (instance) return nullptr;
    Engine& engine = Engine::current();
    if (!engine.HasTemplate(kTemplate)) RegisterAdSimulator(engine);
    GameObject* object = engine.InstantiateTemplate(kTemplate, TopCanvas(engine));
    return object != nullptr ? object->GetComponent<ADSimulator>() : nullptr;
}

std::optional<int> ADSimulator::OpenCounter() {
    if (const ADSimulator* open = instance.get()) return open->counter;
    return std::nullopt;
}

void ADSimulator::Awake() {
    if (!instance) instance = this;
    ShowCounter();
}

void ADSimulator::Start() {
    StartCoroutine(CountDown());
}

void ADSimulator::OnDestroy() {
    // The answer given in Close may already have put another advertisement in instance, so an
    // older one clears only its own entry.
    if (instance == this) instance = nullptr;
}

Routine ADSimulator::CountDown() {
    // From 5 the label goes 4, 3, 2, 1, 0 over five waits, and Close(true) follows the 0 without
    // another wait.
    while (counter > 0) {
        // Real time: a game paused at time scale 0 behind it does not stop an advertisement.
        co_await WaitForSecondsRealtime{1.0f};
        --counter;
        ShowCounter();
    }
    Close(true);
}

void ADSimulator::ShowCounter() {
    if (ui::Text* text = m_txt_counter.get()) text->SetText(std::to_string(counter));
}

void ADSimulator::OnClickClose() {
    Close(false);
}

void ADSimulator::Close(bool completed) {
    // Countdown and button can both get here; the first one wins, so the receiver gets one answer
    // per advertisement.
    if (closed_) return;
    closed_ = true;
    // Gone from the screen's point of view at once, so the answer may open the next one.
    if (instance == this) instance = nullptr;
    Destroy(gameObject());
    JavaInvokeCShape& receiver = JavaInvokeCShape::GetOrCreate();
    if (completed) {
        receiver.OnAdsComplateCallback(kChannel);
    } else {
        receiver.OnAdsCancelCallback(kChannel);
    }
}

}  // namespace pf::hub
