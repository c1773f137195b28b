#pragma once

#include <memory>

#include "platform/core/engine_system.h"
#include "platform/net/http_client.h"

namespace pf {
class AppSettings;
class Engine;
}  // namespace pf

namespace pf::net {

// The engine's HTTP client, polled once per frame before Start and Update, so that every answer
// reaches game code on the main thread at the start of a frame. Its limits come from the
// settings file ("net.*") when the app loaded one before the first request.
class HttpSystem : public EngineSystem {
public:
    explicit HttpSystem(Engine& engine);

    HttpClient& client() { return *client_; }
    void BeginFrame() override;

    // Replaces the client: pending requests are dropped without their callbacks. Never call it
    // from inside a completion callback.
    void SetLimits(const HttpLimits& limits);

    // The defaults overridden by "net.connectTimeoutMs", "net.totalTimeoutMs",
    // "net.maxRedirects", "net.maxTextBytes" and "net.maxPictureBytes"; values that are not
    // positive integers (redirects: not negative) are ignored.
    static HttpLimits LimitsFrom(const AppSettings& settings);

private:
    std::unique_ptr<HttpClient> client_;
};

}  // namespace pf::net
