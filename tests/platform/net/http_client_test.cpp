/*
 * Runs HttpClient against servers on the local machine and checks its answers, limits, failures
 * and cancelling. A request returns an id at once, and its callback runs when the test's thread
 * calls Poll, so the helpers here poll in a loop. The fixture serves fixed routes and pictures
 * sized to fall on either side of ShortLimits. Tests that need no such routes use a closed port, a
 * silent server or a URL the client refuses.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/image.h"
#include "platform/net/loopback.h"

namespace pf::net {
namespace {

using namespace std::chrono_literals;
using pf::testing::ClosedPort;
using pf::testing::LoopbackServer;
using pf::testing::SilentServer;

// Polls like the frame loop until the condition holds or the time is up.
bool PollUntil(HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the clock, so an answer delivered by the last Poll still
    // counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Polls for a while and lets whatever would arrive arrive.
void PollFor(HttpClient& client, std::chrono::milliseconds span) {
    const auto deadline = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
}

// Empty means no callback within PollUntil's ten seconds; a request that failed comes back as a
// response with ok false and the reason in error.
std::optional<HttpResponse> Fetch(HttpClient& client, const std::string& url) {
    std::optional<HttpResponse> answer;
    client.Get(url, [&](HttpResponse response) { answer = std::move(response); });
    if (!PollUntil(client, [&] { return answer.has_value(); })) return std::nullopt;
    return answer;
}

// The four channels vary in different ways, so swapped channels, rows or columns would show in a
// comparison. The casts wrap: at (39, 23), 39 * 7 = 273 becomes 17 and 23 * 13 = 299 becomes 43.
Image Gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Set(
                x, y,
                {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                 static_cast<std::uint8_t>((x * y) & 0xFF), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return image;
}

// Noise compresses badly, so the PNG is about as large as its pixels.
Image Noise(int width, int height) {
    Image image(width, height);
    // A fixed start gives the same picture, and so the same PNG size, on every run.
    std::uint32_t state = 12345;
    for (auto& byte : image.pixels) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // cycles.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Shared by ShortLimits and the routes: /exact sends exactly this many bytes and /over one more.
constexpr std::size_t kTextLimit = 4096;

// One server with every route the client tests need.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server_.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello pebble", "text/plain");
        });
        // Sends back both the parsed fields and the raw body, since the parsed ones do not show
        // the order or the escapes used.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json fields = nlohmann::json::array();
            for (const auto& [name, value] : req.params) fields.push_back({name, value});
            nlohmann::json answer = {{"method", req.method},
                                     {"contentType", req.get_header_value("Content-Type")},
                                     {"body", req.body},
                                     {"fields", fields}};
            res.set_content(answer.dump(), "application/json");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server broke", "text/plain");
        });
        s.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/hop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // The client must not follow a redirect from http to a local file; the test expects the
        // protocol refused, with the redirect's own status kept.
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kTextLimit, 'x'), "text/plain");
        });
        s.Get("/over", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kTextLimit + 1, 'x'), "text/plain");
        });
        // No length announced: the limit has to hold while the body streams in.
        s.Get("/over-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(1000, 'y');
                // 50 x 1000 bytes, so the 4096-byte limit is passed in the fifth chunk. A failed
                // write means the connection is gone, and returning false ends the stream.
                for (int i = 0; i < 50; ++i) {
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                }
                sink.done();
                return true;
            });
        });
        s.Get(R"(/pictures/(\w+)\.jpg)",
              [this](const httplib::Request& req, httplib::Response& res) {
                  // The captured group is the name before .jpg, as in gradient. The pictures are
                  // PNG data although the address and content type say JPEG, so the client has to
                  // go by the bytes.
                  const auto it = pictures_.find(req.matches[1]);
                  if (it == pictures_.end()) {
                      res.status = 404;
                      return;
                  }
                  res.set_content(it->second, "image/jpeg");
              });
        pictures_["gradient"] = AsText(EncodePng(gradient_));
        // noise holds 64 * 64 * 4 = 16384 pixel bytes, over the text limit and under the 64 KiB
        // for pictures; huge holds 360000 and goes over both. wide packs small, but its 40000
        // pixels exceed 100 * 100.
        pictures_["noise"] = AsText(EncodePng(Noise(64, 64)));
        pictures_["huge"] = AsText(EncodePng(Noise(300, 300)));
        pictures_["text"] = "this is not a picture";
        pictures_["wide"] = AsText(EncodePng(Image(200, 200)));  // small file, many pixels
        ASSERT_TRUE(server_.Start());
    }

    // The timeouts here just cap a hang; no route of the fixture is meant to reach them.
    HttpLimits ShortLimits() const {
        HttpLimits limits;
        limits.connect_timeout = 2000ms;
        limits.total_timeout = 5000ms;
        limits.max_redirects = 3;
        limits.max_text_bytes = kTextLimit;
        limits.max_picture_bytes = 64 * 1024;
        limits.max_picture_pixels = 100 * 100;
        return limits;
    }

    Image gradient_ = Gradient(40, 24);
    std::map<std::string, std::string> pictures_;
    // Declared last, so it is destroyed first, before the picture map its route reads.
    LoopbackServer server_;
};

TEST_F(HttpClientTest, GetAnswersOnlyInsidePollOnTheCallingThread) {
    HttpClient client(ShortLimits());
    int calls = 0;
    std::thread::id caller;
    HttpResponse answer;
    const RequestId id = client.Get(server_.Url("/hello"), [&](HttpResponse response) {
        ++calls;
        caller = std::this_thread::get_id();
        answer = std::move(response);
    });
    EXPECT_NE(id, kNoRequest);
    // Gives the local answer time to arrive, so a count of 0 shows it is held back until Poll.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls, 0) << "completions wait for Poll";
    EXPECT_EQ(client.Pending(), 1u);

    ASSERT_TRUE(PollUntil(client, [&] { return calls > 0; }));
    // Polls on after the first call so that a second one would be caught.
    PollFor(client, 50ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(caller, std::this_thread::get_id());
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "hello pebble");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(client.Pending(), 0u);
    EXPECT_FALSE(client.Cancel(id)) << "a delivered request cannot be cancelled";
}

TEST_F(HttpClientTest, FormFieldsArriveExactlyAndInOrder) {
    // The names and values hold characters that mean something in a form body (&, =, +, %), plus
    // UTF-8, an empty value and line breaks, and must come back byte for byte.
    const FormFields fields = {
        {"tablename", "basicsettings"},
        {"packageName", "com.maker.pebble fort"},
        {"a&b", "c=d&e=f"},
        {"plus", "1+1 = 2"},
        {"percent", "100%25 %"},
        {"non-ascii", "Пебл Форт · 小石城 · ゲーム"},
        {"empty", ""},
        {"line", "one\ntwo\r\n"},
    };
    HttpClient client(ShortLimits());
    std::optional<HttpResponse> answer;
    client.PostForm(server_.Url("/echo"), fields,
                    [&](HttpResponse response) { answer = std::move(response); });
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->ok) << answer->error;

    const auto echo = nlohmann::json::parse(answer->body);
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["contentType"], "application/x-www-form-urlencoded");
    // Compared as multisets because the server keeps parsed parameters sorted by name, not in the
    // order sent.
    std::multiset<std::pair<std::string, std::string>> received;
    for (const auto& field : echo["fields"]) received.emplace(field[0], field[1]);
    EXPECT_EQ(received,
              (std::multiset<std::pair<std::string, std::string>>(fields.begin(), fields.end())));
    // The body keeps the caller's order.
    const std::string body = echo["body"];
    // rfind at position 0 asks whether the body starts with this text; the space goes out as %20,
    // not +.
    EXPECT_EQ(body.rfind("tablename=basicsettings&packageName=com.maker.pebble%20fort&", 0), 0u)
        << body;
}

struct FailureCase {
    std::string name;
    std::string path;
    std::string error;
    long status;
};

TEST_F(HttpClientTest, FailuresAnswerTheirReason) {
    // The status is that of the last reply received: a redirect that is not followed leaves 302,
    // and a body over the limit leaves 200 although ok is false.
    const std::vector<FailureCase> cases = {
        {"server error keeps status", "/fail", "HTTP 500", 500},
        {"missing page", "/nothing-here", "HTTP 404", 404},
        {"redirect loop", "/loop", "Too many redirects", 302},
        {"announced body over limit", "/over", "Response body too large", 200},
        {"streamed body over limit", "/over-chunked", "Response body too large", 200},
        {"redirect to a local file", "/to-file", "Unsupported protocol", 302},
    };
    HttpClient client(ShortLimits());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = Fetch(client, server_.Url(c.path));
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->ok);
        EXPECT_EQ(answer->error, c.error);
        EXPECT_EQ(answer->status, c.status);
        if (c.error == "Response body too large") {
            EXPECT_EQ(answer->body, "");
        }
    }
    EXPECT_EQ(Fetch(client, server_.Url("/fail"))->body, "server broke")
        << "an HTTP error keeps its text";
}

TEST_F(HttpClientTest, BodyAtTheLimitAndAFewRedirectsAreFine) {
    HttpClient client(ShortLimits());
    // The limit is inclusive: 4096 bytes of 4096 pass. /hop below uses one of the three redirects
    // allowed.
    const auto exact = Fetch(client, server_.Url("/exact"));
    ASSERT_TRUE(exact.has_value());
    EXPECT_TRUE(exact->ok) << exact->error;
    EXPECT_EQ(exact->body.size(), kTextLimit);

    const auto hop = Fetch(client, server_.Url("/hop"));
    ASSERT_TRUE(hop.has_value());
    EXPECT_TRUE(hop->ok) << hop->error;
    EXPECT_EQ(hop->body, "hello pebble");
}

TEST(HttpClientNetwork, RefusedConnectionAndSilentServerFail) {
    HttpLimits limits;
    limits.connect_timeout = 300ms;
    limits.total_timeout = 300ms;
    HttpClient client(limits);

    const auto refused =
        Fetch(client, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/db/x.php");
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->error, "Couldn't connect to server");
    // 0 because no HTTP reply came at all.
    EXPECT_EQ(refused->status, 0);

    SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    const auto started = std::chrono::steady_clock::now();
    const auto timed_out = Fetch(client, silent.Url("/db/x.php"));
    ASSERT_TRUE(timed_out.has_value());
    EXPECT_FALSE(timed_out->ok);
    EXPECT_EQ(timed_out->error, "Timeout was reached");
    // Shows the client really waited; 50 ms below the 300 ms timeout leaves room for timer slack.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 250ms);
}

TEST(HttpClientNetwork, UnusableUrlFailsThroughPoll) {
    HttpClient client;
    std::optional<HttpResponse> answer;
    client.Get("ftp://127.0.0.1/file", [&](HttpResponse r) { answer = std::move(r); });
    // Even a URL that cannot be used must not call back from inside Get; the error waits for Poll.
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->error, "Unsupported protocol");
}

TEST(HttpClientNetwork, ZeroTimeoutsAreNotUnbounded) {
    HttpLimits limits;
    limits.connect_timeout = 0ms;
    limits.total_timeout = -5ms;
    const HttpClient client(limits);
    // Zero and negative values are replaced by the defaults when the client is made.
    EXPECT_EQ(client.Limits().connect_timeout, HttpLimits{}.connect_timeout);
    EXPECT_EQ(client.Limits().total_timeout, HttpLimits{}.total_timeout);
}

TEST(HttpClientCancel, CancelledAndDestroyedRequestsNeverCallBack) {
    SilentServer silent;
    // Shared and held by copy in the callbacks, so the count stays valid after the client in the
    // inner block is gone.
    auto calls = std::make_shared<int>(0);
    {
        HttpClient client;
        const RequestId first = client.Get(silent.Url("/a"), [calls](HttpResponse) { ++*calls; });
        client.Get(silent.Url("/b"), [calls](HttpResponse) { ++*calls; });
        const RequestId third =
            client.GetPicture(silent.Url("/c.jpg"), [calls](PictureResponse) { ++*calls; });
        PollFor(client, 30ms);
        EXPECT_TRUE(client.Cancel(first));
        EXPECT_FALSE(client.Cancel(first));
        // Three were started: cancelling the first leaves 2, cancelling it again changes nothing,
        // and cancelling the picture request leaves 1.
        EXPECT_EQ(client.Pending(), 2u);
        EXPECT_TRUE(client.Cancel(third));
        PollFor(client, 30ms);
        EXPECT_EQ(client.Pending(), 1u);
        // The client goes away with one request still open.
    }
    EXPECT_EQ(*calls, 0);

    HttpClient client;
    client.Get(silent.Url("/d"), [calls](HttpResponse) { ++*calls; });
    // One request that would stay open and one that would fail through a coming Poll; CancelAll
    // has to silence both kinds.
    client.Get("ftp://127.0.0.1/e", [calls](HttpResponse) { ++*calls; });
    client.CancelAll();
    EXPECT_EQ(client.Pending(), 0u);
    PollFor(client, 30ms);
    EXPECT_EQ(*calls, 0);
}

TEST(HttpClientCancel, CallbacksMayStartAndCancelRequests) {
    HttpClient client;
    std::vector<std::string> order;
    // Declared ahead of the first request because its callback reads it; the value is set before
    // any Poll can run that callback.
    RequestId second = kNoRequest;
    // Both fail in the same Poll; the first one's callback cancels the second before it runs.
    client.Get("ftp://127.0.0.1/1", [&](HttpResponse) {
        order.push_back("first");
        EXPECT_TRUE(client.Cancel(second));
        client.Get("ftp://127.0.0.1/3", [&](HttpResponse) { order.push_back("third"); });
        EXPECT_EQ(client.Poll(), 0) << "Poll inside a callback does nothing";
    });
    second = client.Get("ftp://127.0.0.1/2", [&](HttpResponse) { order.push_back("second"); });
    ASSERT_TRUE(PollUntil(client, [&] { return order.size() >= 2; }));
    PollFor(client, 20ms);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
}

TEST_F(HttpClientTest, PictureRoundTripsThroughTheServer) {
    HttpClient client(ShortLimits());
    std::optional<PictureResponse> answer;
    client.GetPicture(server_.Url("/pictures/gradient.jpg"),
                      [&](PictureResponse r) { answer = std::move(r); });
    ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->ok) << answer->error;
    EXPECT_EQ(answer->status, 200);
    // PNG loses nothing, so the picture must match pixel for pixel.
    EXPECT_EQ(answer->picture, gradient_);
}

TEST_F(HttpClientTest, PicturesHaveTheirOwnLimitAndMustDecode) {
    // Guards the cases below: noise must pass at a size that text may not have, and wide must be
    // refused for its pixels, not its bytes.
    ASSERT_GT(pictures_["noise"].size(), kTextLimit);
    ASSERT_GT(pictures_["huge"].size(), ShortLimits().max_picture_bytes);
    ASSERT_LT(pictures_["wide"].size(), ShortLimits().max_picture_bytes);
    struct Case {
        std::string id;
        bool ok;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"noise", true, ""},
        {"huge", false, "Response body too large"},
        {"text", false, "Response is not a picture"},
        {"wide", false, "Picture has too many pixels"},
        {"missing", false, "HTTP 404"},
    };
    HttpClient client(ShortLimits());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::optional<PictureResponse> answer;
        client.GetPicture(server_.Url("/pictures/" + c.id + ".jpg"),
                          [&](PictureResponse r) { answer = std::move(r); });
        ASSERT_TRUE(PollUntil(client, [&] { return answer.has_value(); }));
        EXPECT_EQ(answer->ok, c.ok);
        EXPECT_EQ(answer->error, c.error);
        EXPECT_EQ(answer->picture.Empty(), !c.ok);
    }
}

}  // namespace
}  // namespace pf::net
