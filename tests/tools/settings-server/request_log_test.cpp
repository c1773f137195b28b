/*
 * Checks the single line that RequestLogLine builds from a request and its response: method, path
 * and status, with control bytes in the path written as visible escapes.
 */
#include "settings-server/request_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pf::settings_server {
namespace {

TEST(RequestLog, ControlBytesFromTheClientAreEscaped) {
    // The NUL case passes its length, 9, because a plain literal would end at the NUL. The last
    // case shows that UTF-8 bytes pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/icons/com.maker.dice.jpg", "/icons/com.maker.dice.jpg"},
        {"/x\x1b[2J\x1b[31mred", "/x\\x1b[2J\\x1b[31mred"},
        {"/a\n[error] prefs: forged", "/a\\n[error] prefs: forged"},
        {"/a\r\tb\x7f", "/a\\r\\tb\\x7f"},
        {std::string("/nul\0byte", 9), "/nul\\x00byte"},
        {"/caf\xc3\xa9.jpg", "/caf\xc3\xa9.jpg"},
    };
    for (const auto& [path, logged] : cases) {
        SCOPED_TRACE(logged);
        httplib::Request request;
        request.method = "GET";
        request.path = path;
        httplib::Response response;
        response.status = 400;
        EXPECT_EQ(RequestLogLine(request, response), "GET " + logged + " 400");
    }
}

}  // namespace
}  // namespace pf::settings_server
