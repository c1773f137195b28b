/*
 * Builds the engine's HttpClient from the app settings and polls it from the frame loop. A client
 * takes its limits only at construction, so changing them means replacing the client, and a
 * reference taken from client() is dangling after SetLimits.
 */
#include "platform/net/http_system.h"

#include <cstdint>

#include "platform/app/app_settings.h"
#include "platform/core/engine.h"

namespace pf::net {

HttpSystem::HttpSystem(Engine& engine)
    : client_(std::make_unique<HttpClient>(LimitsFrom(engine.GetSystem<AppSettings>()))) {}

void HttpSystem::BeginFrame() {
    client_->Poll();
}

void HttpSystem::SetLimits(const HttpLimits& limits) {
    client_.reset();  // cancels before the new client opens its own connections
    client_ = std::make_unique<HttpClient>(limits);
}

HttpLimits HttpSystem::LimitsFrom(const AppSettings& settings) {
    HttpLimits limits;
    // The default serves both for a missing key and for a stored value of zero or less: a connect
    // timeout of -5 gives 5000.
    const auto positive = [&](const char* key, std::int64_t fallback) {
        const std::int64_t value = settings.GetInt(key, fallback);
        return value > 0 ? value : fallback;
    };
    limits.connect_timeout =
        std::chrono::milliseconds(positive("net.connectTimeoutMs", limits.connect_timeout.count()));
    limits.total_timeout =
        std::chrono::milliseconds(positive("net.totalTimeoutMs", limits.total_timeout.count()));
    const std::int64_t redirects = settings.GetInt("net.maxRedirects", limits.max_redirects);
    // Zero is accepted here, so the helper above does not fit; -1 or 51 leaves the default of 3.
    if (redirects >= 0 && redirects <= 50) limits.max_redirects = static_cast<long>(redirects);
    limits.max_text_bytes = static_cast<std::size_t>(
        positive("net.maxTextBytes", static_cast<std::int64_t>(limits.max_text_bytes)));
    limits.max_picture_bytes = static_cast<std::size_t>(
        positive("net.maxPictureBytes", static_cast<std::int64_t>(limits.max_picture_bytes)));
    return limits;
}

}  // namespace pf::net
