#include "settings-server/settings_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace pf::settings_server {

namespace {

using Clock = std::chrono::steady_clock;

// Waits are cut into slices this long so that a stopping server ends its connections soon.
constexpr std::chrono::milliseconds kStopCheck{100};
constexpr std::size_t kReadBufferSize = 4096;
// After a refusal the client may still be sending; its bytes are read and dropped for a while
// so that the kernel does not reset the connection before the answer is read.
constexpr std::chrono::milliseconds kLingerTime{500};
constexpr std::size_t kLingerBytes = 16 * 1024 * 1024;

const char* ReasonOf(int status) {
    switch (status) {
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 415:
            return "Unsupported Media Type";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Bad Request";
    }
}

bool ContainsNoCase(const std::string& text, const char* word) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// The declared Content-Length; 0 when absent or not a number (httplib then reads no body).
std::uint64_t DeclaredLength(const httplib::Request& request) {
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    std::from_chars(text.data(), text.data() + text.size(), length);
    return length;
}

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// One accepted connection as httplib reads and writes it, with the limits of one request at a
// time applied to what is read: the head and the body each have a byte budget, and the whole
// request a deadline. A request that breaks one is marked with the status it is refused with.
class Connection final : public httplib::Stream {
public:
    Connection(int fd, const ServerLimits& limits, const std::atomic<socket_t>& listening)
        : fd_(fd), limits_(limits), listening_(listening) {}

    // Waits for the first byte of the next request: false when the client stays silent past
    // the idle timeout, has closed, or the server stops.
    bool AwaitRequest() {
        if (Buffered() > 0) return true;
        if (Wait(POLLIN, Clock::now() + limits_.idle_timeout) != Waited::Ready) return false;
        return Fill() > 0;
    }

    void BeginRequest() {
        deadline_ = Clock::now() + limits_.request_deadline;
        head_left_ = limits_.max_head_bytes;
        body_left_ = 0;
        in_body_ = false;
        refusal_ = 0;
        body_refusal_ = 413;
        declared_length_ = 0;
        chunked_ = false;
        body_read_ = 0;
        written_ = 0;
    }

    // The head has been read: from here on reads are body bytes.
    void EndHead(const httplib::Request& request) {
        in_body_ = true;
        declared_length_ = DeclaredLength(request);
        chunked_ = ContainsNoCase(request.get_header_value("Transfer-Encoding"), "chunked");
        const std::string encoding = request.get_header_value("Content-Encoding");
        if (!encoding.empty() && !ContainsNoCase(encoding, "identity")) {
            // A compressed body would be inflated past any budget on its raw bytes.
            body_refusal_ = 415;
        } else if (declared_length_ <= limits_.max_body_bytes) {
            body_left_ = limits_.max_body_bytes;
        }
    }

    int refusal() const { return refusal_; }
    bool wrote_answer() const { return written_ > 0; }

    // Bytes of this request may still be on their way: what follows is no next request. So it
    // is after a refusal, after a body that was not read, and after a head that httplib
    // refused before it had read it all.
    bool MustClose() const {
        const bool body_unread = (declared_length_ > 0 && body_read_ < declared_length_) ||
                                 (chunked_ && body_read_ == 0);
        return refusal_ != 0 || !in_body_ || body_unread;
    }

    // The refusal, for a request refused before httplib could answer it.
    void WriteRefusal() {
        const std::string reason = ReasonOf(refusal_);
        const std::string answer = "HTTP/1.1 " + std::to_string(refusal_) + " " + reason +
                                   "\r\nConnection: close\r\nContent-Type: text/plain\r\n"
                                   "Content-Length: " +
                                   std::to_string(reason.size()) + "\r\n\r\n" + reason;
        std::size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = write(answer.data() + sent, answer.size() - sent);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    // Ends the sending half and drops what the client still sends, for a bounded time.
    void LingeringClose() {
        shutdown(fd_, SHUT_WR);
        const auto until = Clock::now() + kLingerTime;
        std::size_t dropped = 0;
        char scratch[kReadBufferSize];
        while (dropped < kLingerBytes && Wait(POLLIN, until) == Waited::Ready) {
            const ssize_t n = recv(fd_, scratch, sizeof scratch, 0);
            if (n <= 0) return;
            dropped += static_cast<std::size_t>(n);
        }
    }

    bool is_readable() const override {
        return Buffered() > 0 || Wait(POLLIN, ReadUntil()) == Waited::Ready;
    }

    bool is_writable() const override {
        return Wait(POLLOUT, Clock::now() + limits_.io_timeout) == Waited::Ready;
    }

    ssize_t read(char* ptr, size_t size) override {
        if (refusal_ != 0) return -1;
        std::size_t& budget = in_body_ ? body_left_ : head_left_;
        if (budget == 0) {
            refusal_ = in_body_ ? body_refusal_ : 431;
            return -1;
        }
        if (Buffered() == 0) {
            const Waited waited = Wait(POLLIN, ReadUntil());
            if (waited == Waited::TimedOut) refusal_ = 408;
            if (waited != Waited::Ready) return -1;
            const ssize_t filled = Fill();
            if (filled <= 0) return filled;
        }
        const std::size_t n = std::min({size, budget, Buffered()});
        std::memcpy(ptr, buffer_ + read_offset_, n);
        read_offset_ += n;
        budget -= n;
        if (in_body_) body_read_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            const ssize_t n = send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n >= 0) {
                written_ += static_cast<std::size_t>(n);
                return n;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (Wait(POLLOUT, Clock::now() + limits_.io_timeout) != Waited::Ready) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            AddressOf(address, ip, port);
        }
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            AddressOf(address, ip, port);
        }
    }

