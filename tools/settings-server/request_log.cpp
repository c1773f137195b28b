#include "settings-server/request_log.h"

namespace pf::settings_server {

std::string EscapedForLog(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\') {
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string RequestLogLine(const httplib::Request& request, const httplib::Response& response) {
    return EscapedForLog(request.method) + " " + EscapedForLog(request.path) + " " +
           std::to_string(response.status);
}

}  // namespace pf::settings_server
