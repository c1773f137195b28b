// pebblefort-settings-server: answers the app's settings and games-list forms and serves the
// in-house advertisement pictures, from a SQLite database and a pictures folder.

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log_text.h"
#include "settings-server/command_line.h"
#include "settings-server/settings_database.h"
#include "settings-server/settings_routes.h"

namespace {

using pf::settings_server::CommandLine;
using pf::settings_server::SettingsDatabase;

int Serve(const CommandLine& command_line) {
    std::string error;
    auto database =
        SettingsDatabase::Open(command_line.db, SettingsDatabase::Mode::OpenExisting, &error);
    if (!database) {
        std::cerr << error << "\n(create it with: pebblefort-settings-server init-db --db "
                  << command_line.db << ")\n";
        return 1;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread
    // (the server's workers included) inherits the blocked mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    httplib::Server server;
    pf::settings_server::AddRoutes(server, *database, command_line.pictures);
    std::mutex log_mutex;
    server.set_logger(
        [&log_mutex](const httplib::Request& request, const httplib::Response& response) {
            std::lock_guard lock(log_mutex);
            // The path arrives percent-decoded: a %0A in it must not start a line of its own.
            std::cerr << pf::EscapeLogText(request.method) << " " << pf::EscapeLogText(request.path)
                      << " " << response.status << "\n";
        });

    int port = command_line.port;
    if (port == 0) {
        port = server.bind_to_any_port(command_line.host);
    } else if (!server.bind_to_port(command_line.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::cerr << "cannot listen on " << command_line.host << ":" << command_line.port << "\n";
        return 1;
    }

    std::atomic<bool> finished{false};
    std::thread stopper([&] {
        int signal_number = 0;
        sigwait(&stop_signals, &signal_number);
        // stop() is ignored until the accept loop runs, so repeat until it has ended.
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    const bool bracket = command_line.host.find(':') != std::string::npos;
    std::cout << "listening on http://" << (bracket ? "[" : "") << command_line.host
              << (bracket ? "]" : "") << ":" << port << std::endl;
    const bool clean = server.listen_after_bind();
    finished = true;
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto command_line = pf::settings_server::ParseCommandLine(args, &error);
    if (!command_line) {
        std::cerr << error << "\n\n" << pf::settings_server::Usage();
        return 2;
    }
    if (command_line->command == "serve") return Serve(*command_line);
    return pf::settings_server::RunDataCommand(*command_line, std::cout, std::cerr);
}
