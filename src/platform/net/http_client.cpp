/*
 * Runs HTTP requests side by side on one curl multi handle, without blocking the caller. Start
 * sets up a Transfer and files it under its id in active_; the transfers advance when the owner
 * calls Poll, which also collects the finished ones into ready_, moves those to delivering_ and
 * calls their callbacks. A request that fails to start takes the same way through ready_, so
 * callbacks run inside Poll and nowhere else. Text and pictures share this path up to Deliver,
 * where pictures are decoded. Size, time and redirect limits come from HttpLimits.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/core/invariants.h"
#include "platform/log/log.h"

namespace pf::net {

namespace {

constexpr const char* kTooLarge = "Response body too large";
constexpr const char* kTooManyRedirects = "Too many redirects";
constexpr const char* kNotAPicture = "Response is not a picture";
constexpr const char* kPictureTooLarge = "Picture has too many pixels";
constexpr const char* kUserAgent = "PebbleFort/0.1";
// The client speaks HTTP and HTTPS, and nothing else, also after redirects.
constexpr const char* kProtocols = "http,https";

// curl's global set-up belongs to the process, not to a client, so the flag lets the first client
// do it and later ones skip it. A failure is logged and not returned.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("HTTP client: curl_global_init failed: ") +
                       curl_easy_strerror(code));
        }
    });
}

// curl wants an easy handle taken out of its multi handle before clean-up, so code that drops an
// active Transfer calls curl_multi_remove_handle first.
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using MultiPtr = std::unique_ptr<CURLM, MultiDeleter>;

// Picks the body limit in Start, and the callback and the decoding in Deliver.
enum class Kind { Text, Picture };

// curl reads a zero timeout as none at all.
HttpLimits Bounded(HttpLimits limits) {
    // Timeouts of zero or less fall back to the defaults. A negative redirect count becomes 0,
    // which follows none, because curl takes -1 as no limit.
    const HttpLimits defaults;
    if (limits.connect_timeout.count() <= 0) limits.connect_timeout = defaults.connect_timeout;
    if (limits.total_timeout.count() <= 0) limits.total_timeout = defaults.total_timeout;
    if (limits.max_redirects < 0) limits.max_redirects = 0;
    return limits;
}

// Plain ranges instead of isalnum, whose answer depends on the locale.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string EncodeFormComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // Without the cast a byte above 0x7F could be negative where char is signed, and the shift
        // below would index outside kHex. The two bytes C3 A9 become %C3%A9, and a space becomes
        // %20, not a plus sign.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each field writes at least its equals sign, so the body is empty just before the first
        // one. The fields a = "1 2" and b = "" give a=1%202&b=.
        if (!body.empty()) body += '&';
        body += EncodeFormComponent(name);
        body += '=';
        body += EncodeFormComponent(value);
    }
    return body;
}

// Owns the multi handle and the requests in their three stages: active_ (with curl), ready_
// (ended, waiting for delivery) and delivering_ (the batch Poll is handing out). An id sits in at
// most one of them, and in none once its callback has begun. There is no locking, so calls on one
// client must not overlap across threads.
class HttpClient::Impl {
public:
    explicit Impl(const HttpLimits& limits) : limits_(limits) {
        InitCurlOnce();
        multi_.reset(curl_multi_init());
        if (!multi_) Log::Error("HTTP client: curl_multi_init failed; every request will fail");
    }

    ~Impl() {
        // Poll still uses the members after a callback returns, so the client has to outlive the
        // call.
        PF_ASSERT(!polling_, "an HTTP client is destroyed inside its own callback");
        CancelAll();
    }

    RequestId Start(Kind kind, std::string url, std::optional<std::string> post_body,
                    TextCallback on_text, PictureCallback on_picture,
                    std::size_t max_body_bytes = 0) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = next_id_++;
        transfer->kind = kind;
        transfer->url = std::move(url);
        transfer->post_body = std::move(post_body);
        transfer->max_body =
            kind == Kind::Picture ? limits_.max_picture_bytes : limits_.max_text_bytes;
        // A request can lower the client's limit but not raise it, and 0 leaves it as it is. With
        // a limit of 1000, asking for 200 gives 200 and asking for 5000 gives 1000.
        if (max_body_bytes > 0) transfer->max_body = std::min(transfer->max_body, max_body_bytes);
        transfer->on_text = std::move(on_text);
        transfer->on_picture = std::move(on_picture);

        // Kept aside because transfer is moved from below.
        const RequestId id = transfer->id;
        const char* failure = Configure(*transfer);
        if (failure == nullptr &&
            curl_multi_add_handle(multi_.get(), transfer->easy.get()) != CURLM_OK) {
            failure = "Could not start the request";
        }
        if (failure != nullptr) {
            HttpResponse response;
            response.error = failure;
            // Queued rather than called back here, so the caller has the id before its callback
            // can run.
            ready_.push_back(Finish(std::move(*transfer), std::move(response)));
        } else {
            // The map holds pointers, so a Transfer keeps its address when the map grows. curl
            // depends on that: it was given the address for WriteBody, and pointers into the
            // posted body.
            active_.emplace(id, std::move(transfer));
        }
        return id;
    }

    // True means the request was still waiting and its callback will not run. An id that is
    // unknown, already delivered or being delivered right now gives false, since Poll takes an
    // entry out of delivering_ before calling back.
    bool Cancel(RequestId id) {
        if (auto it = active_.find(id); it != active_.end()) {
            curl_multi_remove_handle(multi_.get(), it->second->easy.get());
            active_.erase(it);
            return true;
        }
        return Drop(ready_, id) || Drop(delivering_, id);
    }

    void CancelAll() {
        for (auto& [id, transfer] : active_) {
            curl_multi_remove_handle(multi_.get(), transfer->easy.get());
        }
        active_.clear();
        ready_.clear();
        // Called from a callback, this also ends the delivery loop in Poll, which finds the queue
        // empty.
        delivering_.clear();
    }

    int Poll() {
        // A callback that calls Poll again gets 0 and changes nothing; otherwise the inner call
        // would replace delivering_ while the outer one is working through it.
        if (polling_) return 0;
        struct PollingScope {
            bool& flag;
            explicit PollingScope(bool& f) : flag(f) { flag = true; }
            ~PollingScope() { flag = false; }
        } scope(polling_);

        if (multi_ && !active_.empty()) {
            int running = 0;
            const CURLMcode code = curl_multi_perform(multi_.get(), &running);
            if (code != CURLM_OK) {
                Log::Warning(std::string("HTTP client: ") + curl_multi_strerror(code));
            }
            // Done even after a warning, as some transfers may have ended all the same.
            CollectFinished();
        }

        // Only what ended before this point is delivered now; requests that callbacks start
        // and that fail at once wait for the next Poll.
        delivering_ = std::move(ready_);
        // A moved-from deque is valid but its content is unspecified, so it is emptied explicitly.
        ready_.clear();
        int delivered = 0;
        while (!delivering_.empty()) {
            // Taken out of the queue before the call, because the callback may use Cancel or
            // CancelAll, which erase from delivering_.
            Finished finished = std::move(delivering_.front());
            delivering_.pop_front();
            Deliver(std::move(finished));
            ++delivered;
        }
        return delivered;
    }

    // Counts requests that ended but were not delivered yet. Inside a callback its own request no
    // longer counts.
    std::size_t Pending() const { return active_.size() + ready_.size() + delivering_.size(); }

private:
    // What curl works on while a request runs. It has to stay in place and alive until its easy
    // handle has left the multi handle.
    struct Transfer {
        RequestId id = kNoRequest;
        Kind kind = Kind::Text;
        std::string url;
        std::optional<std::string> post_body;
        std::size_t max_body = 0;
        std::string body;
        bool too_large = false;
        TextCallback on_text;
        PictureCallback on_picture;
        EasyPtr easy;
    };

    // What is left of a request once curl is done with it: the callbacks and the answer, without
    // the easy handle.
    struct Finished {
        RequestId id = kNoRequest;
        Kind kind = Kind::Text;
        TextCallback on_text;
        PictureCallback on_picture;
        HttpResponse response;
    };

    static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t length = size * count;
        // Answers without a length are only caught here; refusing the chunk ends the transfer.
        if (length > transfer->max_body - transfer->body.size()) {
            // curl reports a refused chunk as a general write error; this flag lets Answer name
            // the real reason.
            transfer->too_large = true;
            return 0;
        }
        transfer->body.append(data, length);
        return length;
    }

    // Answers the reason when the request cannot be started.
    const char* Configure(Transfer& transfer) {
        if (!multi_) return "Could not start the request";
        transfer.easy.reset(curl_easy_init());
        CURL* easy = transfer.easy.get();
        if (easy == nullptr) return "Could not start the request";

        bool good = true;
        // Once one option is refused the later ones are skipped, and the single check of good at
        // the end covers them all.
        const auto set = [&](CURLoption option, auto value) {
            good = good && curl_easy_setopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, transfer.url.c_str());
        // The id, not the address: a finished message is matched against live requests only.
        set(CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(transfer.id)));
        set(CURLOPT_WRITEFUNCTION, &Impl::WriteBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect_timeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.total_timeout.count()));
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, limits_.max_redirects);
        set(CURLOPT_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        // Refuses an announced oversize body before any of it is read.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.max_body));
        set(CURLOPT_USERAGENT, kUserAgent);
        // Tests for a body, not for its length, so a form without fields is still sent as a POST.
        // curl does not copy the bytes given as CURLOPT_POSTFIELDS, which is why the string lives
        // in the Transfer.
        if (transfer.post_body) {
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.post_body->size()));
            set(CURLOPT_POSTFIELDS, transfer.post_body->c_str());
        }
        if (!good) {
            // An option that this libcurl refuses (for example a URL it cannot parse).
            return "URL using bad/illegal format or missing URL";
        }
        return nullptr;
    }

    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Copied now, because the message is no longer valid once its handle is removed from
            // the multi handle.
            const CURLcode code = message->data.result;
            char* tag = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &tag);
            auto it = active_.find(static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(tag)));
            if (it == active_.end() || it->second->easy.get() != easy) continue;
            Transfer& transfer = *it->second;
            // The order matters: Answer reads the status from the easy handle and takes the body,
            // then the handle leaves the multi handle, Finish moves the callbacks out, and the
            // erase frees the rest.
            HttpResponse response = Answer(transfer, code);
            curl_multi_remove_handle(multi_.get(), easy);
            ready_.push_back(Finish(std::move(transfer), std::move(response)));
            active_.erase(it);
        }
    }

    static HttpResponse Answer(Transfer& transfer, CURLcode code) {
        HttpResponse response;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
        // Checked first, since an oversize body would otherwise get curl's wording for a failed
        // write.
        if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = kTooLarge;
        } else if (code == CURLE_TOO_MANY_REDIRECTS) {
            response.error = kTooManyRedirects;
        } else if (code != CURLE_OK) {
            response.error = curl_easy_strerror(code);
        } else {
            response.body = std::move(transfer.body);
            // To curl a 404 is a completed transfer, so it arrives here: ok stays false, the error
            // reads "HTTP 404" and the server's body is kept for the callback.
            if (response.status >= 200 && response.status < 300) {
                response.ok = true;
            } else {
                response.error = "HTTP " + std::to_string(response.status);
            }
        }
        return response;
    }

    static Finished Finish(Transfer&& transfer, HttpResponse response) {
        Finished finished;
        finished.id = transfer.id;
        finished.kind = transfer.kind;
        finished.on_text = std::move(transfer.on_text);
        finished.on_picture = std::move(transfer.on_picture);
        finished.response = std::move(response);
        return finished;
    }

    // Works on its own copy of the entry, so a callback that clears the queues does not touch what
    // is being delivered. A request without a callback is dropped quietly, though Poll still
    // counts it.
    void Deliver(Finished finished) const {
        if (finished.kind == Kind::Text) {
            if (finished.on_text) finished.on_text(std::move(finished.response));
            return;
        }
        PictureResponse picture;
        picture.status = finished.response.status;
        picture.error = std::move(finished.response.error);
        if (finished.response.ok) {
            // Decoded at delivery so that a cancelled download costs no decoding.
            const std::string& body = finished.response.body;
            const auto declared = DeclaredImageSize(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
            // The size in the picture's header is checked before pixels are decoded, since a small
            // file can declare a huge picture. The product is taken in 64 bits: 65536 by 65536
            // would come out as 0 in 32. When no size can be read, DecodeImage decides, with the
            // same limit.
            if (declared &&
                std::uint64_t{declared->width} * declared->height > limits_.max_picture_pixels) {
                picture.error = kPictureTooLarge;
            } else if (std::optional<Image> image = DecodeImage(body, limits_.max_picture_pixels)) {
                picture.ok = true;
                picture.picture = std::move(*image);
            } else {
                picture.error = kNotAPicture;
            }
        }
        if (finished.on_picture) finished.on_picture(std::move(picture));
    }

    static bool Drop(std::deque<Finished>& queue, RequestId id) {
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            // Ids are handed out by a rising counter, so the first match is the only one.
            if (it->id == id) {
                queue.erase(it);
                return true;
            }
        }
        return false;
    }

    HttpLimits limits_;
    // Declared before active_ and so destroyed after it: the multi handle outlives the easy
    // handles.
    MultiPtr multi_;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> active_;
    std::deque<Finished> ready_;
    std::deque<Finished> delivering_;
    RequestId next_id_ = 1;
    bool polling_ = false;
};

// Impl gets the bounded limits_, not the raw argument, so limits_ has to be initialized before
// impl_.
HttpClient::HttpClient(HttpLimits limits)
    : limits_(Bounded(limits)), impl_(std::make_unique<Impl>(limits_)) {}

// Defined here because destroying the Impl needs its complete type.
HttpClient::~HttpClient() = default;

RequestId HttpClient::Get(std::string url, TextCallback callback) {
    return impl_->Start(Kind::Text, std::move(url), std::nullopt, std::move(callback), {});
}

// The fields are encoded during the call, so they need not outlive it.
RequestId HttpClient::PostForm(std::string url, const FormFields& fields, TextCallback callback,
                               std::size_t maxBodyBytes) {
    return impl_->Start(Kind::Text, std::move(url), EncodeForm(fields), std::move(callback), {},
                        maxBodyBytes);
}

RequestId HttpClient::GetPicture(std::string url, PictureCallback callback) {
    return impl_->Start(Kind::Picture, std::move(url), std::nullopt, {}, std::move(callback));
}

bool HttpClient::Cancel(RequestId id) {
    return impl_->Cancel(id);
}

void HttpClient::CancelAll() {
    impl_->CancelAll();
}

int HttpClient::Poll() {
    return impl_->Poll();
}

std::size_t HttpClient::Pending() const {
    return impl_->Pending();
}

}  // namespace pf::net
