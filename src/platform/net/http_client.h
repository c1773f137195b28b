#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image/image.h"

namespace pf::net {

// Bounds every request of one client. Tests shorten them. A timeout that is not positive
// means the default, never "no timeout".
struct HttpLimits {
    std::chrono::milliseconds connect_timeout{5000};
    // The whole transfer, redirects included.
    std::chrono::milliseconds total_timeout{20000};
    long max_redirects = 3;
    std::size_t max_text_bytes = std::size_t{1} << 20;
    std::size_t max_picture_bytes = std::size_t{4} << 20;
    // A downloaded picture that declares more pixels is refused before it is decoded.
    std::uint64_t max_picture_pixels = kMaxImagePixels;
};

struct HttpResponse {
    // A 2xx answer arrived whole and within the limits.
    bool ok = false;
    // The final HTTP status; 0 when no answer arrived.
    long status = 0;
    // The answer text, also for HTTP errors; empty when the transfer failed or was too large.
    std::string body;
    // Human-readable reason when not ok: "HTTP 500", "Couldn't connect to server",
    // "Timeout was reached", "Response body too large", "Too many redirects", ...
    // (pictures also "Response is not a picture" and "Picture has too many pixels")
    std::string error;
};

struct PictureResponse {
    bool ok = false;
    long status = 0;
    // The decoded picture; empty unless ok.
    Image picture;
    std::string error;
};

// Ordered name/value pairs of an HTML form.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// The application/x-www-form-urlencoded body of the fields, in their order.
std::string EncodeForm(const FormFields& fields);
// One name or value: unreserved characters stay, every other byte becomes %XX.
std::string EncodeFormComponent(std::string_view text);

using RequestId = std::uint64_t;
inline constexpr RequestId kNoRequest = 0;

// HTTP client that never blocks its caller. Requests only start and progress inside Poll, which
// the engine calls once per frame on the main thread; completions are delivered from Poll on
// that thread, one callback per request, exactly once unless the request is cancelled.
//
// Callbacks may start new requests and cancel others. A callback must not destroy the client.
// Destroying the client cancels everything; no callback runs afterwards.
class HttpClient {
public:
    using TextCallback = std::function<void(HttpResponse)>;
    using PictureCallback = std::function<void(PictureResponse)>;

    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId Get(std::string url, TextCallback callback);
    // POST of the fields as an HTML form. `maxBodyBytes` bounds this answer below the client's
    // text limit (0: the client's limit), for answers of a kind that is always small.
    RequestId PostForm(std::string url, const FormFields& fields, TextCallback callback,
                       std::size_t maxBodyBytes = 0);
    // GET of a PNG or JPEG, answered decoded. A body that is no picture is an error.
    RequestId GetPicture(std::string url, PictureCallback callback);

    // Drops the request; its callback never runs. False when it had already been delivered.
    bool Cancel(RequestId id);
    void CancelAll();

    // Advances every transfer without waiting and runs the callbacks of those that ended.
    // Answers how many callbacks ran. A Poll from inside a callback does nothing.
    int Poll();

    // Requests started and not yet delivered or cancelled.
    std::size_t Pending() const;
    const HttpLimits& Limits() const { return limits_; }

private:
    class Impl;
    HttpLimits limits_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf::net
