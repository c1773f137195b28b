#pragma once

// The settings server's HTTP server on a free loopback port, and a raw client that can send what
// no HTTP library would.

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/loopback.h"
#include "settings-server/settings_http_server.h"

namespace pf::testing {

// The server with its own limits (`ServerLimits`, passed to the constructor).
using ServingSettingsServer = BasicLoopbackServer<settings_server::SettingsHttpServer>;

// A plain TCP connection to a loopback port.
class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Sends all of `bytes` unless the peer stops taking them within the limit.
    bool Send(const std::string& bytes, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::size_t sent = 0;
        while (sent < bytes.size() && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fd_, POLLOUT, 0};
            if (poll(&ready, 1, 20) <= 0) continue;
            const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return sent == bytes.size();
    }

    // Sends `head`, then `body_piece` over and over up to `body_bytes`, reading all the while;
    // stops once an answer's head has come or the connection ends. Answers what was read;
    // `sent` tells how much of the request went out.
    std::string SendWhileReading(const std::string& head, const std::string& body_piece,
                                 std::size_t body_bytes, std::chrono::milliseconds limit,
                                 std::size_t* sent) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::string answer;
        std::string pending = head;
        std::size_t pending_offset = 0;
        std::size_t body_queued = 0;
        bool writing = true;
        *sent = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (pending_offset == pending.size() && writing) {
                if (body_piece.empty() || body_queued >= body_bytes) {
                    writing = false;
                } else {
                    pending = body_piece;
                    pending_offset = 0;
                    body_queued += body_piece.size();
                }
            }
            pollfd ready{fd_, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0};
            if (poll(&ready, 1, 20) <= 0) continue;
            if (ready.revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                answer.append(buffer, static_cast<std::size_t>(n));
                if (answer.find("\r\n\r\n") != std::string::npos) break;
            } else if (ready.revents & POLLOUT) {
                const ssize_t n = send(fd_, pending.data() + pending_offset,
                                       pending.size() - pending_offset, MSG_NOSIGNAL);
                if (n < 0) {
                    writing = false;
                } else {
                    pending_offset += static_cast<std::size_t>(n);
                    *sent += static_cast<std::size_t>(n);
                }
            }
        }
        return answer;
    }

    // Everything until the peer closes or the limit passes.
    std::string ReadToEnd(std::chrono::milliseconds limit, bool* closed = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::string bytes;
        if (closed != nullptr) *closed = false;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, 20) <= 0) continue;
            char buffer[65536];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (closed != nullptr) *closed = true;
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }

private:
    int fd_ = -1;
};

// The status code of an answer that starts "HTTP/1.1 NNN"; 0 for anything else.
inline int StatusOf(const std::string& answer) {
    if (answer.size() < 12 || answer.compare(0, 5, "HTTP/") != 0) return 0;
    return std::atoi(answer.substr(9, 3).c_str());
}

}  // namespace pf::testing