    socket_t socket() const override { return fd_; }

private:
    enum class Waited { Ready, TimedOut, Stopped };

    std::size_t Buffered() const { return read_end_ - read_offset_; }

    Clock::time_point ReadUntil() const {
        return std::min(deadline_, Clock::now() + limits_.io_timeout);
    }

    Waited Wait(short events, Clock::time_point until) const {
        for (;;) {
            if (listening_ == INVALID_SOCKET) return Waited::Stopped;
            const auto now = Clock::now();
            if (now >= until) return Waited::TimedOut;
            const auto slice = std::min<Clock::duration>(until - now, kStopCheck);
            const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(slice).count();
            pollfd ready{fd_, events, 0};
            const int polled = poll(&ready, 1, static_cast<int>(milliseconds));
            if (polled > 0) return Waited::Ready;
            if (polled < 0 && errno != EINTR) return Waited::Stopped;
        }
    }

    // Reads what has arrived into the empty buffer: the byte count, 0 at the end of the
    // stream, -1 on an error.
    ssize_t Fill() {
        read_offset_ = 0;
        read_end_ = 0;
        for (;;) {
            const ssize_t n = recv(fd_, buffer_, sizeof buffer_, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) read_end_ = static_cast<std::size_t>(n);
            return n < 0 ? -1 : n;
        }
    }

    const int fd_;
    const ServerLimits& limits_;
    const std::atomic<socket_t>& listening_;

    char buffer_[kReadBufferSize];
    std::size_t read_offset_ = 0;
    std::size_t read_end_ = 0;

    Clock::time_point deadline_ = Clock::time_point::max();
    std::size_t head_left_ = 0;
    std::size_t body_left_ = 0;
    bool in_body_ = false;
    int refusal_ = 0;
    int body_refusal_ = 413;
    std::uint64_t declared_length_ = 0;
    bool chunked_ = false;
    std::uint64_t body_read_ = 0;
    std::size_t written_ = 0;
};

// The connection a worker thread is serving, for the error handler, which httplib gives only
// the request and the answer.
thread_local const Connection* current_connection = nullptr;

class ServingConnection {
public:
    explicit ServingConnection(const Connection& connection) { current_connection = &connection; }
    ~ServingConnection() { current_connection = nullptr; }
    ServingConnection(const ServingConnection&) = delete;
    ServingConnection& operator=(const ServingConnection&) = delete;
};

// httplib's thread pool, counting the connections that wait for a worker.
class WorkerPool final : public httplib::TaskQueue {
public:
    WorkerPool(std::size_t workers, std::shared_ptr<std::atomic<std::size_t>> waiting)
        : waiting_(std::move(waiting)) {
        for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~WorkerPool() override = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job) override {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            ++*waiting_;
        }
        ready_.notify_one();
    }

    void shutdown() override {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& thread : threads_) thread.join();
        threads_.clear();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                --*waiting_;
            }
            job();
        }
    }

    std::shared_ptr<std::atomic<std::size_t>> waiting_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

SettingsHttpServer::SettingsHttpServer(ServerLimits limits) : limits_(limits) {
    const std::size_t workers = std::max<std::size_t>(1, limits_.worker_threads);
    new_task_queue = [workers, waiting = waiting_] { return new WorkerPool(workers, waiting); };
    set_tcp_nodelay(true);
    set_payload_max_length(limits_.max_body_bytes);
    set_keep_alive_max_count(limits_.requests_per_connection);
    set_keep_alive_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(limits_.idle_timeout).count());

    const std::size_t max_body = limits_.max_body_bytes;
    set_expect_100_continue_handler(
        [max_body](const httplib::Request& request, httplib::Response& response) {
            if (DeclaredLength(request) <= max_body) return 100;
            response.status = 413;
            return 413;
        });
    set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
        const Connection* connection = current_connection;
        if (connection != nullptr && connection->refusal() != 0) {
            response.status = connection->refusal();
            response.set_header("Connection", "close");
            response.set_content(ReasonOf(response.status), "text/plain");
        }
        return HandlerResponse::Unhandled;
    }));
}

int SettingsHttpServer::Bind(const std::string& host, int port) {
    int bound = port;
    if (port == 0) {
        bound = bind_to_any_port(host);
    } else if (!bind_to_port(host, port)) {
        bound = -1;
    }
    if (bound <= 0) return -1;
    // httplib listens with a backlog of 5, which resets clients as soon as a few dozen connect
    // at once; listening again on the socket raises it.
    if (::listen(svr_sock_, limits_.listen_backlog) != 0) return -1;
    return bound;
}

bool SettingsHttpServer::process_and_close_socket(socket_t sock) {
    const int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    {
        Connection connection(sock, limits_, svr_sock_);
        const ServingConnection serving(connection);
        for (std::size_t served = 0; served < limits_.requests_per_connection; ++served) {
            if (!connection.AwaitRequest()) break;
            connection.BeginRequest();
            const bool last = served + 1 == limits_.requests_per_connection || *waiting_ > 0;
            bool closed_by_client = false;
            const bool answered = process_request(connection, last, closed_by_client,
                                                  [&connection](httplib::Request& request) {
                                                      connection.EndHead(request);
                                                      // Ranges are answered by the routes that
                                                      // serve files, which merge them.
                                                      request.ranges.clear();
                                                  });
            if (connection.refusal() != 0 && !connection.wrote_answer()) {
                connection.WriteRefusal();
            }
            if (connection.MustClose()) {
                connection.LingeringClose();
                break;
            }
            if (!answered || closed_by_client || last) break;
        }
    }
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return true;
}

}  // namespace pf::settings_server
