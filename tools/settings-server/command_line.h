#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace pf::settings_server {

inline constexpr int kDefaultPort = 18080;

struct CommandLine {
    // "serve", "init-db", "put-settings", "put-games", "add-picture", "demo" or "help".
    std::string command = "serve";
    std::string db = "settings-server.db";
    std::string host = "127.0.0.1";
    int port = kDefaultPort;
    std::string pictures = "pictures";
    // Table named by the app's form field; the defaults are what the app sends.
    std::string table;
    std::string file;
    std::string json;
    std::string folder;
    std::string id;
    // Empty: the package the app asks for by default.
    std::string package;
};

std::string Usage();

// None when the arguments (without the program name) are not understood; `error` says why.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string* error);

// Runs every command except "serve". Answers the process exit status.
int RunDataCommand(const CommandLine& command_line, std::ostream& out, std::ostream& err);

}  // namespace pf::settings_server
