#pragma once

#include <httplib.h>

#include <string>
#include <string_view>

namespace pf::settings_server {

// `text` with every control byte (and the backslash) written as \xNN, so that what a client
// sends cannot move the terminal's cursor, colour it or start a line of its own in the log.
std::string EscapedForLog(std::string_view text);

// The log line of one answered request: "METHOD PATH STATUS", the client's parts escaped.
std::string RequestLogLine(const httplib::Request& request, const httplib::Response& response);

}  // namespace pf::settings_server
