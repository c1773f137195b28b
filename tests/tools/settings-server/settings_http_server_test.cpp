/*
 * Drives the settings server over real loopback sockets to check its limits on size and time and
 * its socket options. ServerFixture puts the routes on a running server with the ServerLimits a
 * test chooses, and RawConnection sends requests that are too long, unfinished or slow. Server and
 * test share one process, which lets FindSocket pick the server's own descriptors out of
 * /proc/self/fd and query them.
 */
#include "settings-server/settings_http_server.h"

#include <gtest/gtest.h>
#include <netinet/tcp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "settings-server/settings_routes.h"
#include "tools/settings-server/serving.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::settings_server {
namespace {

using namespace std::chrono_literals;
using pf::testing::RawConnection;
using pf::testing::StatusOf;

const char* const kRow = R"({"sno":1,"packageName":"com.maker.pebblefort","delayInAds":30})";
const std::string kForm = "tablename=basicsettings&packageName=com.maker.pebblefort";

// The routes on a server with the given limits, over a database with one settings row and one
// picture.
class ServerFixture {
public:
    // Everything the routes use is in place before Start: the row, the picture and the routes
    // themselves. A test can therefore connect as soon as the constructor returns.
    explicit ServerFixture(ServerLimits limits) : serving_(limits) {
        std::string error;
        database_ = SettingsDatabase::Open(folder_.PathOf("settings.db"),
                                           SettingsDatabase::Mode::CreateIfMissing, &error);
        EXPECT_NE(database_, nullptr) << error;
        EXPECT_TRUE(database_->PutSettingsRow("basicsettings", nlohmann::ordered_json::parse(kRow),
                                              &error));
        folder_.Write("pictures/icons/com.maker.dice.jpg", "icon bytes");
        AddRoutes(serving_.server(), *database_, folder_.path() / "pictures");
        EXPECT_TRUE(serving_.Start());
    }

    int port() const { return serving_.port(); }

private:
    // The order of these members matters. They are destroyed in reverse, so the server goes first,
    // then the database its routes refer to, and last the folder holding the database file.
    pf::testing::TempFolder folder_;
    std::unique_ptr<SettingsDatabase> database_;
    pf::testing::ServingSettingsServer serving_;
};

struct SocketEnds {
    int local_port = 0;
    int peer_port = 0;
};

// Ports stay 0 for a descriptor that is not an IPv4 socket, and the peer port stays 0 for a socket
// with no peer, such as a listening one. FindSocket relies on this to try every descriptor without
// checking its kind first.
SocketEnds EndsOf(int fd) {
    SocketEnds ends;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        address.sin_family == AF_INET) {
        ends.local_port = ntohs(address.sin_port);
    }
    // getsockname has overwritten the length, so it is set again to the full size of the buffer.
    length = sizeof address;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        ends.peer_port = ntohs(address.sin_port);
    }
    return ends;
}

int IntOption(int fd, int level, int name) {
    int value = -1;
    socklen_t length = sizeof value;
    return getsockopt(fd, level, name, &value, &length) == 0 ? value : -1;
}

// This process's socket whose local port is `port` and whose peer port is `peer_port` (0 for
// the listening socket); -1 when there is none.
int FindSocket(int port, int peer_port) {
    // A test client's socket has the server's port as its peer port, not its local one, so the
    // local port check passes over it. An accepted socket shares the listening socket's local
    // port, so SO_ACCEPTCONN and the peer port tell those two apart.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        const SocketEnds ends = EndsOf(fd);
        if (ends.local_port != port) continue;
        const bool listening = IntOption(fd, SOL_SOCKET, SO_ACCEPTCONN) == 1;
        if (peer_port == 0 ? listening : (!listening && ends.peer_port == peer_port)) return fd;
    }
    return -1;
}

// Frames data as one HTTP chunk, with its size in hexadecimal: 4096 bytes become "1000", a line
// break, the data and another line break. The closing zero-size chunk is not added, so a body
// built from these never ends by itself.
std::string Chunk(const std::string& data) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

