// The frame that handles the settings server's answer, for a normal row and for a megabyte of
// nesting, with the settings answer's own bound and without it (the client's 1 MiB text limit
// alone, as before the bound). A local HTTP server answers; each iteration fetches once and
// steps frames until the listeners are told, and its time is the longest of those frames.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "crosspromo/orb_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using pf::crosspromo::OrbSettings;

constexpr const char* kRow =
    R"([{"sno":3,"adsVisibility":1,"packageName":"com.maker.pebblefort","bigAd":"b","smallAd":"s",)"
    R"("featureAd":"f","exitAd":"e","moregamesAd":"1|2","disableAdsVersions":"","delayInAds":30,)"
    R"("adsNetworkPriority":1}])";

// {"a":{"a":...1...}} of just under `bytes`; braces survive the answer's bracket removal.
std::string Nested(std::size_t bytes) {
    const std::size_t depth = (bytes - 1) / 6;
    std::string text;
    text.reserve(depth * 6 + 1);
    for (std::size_t i = 0; i < depth; ++i) text += R"({"a":)";
    text += "1";
    text.append(depth, '}');
    return text;
}

class AnswerServer {
public:
    explicit AnswerServer(std::string answer) : answer_(std::move(answer)) {
        server_.Post("/db/getgamesettings.php",
                     [this](const httplib::Request&, httplib::Response& response) {
                         response.set_content(answer_, "text/html");
                     });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnswerServer() {
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    std::string answer_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

void SettingsAnswerFrame(benchmark::State& state, const std::string& answer, bool bounded) {
    OrbSettings::ResetStatics();
    AnswerServer server(answer);
    pf::Engine engine;
    OrbSettings* settings = engine.CreateObject("OrbSettings")->AddComponent<OrbSettings>();
    settings->gameSettingsLink = server.base();
    settings->jsonPrefix = R"({"basicSettings":)";
    // Without the bound only the client's text limit (1 MiB) holds, as before it existed.
    if (!bounded) settings->maxAnswerBytes = 0;
    const auto stepUntilTold = [&] {
        double longest = 0;
        int frames = 0;
        while (OrbSettings::lastSettingsNotify.empty() && frames < 100000) {
            const auto start = std::chrono::steady_clock::now();
            engine.StepFrames(1);
            const auto end = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double>(end - start).count());
            ++frames;
            if (OrbSettings::lastSettingsNotify.empty()) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        return longest;
    };
    stepUntilTold();  // the fetch at start
    for (auto _ : state) {
        OrbSettings::lastSettingsNotify.clear();
        settings->FetchGameData("com.maker.pebblefort");
        state.SetIterationTime(stepUntilTold());
    }
    state.SetLabel(OrbSettings::lastSettingsNotify.substr(0, 40));
    OrbSettings::ResetStatics();
}

void BM_NormalRow(benchmark::State& state) {
    SettingsAnswerFrame(state, kRow, true);
}
void BM_NestedMegabyteUnbounded(benchmark::State& state) {
    SettingsAnswerFrame(state, Nested(std::size_t{1} << 20), false);
}
void BM_NestedMegabyteBounded(benchmark::State& state) {
    SettingsAnswerFrame(state, Nested(std::size_t{1} << 20), true);
}

BENCHMARK(BM_NormalRow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedMegabyteUnbounded)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedMegabyteBounded)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
