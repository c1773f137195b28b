#pragma once

// Servers on 127.0.0.1 for tests that talk real HTTP.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "platform/net/silent_server.h"

namespace pf::testing {

// An HTTP server of type `Server` (httplib's, or one derived from it) on a free loopback port.
// Register routes on server(), then Start().
template <class Server>
class BasicLoopbackServer {
public:
    template <class... Args>
    explicit BasicLoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...) {}
    ~BasicLoopbackServer() { Stop(); }
    BasicLoopbackServer(const BasicLoopbackServer&) = delete;
    BasicLoopbackServer& operator=(const BasicLoopbackServer&) = delete;

    Server& server() { return server_; }

    // Answers false when no port could be bound.
    bool Start() {
        // A server with a binding of its own (its listen backlog, say) binds through it.
        if constexpr (requires(Server & s) { s.Bind("127.0.0.1", 0); }) {
            port_ = server_.Bind("127.0.0.1", 0);
        } else {
            port_ = server_.bind_to_any_port("127.0.0.1");
        }
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return server_.is_running();
    }

    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    Server server_;
    std::thread thread_;
    int port_ = 0;
};

using LoopbackServer = BasicLoopbackServer<httplib::Server>;

// A loopback port that nothing listens on.
inline int ClosedPort() {
    SilentServer probe;
    return probe.port();  // freed when probe closes
}

}  // namespace pf::testing
