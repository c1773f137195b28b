#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace pf::settings_server {

// What one client may cost the server. The app sends two short form fields and fetches a few
// pictures, so every limit leaves it far more room than it needs.
struct ServerLimits {
    // The request line and the headers together.
    std::size_t max_head_bytes = 16 * 1024;
    // A request body as it comes over the wire (chunk framing included).
    std::size_t max_body_bytes = 64 * 1024;
    // From the first byte of a request to the last byte of its body; a client that trickles
    // bytes is cut off here however often it sends.
    std::chrono::milliseconds request_deadline{10'000};
    // The longest wait for any one read or write.
    std::chrono::milliseconds io_timeout{5'000};
    // How long a kept-alive connection may wait for its next request.
    std::chrono::milliseconds idle_timeout{5'000};
    // Requests served on one connection before it is closed.
    std::size_t requests_per_connection = 100;
    // Connections served at the same time; the others wait in the listen queue or the pool's.
    // While any wait, a worker closes its kept-alive connection after the current answer (with
    // "Connection: close"), so that waiting clients are served in turn.
    std::size_t worker_threads = 512;
    // Connections the kernel completes before they are accepted (the kernel may cap it).
    int listen_backlog = 4096;
};

// The httplib server with every connection read under `ServerLimits`: a request that is too
// large or too slow is answered 413, 431 or 408 and its connection closed, without its bytes
// being kept. Answers go out without Nagle's delay. Range headers are left to the routes (see
// byte_ranges.h), so httplib never builds an answer from a client's list of ranges. The error
// handler belongs to this class; do not replace it.
class SettingsHttpServer : public httplib::Server {
public:
    explicit SettingsHttpServer(ServerLimits limits = {});

    // Binds to `host`:`port` (any free port for 0) with the full listen backlog. Answers the
    // port, or -1.
    int Bind(const std::string& host, int port);

    const ServerLimits& limits() const { return limits_; }

private:
    bool process_and_close_socket(socket_t sock) override;

    ServerLimits limits_;
    // Accepted connections that no worker has taken yet; shared with the pool of each listen.
    std::shared_ptr<std::atomic<std::size_t>> waiting_ =
        std::make_shared<std::atomic<std::size_t>>(0);
};

}  // namespace pf::settings_server
