// One frame of a busy scene: 2,000 active objects, each with a component that moves it a little
// every Update and an endless yoyo scale tween.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace {

class Drifter : public pf::Component {
public:
    void Update() override {
        transform()->SetLocalPosition(transform()->localPosition() + pf::Vector3{0.001f, 0, 0});
    }
};

void BM_FrameWithComponentsAndTweens(benchmark::State& state) {
    pf::Engine engine;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        pf::GameObject* o = pf::CreateGameObject("obj");
        o->AddComponent<Drifter>();
        pf::DOScale(o->transform(), 1.2f, 1.0f).SetLoops(-1, pf::LoopType::Yoyo);
    }
    engine.StepFrames(2);  // past Start and the tweens' first frame
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["objects"] = objects;
}
BENCHMARK(BM_FrameWithComponentsAndTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
