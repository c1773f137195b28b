/*
 * Joins the escaped method, the escaped path and the numeric status with single spaces, adding no
 * newline.
 */
#include "settings-server/request_log.h"

#include "platform/log/log_text.h"

namespace pf::settings_server {

std::string RequestLogLine(const httplib::Request& request, const httplib::Response& response) {
    return EscapeLogText(request.method) + " " + EscapeLogText(request.path) + " " +
           std::to_string(response.status);
}

}  // namespace pf::settings_server
