#pragma once

#include <httplib.h>

#include <string>

namespace pf::settings_server {

// The log line of one answered request: "METHOD PATH STATUS", the client's parts escaped as the
// app's log escapes outside text, so a path cannot move the terminal's cursor, colour it or start
// a line of its own.
std::string RequestLogLine(const httplib::Request& request, const httplib::Response& response);

}  // namespace pf::settings_server
