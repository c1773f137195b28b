#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "crosspromo/record.h"

namespace pf::crosspromo {

// Records to JSON or XML text and back, in memory or in files of the app's data folder: JSON
// files as <data>/JSON/<name>.json, XML files as <data>/XML/<name>.xml (names without
// extension). Nothing throws; operations that can fail answer false, leave the target as it
// was, and say why in `error` when it is given.
class JsonXmlHelper {
public:
    // Parses JSON text into a new record and puts it into `obj`. Unless `isArray`, every "[" and
    // "]" is removed first, so a one-element array answer reads as its element (and any other
    // bracket in the text is lost too).
    template <Record T>
    static bool LoadFromString(T& obj, std::string_view fileText, bool isArray,
                               std::string* error = nullptr) {
        const std::string text = isArray ? std::string(fileText) : RemoveBrackets(fileText);
        return ParseInto(obj, text, error);
    }

    // As LoadFromString with arrays kept; an empty text leaves `obj` unchanged.
    template <Record T>
    static bool LoadJsonValue(T& obj, std::string_view fileText, std::string* error = nullptr) {
        if (fileText.empty()) return false;
        return ParseInto(obj, fileText, error);
    }

    template <Record T>
    static std::string LoadFromObjToString(const T& obj) {
        return RecordToJson(obj).dump();
    }

    // Reads the JSON file when it exists; a missing file leaves `obj` unchanged.
    template <Record T>
    static bool LoadFromJson(T& obj, const std::string& fileName, std::string* error = nullptr) {
        const std::optional<std::string> text = ReadFile(JsonFilePath(fileName));
        if (!text) return false;
        return ParseInto(obj, *text, error);
    }

    template <Record T>
    static bool SetToJson(const T& obj, const std::string& fileName) {
        return WriteFile(JsonFilePath(fileName), LoadFromObjToString(obj));
    }

    // Reads the XML file; a missing file logs "File Not Exist". A file that is not the record's
    // XML answers false with the reason in `error` and leaves `obj` unchanged. Strings read back
    // exactly as they were written, also when they are only white space.
    template <Record T>
    static bool LoadFromXml(T& obj, const std::string& fileName, std::string* error = nullptr) {
        pugi::xml_document document;
        if (!LoadXmlFile(XmlFilePath(fileName), document, error)) return false;
        const pugi::xml_node root = document.child(std::string(T::kXmlName).c_str());
        if (!root) return Fail(error, "the root element is not " + std::string(T::kXmlName));
        T parsed{};
        std::string reason;
        if (!RecordFromXml(root, parsed, reason)) return Fail(error, reason);
        obj = std::move(parsed);
        return true;
    }

    // Writes the record as the whole XML file; a file that did not exist is first created as a
    // small starter document.
    template <Record T>
    static bool SetToXml(const T& obj, const std::string& fileName) {
        const std::filesystem::path path = XmlFilePath(fileName);
        if (!Exists(path) && !WriteStarterXml(path)) return false;
        pugi::xml_document document;
        RecordToXml(document.append_child(std::string(T::kXmlName).c_str()), obj);
        return SaveXmlFile(path, document);
    }

    static std::filesystem::path JsonFilePath(const std::string& fileName);
    static std::filesystem::path XmlFilePath(const std::string& fileName);
    static std::string RemoveBrackets(std::string_view text);

private:
    template <Record T>
    static bool ParseInto(T& obj, std::string_view text, std::string* error) {
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) return Fail(error, "not valid JSON");
        T parsed{};
        std::string reason;
        if (!RecordFromJson(json, parsed, reason)) return Fail(error, reason);
        obj = std::move(parsed);
        return true;
    }

    static bool Fail(std::string* error, std::string reason);
    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    static bool WriteFile(const std::filesystem::path& path, std::string_view text);
    static bool WriteStarterXml(const std::filesystem::path& path);
    static bool LoadXmlFile(const std::filesystem::path& path, pugi::xml_document& document,
                            std::string* error);
    static bool SaveXmlFile(const std::filesystem::path& path, const pugi::xml_document& document);
};

}  // namespace pf::crosspromo
