// One drawn frame of the gallery scene (every widget, every named sprite, a button per sound) by
// SDL's software renderer at the reference resolution, 1080 x 1920. Textures are made on the
// first frame and kept, as in the running app; each iteration draws the whole frame again.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/render/screen_capture.h"
#include "scenes/gallery_scene.h"

namespace {

pf::EngineConfig Config() {
    pf::EngineConfig config;
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    return config;
}

// The gallery open with its first frames run, drawn in two of them so that its textures exist
// and its pictures at drawn size too (made once asked for in two of the engine's frames); false,
// with the benchmark skipped, when SDL's software renderer is not available.
bool OpenGallery(pf::Engine& engine, pf::SoftwareFrame& frame, benchmark::State& state) {
    pf::RegisterGalleryScene(engine);
    engine.LoadSceneNow("Gallery");
    engine.StepFrames(2);
    const bool drawn = frame.Draw();
    engine.StepFrames(1);
    if (!drawn || !frame.Draw()) {
        state.SkipWithError("the software renderer is not available");
        return false;
    }
    return true;
}

void BM_GalleryFrameSoftware(benchmark::State& state) {
    pf::Engine engine(Config());
    pf::SoftwareFrame frame(engine);
    if (!OpenGallery(engine, frame, state)) return;
    for (auto _ : state) {
        frame.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GalleryFrameSoftware)->Unit(benchmark::kMillisecond);

// The same with the frame's update (fills turning, the immediate-mode button) before drawing.
void BM_GalleryStepAndFrameSoftware(benchmark::State& state) {
    pf::Engine engine(Config());
    pf::SoftwareFrame frame(engine);
    if (!OpenGallery(engine, frame, state)) return;
    for (auto _ : state) {
        engine.Step(1.0f / 60);
        frame.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GalleryStepAndFrameSoftware)->Unit(benchmark::kMillisecond);

// The first frame of a fresh engine: the scene built, every sprite it shows painted, every text
// laid out and every texture made, as when the gallery opens.
void BM_GalleryFirstFrameSoftware(benchmark::State& state) {
    for (auto _ : state) {
        pf::Engine engine(Config());
        pf::RegisterGalleryScene(engine);
        engine.LoadSceneNow("Gallery");
        engine.StepFrames(1);
        pf::SoftwareFrame frame(engine);
        frame.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GalleryFirstFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
