/*
 * Does the file and text work beneath the header's record templates: it builds paths, reads and
 * writes whole files, and parses or saves XML documents. The templates convert the records and
 * call these helpers with a path; both JSON and XML output end in WriteFile. Failures come back as
 * false or an empty optional.
 */
#include "crosspromo/json_xml_helper.h"

#include <fstream>
#include <system_error>

#include "platform/app/application.h"
#include "platform/app/resources.h"
#include "platform/log/log.h"

namespace pf::crosspromo {

std::filesystem::path JsonXmlHelper::JsonFilePath(const std::string& fileName) {
    return std::filesystem::path(Application::persistentDataPath()) / "JSON" / (fileName + ".json");
}

std::filesystem::path JsonXmlHelper::XmlFilePath(const std::string& fileName) {
    return std::filesystem::path(Application::persistentDataPath()) / "XML" / (fileName + ".xml");
}

// Brackets inside values go as well: [{"a":"x[1]"}] becomes {"a":"x1"}.
std::string JsonXmlHelper::RemoveBrackets(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if (c != '[' && c != ']') kept.push_back(c);
    }
    return kept;
}

// Always returns false, so a caller can record the reason and fail in one statement; a null error
// drops the reason.
bool JsonXmlHelper::Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
}

bool JsonXmlHelper::Exists(const std::filesystem::path& path) {
    std::error_code code;
    // The error_code overload makes a failed lookup answer false instead of throwing. A directory
    // at that path also counts as missing.
    return std::filesystem::is_regular_file(path, code);
}

std::optional<std::string> JsonXmlHelper::ReadFile(const std::filesystem::path& path) {
    if (!Exists(path)) return std::nullopt;
    return ReadRegularFile(path.string(), kMaxResourceBytes);
}

bool JsonXmlHelper::WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::error_code code;
    // The code is not examined here: if the folder could not be made, opening the file fails and
    // the check after close reports it.
    std::filesystem::create_directories(path.parent_path(), code);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, so the test below also catches a write that fails only
    // now, as on a full disk.
    file.close();
    if (!file) {
        Log::Error("Could not write " + path.string());
        return false;
    }
    return true;
}

// SetToXml overwrites this document with the record straight afterwards, so these values remain
// only if that second write does not happen.
bool JsonXmlHelper::WriteStarterXml(const std::filesystem::path& path) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    root.append_child("one").text().set("value 1");
    root.append_child("two").text().set("value 2");
    return SaveXmlFile(path, document);
}

bool JsonXmlHelper::LoadXmlFile(const std::filesystem::path& path, pugi::xml_document& document,
                                std::string* error) {
    if (!Exists(path)) {
        Log::Error("File Not Exist");
        return Fail(error, "File Not Exist");
    }
    // A value that is only white space (" ", "\n") is the only child of its element and kept;
    // the indentation between elements is not. Line ends are not rewritten, so a "\r" written
    // in a value reads back as it was.
    constexpr unsigned kFlags = (pugi::parse_default | pugi::parse_ws_pcdata_single) &
                                ~static_cast<unsigned>(pugi::parse_eol);
    const pugi::xml_parse_result result = document.load_file(path.c_str(), kFlags);
    if (!result) return Fail(error, std::string("XML error: ") + result.description());
    return true;
}

bool JsonXmlHelper::SaveXmlFile(const std::filesystem::path& path,
                                const pugi::xml_document& document) {
    std::ostringstream text;
    // The two-space indentation put between elements here is dropped again by the flags in
    // LoadXmlFile.
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return WriteFile(path, text.str());
}

}  // namespace pf::crosspromo