TEST(SettingsHttpServer, OversizedRequestsAreRefusedBeforeTheyAreRead) {
    ServerLimits limits;
    limits.max_head_bytes = 16 * 1024;
    limits.max_body_bytes = 64 * 1024;
    ServerFixture fixture(limits);

    const std::string multipart_type = "Content-Type: multipart/form-data; boundary=XYZ\r\n\r\n";
    const std::string multipart_start =
        "--XYZ\r\nContent-Disposition: form-data; name=\"tablename\"\r\n\r\n";
    const std::string filler(4096, 'a');
    struct Case {
        const char* name;
        std::string head;
        std::string body_piece;
        int status;
    };
    // Each case starts with head and then repeats body_piece. With a body limit of 64 KiB, sixteen
    // 4096-byte fillers reach it exactly and one more passes it. The header lines are 1012 bytes
    // each, so the seventeenth takes the head past 16 KiB. The 100-continue case sends no body: an
    // interim "100 Continue" would be read as the answer and fail as status 100.
    const std::vector<Case> cases = {
        {"multipart form declaring 1 GiB",
         "POST /db/getgamesettings.php HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n" +
             multipart_type + multipart_start,
         filler, 413},
        {"chunked multipart form",
         "POST /db/getgamesettings.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n" +
             multipart_type + Chunk(multipart_start),
         Chunk(filler), 413},
        {"chunked url-encoded form",
         "POST /db/getgamesettings.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\n\r\n",
         Chunk(filler), 413},
        {"chunked body to a path with no route",
         "POST /db/other.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
         Chunk(filler), 413},
        {"100-continue for 1 GiB",
         "POST /db/getmoregames.php HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n"
         "Expect: 100-continue\r\n\r\n",
         "", 413},
        {"compressed form that would inflate past the limit",
         "POST /db/getgamesettings.php HTTP/1.1\r\nHost: x\r\nContent-Length: 20\r\n"
         "Content-Encoding: gzip\r\n\r\n",
         std::string(20, 'z'), 415},
        {"endless headers", "GET /icons/com.maker.dice.jpg HTTP/1.1\r\nHost: x\r\n",
         "X-Filler: " + std::string(1000, 'h') + "\r\n", 431},
        {"endless request line", "GET /icons/", filler, 431},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RawConnection connection(fixture.port());
        ASSERT_TRUE(connection.connected());
        std::size_t sent = 0;
        // Far more than the limits allow. Comparing with half of it leaves ample room for bytes
        // that sit in socket buffers when the server answers.
        const std::size_t offered = 64 * 1024 * 1024;
        const std::string answer =
            connection.SendWhileReading(test.head, test.body_piece, offered, 10s, &sent);
        EXPECT_EQ(StatusOf(answer), test.status) << answer.substr(0, 200);
        EXPECT_LT(sent, offered / 2) << "the answer came only after the whole request";
    }

    // A form within the limits is answered, on the same server, as before.
    RawConnection connection(fixture.port());
    // The whole request, body included, goes in as the head. With an empty body piece the client
    // then stops writing and only reads.
    std::size_t sent = 0;
    const std::string answer = connection.SendWhileReading(
        "POST /db/getgamesettings.php HTTP/1.1\r\nHost: x\r\nContent-Length: " +
            std::to_string(kForm.size()) +
            "\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n" + kForm,
        "", 0, 5s, &sent);
    EXPECT_EQ(StatusOf(answer), 200) << answer;
}

TEST(SettingsHttpServer, ListensWithARealBacklogAndAnswersWithoutNagle) {
    ServerFixture fixture(ServerLimits{});
    RawConnection client(fixture.port());
    ASSERT_TRUE(client.connected());
    std::size_t sent = 0;
    const std::string answer = client.SendWhileReading(
        "GET /icons/com.maker.dice.jpg HTTP/1.1\r\nHost: x\r\n\r\n", "", 0, 5s, &sent);
    // An answer also proves that the connection has been accepted, so the server's end of it
    // exists for FindSocket to look up below.
    ASSERT_EQ(StatusOf(answer), 200);

    const int listening = FindSocket(fixture.port(), 0);
    ASSERT_GE(listening, 0);
    tcp_info info{};
    socklen_t length = sizeof info;
    ASSERT_EQ(getsockopt(listening, IPPROTO_TCP, TCP_INFO, &info, &length), 0);
    // For a listening socket the kernel reports its backlog here.
    EXPECT_GE(info.tcpi_sacked, 512u);

    // The server's end of the kept-alive connection.
    const int accepted = FindSocket(fixture.port(), EndsOf(client.fd()).local_port);
    // The client's local port is the peer port of the server's end, which singles out this
    // connection among the accepted ones.
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(IntOption(accepted, IPPROTO_TCP, TCP_NODELAY), 1);
}

TEST(SettingsHttpServer, SlowClientsAreCutOffAndDoNotHoldUpOthers) {
    ServerLimits limits;
    limits.request_deadline = 3s;
    ServerFixture fixture(limits);

    // More slow clients than the machine has cores, each sending a header line well within
    // the wait for any one read, so that only the request's deadline stops them.
    constexpr int kSlowClients = 24;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kSlowClients; ++i) {
        slow.push_back(std::make_unique<RawConnection>(fixture.port()));
        ASSERT_TRUE(slow.back()->connected());
        ASSERT_TRUE(slow.back()->Send("GET /icons/com.maker.dice.jpg HTTP/1.1\r\nHost: x\r\n", 1s));
    }
    bool others_served = false;
    for (int tick = 0; tick < 20; ++tick) {
        // The result is ignored on purpose: once the deadline has passed, the server may have
        // closed the connection and the send may fail. Twenty rounds with 200 ms pauses take at
        // least 4 s, longer than the 3 s deadline.
        for (auto& client : slow) client->Send("X-Slow: 1\r\n", 100ms);
        // By the third round, about 0.4 s in, all the slow connections are open and unfinished.
        // With a read timeout of 1.5 s, this request has to succeed while they are still being
        // held.
        if (tick == 2) {
            httplib::Client other("127.0.0.1", fixture.port());
            // Well before the slow clients' deadline.
            other.set_read_timeout(1, 500'000);
            const auto answer = other.Get("/icons/com.maker.dice.jpg");
            others_served = answer && answer->status == 200 && answer->body == "icon bytes";
        }
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_TRUE(others_served) << "a client was kept waiting behind the slow ones";
    for (auto& client : slow) {
        bool closed = false;
        // The answer may have arrived while the loop above was still sending. It waits in the
        // socket's receive buffer until it is read here.
        const std::string answer = client->ReadToEnd(2s, &closed);
        EXPECT_EQ(StatusOf(answer), 408) << answer.substr(0, 100);
        EXPECT_TRUE(closed);
    }
}

}  // namespace
}  // namespace pf::settings_server
