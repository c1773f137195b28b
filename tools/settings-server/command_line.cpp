/*
 * Reads the program's arguments into a CommandLine and carries out the commands that change data
 * rather than serve it. ParseCommandLine checks only the form of the arguments; whether a command
 * has the options it needs comes out when it runs. RunDataCommand then picks a handler, which
 * gathers its input, opens the database or stores a picture, and reports on the streams it is
 * given. Handlers answer an exit status: 0 when done, 1 when the work failed.
 */
#include "settings-server/command_line.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "settings-server/demo_data.h"
#include "settings-server/picture_store.h"
#include "settings-server/settings_database.h"

namespace pf::settings_server {

namespace {

namespace fs = std::filesystem;

// The names the parser accepts. A new data command needs a branch in RunDataCommand as well, or it
// parses and is then refused there.
const std::set<std::string> kCommands = {"serve",       "init-db", "put-settings", "put-games",
                                         "add-picture", "demo",    "help"};

bool ParsePort(const std::string& text, int& port) {
    int value = -1;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A minus sign is valid for a signed number, hence the test for values below 0. The caller's
    // port is changed only on success.
    if (code != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
        return false;
    }
    port = value;
    return true;
}

std::optional<std::string> ReadText(const std::string& path) {
    // Binary mode keeps the bytes exactly as stored, which matters because AddPicture reads
    // pictures through this too.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The JSON given by --json or --file.
std::optional<nlohmann::ordered_json> InputJson(const CommandLine& command_line,
                                                std::ostream& err) {
    std::string text = command_line.json;
    // A file wins over text given with --json when both are present.
    if (!command_line.file.empty()) {
        auto file_text = ReadText(command_line.file);
        if (!file_text) {
            err << "cannot read " << command_line.file << "\n";
            return std::nullopt;
        }
        text = std::move(*file_text);
    }
    // Covers an empty file as well as neither option being given.
    if (text.empty()) {
        err << "give the JSON with --json TEXT or --file FILE\n";
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before use.
    nlohmann::ordered_json value =
        nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        err << "not valid JSON\n";
        return std::nullopt;
    }
    return value;
}

// Prints the reason itself, so callers only need to return a failure status on null.
std::unique_ptr<SettingsDatabase> OpenFor(const CommandLine& command_line,
                                          SettingsDatabase::Mode mode, std::ostream& err) {
    std::string error;
    auto database = SettingsDatabase::Open(command_line.db, mode, &error);
    if (!database) err << error << "\n";
    return database;
}

// Input is read and parsed before the database is opened, so bad JSON ends the command without
// touching the database.
int PutSettings(const CommandLine& command_line, std::ostream& out, std::ostream& err) {
    auto input = InputJson(command_line, err);
    if (!input) return 1;
    // The server's own answer shape (an array of rows) is accepted too.
    const nlohmann::ordered_json rows =
        input->is_array() ? *input : nlohmann::ordered_json::array({*input});
    auto database = OpenFor(command_line, SettingsDatabase::Mode::OpenExisting, err);
    if (!database) return 1;
    const std::string table = command_line.table.empty() ? "basicsettings" : command_line.table;
    // Checks the whole input before the first write, so a malformed row at the end does not leave
    // the rows before it stored. It also makes reading the package name as a string below valid.
    for (const auto& row : rows) {
        if (!row.is_object() || !row.contains("packageName") || !row["packageName"].is_string()) {
            err << "every settings row must be a JSON object with a string \"packageName\"\n";
            return 1;
        }
    }
    for (const auto& row : rows) {
        std::string error;
        // Rows are handed over one by one, and the first refusal stops the command after the
        // earlier rows have been put and reported.
        if (!database->PutSettingsRow(table, row, &error)) {
            err << error << "\n";
            return 1;
        }
        out << "put settings row of " << row["packageName"].get<std::string>() << " into " << table
            << "\n";
    }
    return 0;
}

int PutGames(const CommandLine& command_line, std::ostream& out, std::ostream& err) {
    auto input = InputJson(command_line, err);
    if (!input) return 1;
    const std::string table = command_line.table.empty() ? "gamesdata" : command_line.table;
    // A list wrapped the way the app reads it, {"gamesdata": [...]}, is accepted too.
    nlohmann::ordered_json games = *input;
    // The wrapping key is the name of the chosen table: with --table other, the list is looked for
    // under \"other\". An object without that key is passed on unchanged.
    if (games.is_object() && games.contains(table)) games = games[table];
    auto database = OpenFor(command_line, SettingsDatabase::Mode::OpenExisting, err);
    if (!database) return 1;
    std::string error;
    if (!database->PutGamesList(table, games, &error)) {
        err << error << "\n";
        return 1;
    }
    out << "put " << games.size() << " games into " << table << "\n";
    return 0;
}

int AddPicture(const CommandLine& command_line, std::ostream& out, std::ostream& err) {
    std::error_code error;
    // Refuses folders and missing files before reading. The error_code form reports a failed
    // lookup as false instead of throwing.
    if (!fs::is_regular_file(command_line.file, error)) {
        err << "no picture file " << command_line.file << "\n";
        return 1;
    }
    const auto bytes = ReadText(command_line.file);
    if (!bytes) {
        err << "cannot read " << command_line.file << "\n";
        return 1;
    }
    std::string refusal;
    // The picture rules live in StorePicture, which fills the refusal when it gives back no path.
    const auto target =
        StorePicture(command_line.pictures, command_line.folder, command_line.id, *bytes, &refusal);
    if (!target) {
        err << command_line.file << ": " << refusal << "\n";
        return 1;
    }
    out << "added " << target->string() << "\n";
    return 0;
}

int Demo(const CommandLine& command_line, std::ostream& out, std::ostream& err) {
    // Unlike the put commands, this may create the database, so a demo can start from nothing.
    auto database = OpenFor(command_line, SettingsDatabase::Mode::CreateIfMissing, err);
    if (!database) return 1;
    const std::string package =
        command_line.package.empty() ? std::string(kDemoPackageName) : command_line.package;
    std::string error;
    if (!MakeDemo(*database, command_line.pictures, package, out, &error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// The default package and port come from their constants, so the help text follows when they
// change. The other defaults are typed out here and must be kept in step with CommandLine.
std::string Usage() {
    return "usage: pebblefort-settings-server [COMMAND] [OPTIONS]\n"
           "\n"
           "commands:\n"
           "  serve          answer the app (default): --db --host --port --pictures\n"
           "  init-db        create the database: --db\n"
           "  put-settings   put settings rows: --db, --json TEXT or --file FILE\n"
           "                 (an object or an array of objects, each with \"packageName\"),\n"
           "                 [--table basicsettings]\n"
           "  put-games      replace the games list: --db, --json TEXT or --file FILE\n"
           "                 (an array of objects, or {\"gamesdata\": [...]}), [--table "
           "gamesdata]\n"
           "  add-picture    put a PNG or JPEG picture in as <folder>/<ID>.jpg: --pictures\n"
           "                 --folder bigadlandscape|bigadportrait|icons|moregames --id ID\n"
           "                 --file FILE (anything else is refused; a running server sees\n"
           "                 the old picture or the new one, never part of one)\n"
           "  demo           create or refresh a demo: --db --pictures [--package NAME]\n"
           "                 (default " +
           std::string(kDemoPackageName) +
           "): a settings row that shows the\n"
           "                 in-house advertisements, a games list and a drawn JPEG for\n"
           "                 every picture the row names; then serve with the same --db\n"
           "                 and --pictures and start the app\n"
           "\n"
           "options:\n"
           "  --db FILE        SQLite database (default settings-server.db)\n"
           "  --host ADDR      address to listen on (default 127.0.0.1)\n"
           "  --port N         port to listen on, 0 for any free one (default " +
           std::to_string(kDefaultPort) +
           ")\n"
           "  --pictures DIR   picture folders (default pictures)\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string* error) {
    // Starts with the defaults from CommandLine, so options that are not given keep them. When an
    // option is repeated, the last one counts.
    CommandLine result;
    // Callers may pass a null error when they do not want the reason.
    const auto fail = [error](std::string text) -> std::optional<CommandLine> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    std::size_t i = 0;
    // A command is recognised only as the first argument; without one, \"serve\" stays in place. A
    // bare word later on is treated as an option.
    if (i < args.size() && !args[i].starts_with("-")) {
        if (!kCommands.contains(args[i])) return fail("unknown command " + args[i]);
        result.command = args[i++];
    }
    for (; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Tested before the value check because it takes no value. It replaces whatever command
        // was given, but parsing goes on, so a bad option after it still fails.
        if (option == "--help" || option == "-h") {
            result.command = "help";
            continue;
        }
        // Every remaining option takes one value. This comes before the name is looked at, so an
        // unknown option at the very end is reported as missing its value.
        if (i + 1 >= args.size()) return fail("missing value after " + option);
        // The value is taken as it stands, even with a leading dash: \"--db --host\" names a
        // database called \"--host\".
        const std::string& value = args[++i];
        if (option == "--db") {
            result.db = value;
        } else if (option == "--host") {
            result.host = value;
        } else if (option == "--port") {
            if (!ParsePort(value, result.port)) return fail("bad port " + value);
        } else if (option == "--pictures") {
            result.pictures = value;
        } else if (option == "--table") {
            result.table = value;
        } else if (option == "--file") {
            result.file = value;
        } else if (option == "--json") {
            result.json = value;
        } else if (option == "--folder") {
            result.folder = value;
        } else if (option == "--id") {
            result.id = value;
        } else if (option == "--package") {
            result.package = value;
        } else {
            return fail("unknown option " + option);
        }
    }
    return result;
}

int RunDataCommand(const CommandLine& command_line, std::ostream& out, std::ostream& err) {
    if (command_line.command == "help") {
        out << Usage();
        return 0;
    }
    if (command_line.command == "init-db") {
        // Opening in this mode is all the work there is; the returned handle is released at the
        // end of the condition.
        if (!OpenFor(command_line, SettingsDatabase::Mode::CreateIfMissing, err)) return 1;
        out << "database ready: " << command_line.db << "\n";
        return 0;
    }
    if (command_line.command == "put-settings") return PutSettings(command_line, out, err);
    if (command_line.command == "put-games") return PutGames(command_line, out, err);
    if (command_line.command == "add-picture") return AddPicture(command_line, out, err);
    if (command_line.command == "demo") return Demo(command_line, out, err);
    // \"serve\" ends up here too, so the caller must handle it before calling.
    err << "not a data command: " << command_line.command << "\n";
    return 2;
}

}  // namespace pf::settings_server
