/*
 * Turns records into JSON or XML and back by walking the tuple from Fields() at compile time. The
 * record functions handle the members by name and pass each one to the value functions, which
 * choose a branch by type and call the record functions again for a nested record; this mutual
 * recursion is why the record functions are declared first. Readers return false at the first
 * error, and each record on the way out puts its field name in front of the message, as in
 * "listOfSitesData: website: expected a string".
 */
#pragma once

// Records are plain structs whose public fields are listed once, by name, in a static Fields();
// the JSON and XML mappings below are generated from that list. Fields may be int,
// std::string, another record, or a std::vector of those.
//
// Reading never throws: a value of the wrong type (or an int out of range) is an error with a
// message, members absent from the input keep the record's defaults, and unknown members are
// ignored.

#include <cctype>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/core/parse_int.h"

namespace pf::crosspromo {

// Pairs the name used in JSON and XML with a pointer to the member. The name is not copied, so it
// must outlive the Field, as a string literal does.
template <class Owner, class Member>
struct Field {
    const char* name;
    Member Owner::*member;
};
// Lets Field{"website", &T::website} deduce both the owner and the member type.
template <class Owner, class Member>
Field(const char*, Member Owner::*) -> Field<Owner, Member>;

// Default construction is needed because list items are created first and then filled. kXmlName is
// required even of a record that is used only with JSON.
template <class T>
concept Record = std::is_default_constructible_v<T> && requires {
    T::Fields();
    { T::kXmlName } -> std::convertible_to<std::string_view>;
};

namespace record_detail {

template <class T>
struct IsVector : std::false_type {};
template <class U>
struct IsVector<std::vector<U>> : std::true_type {};

// Element name of a list item, as the usual XML serializers write it.
template <class U>
std::string_view ItemName() {
    if constexpr (std::is_same_v<U, int>) {
        return "int";
    } else if constexpr (std::is_same_v<U, std::string>) {
        return "string";
    } else {
        // A nested vector has no kXmlName, so a list of lists does not compile for XML.
        return U::kXmlName;
    }
}

// The checks must come before the cast, because converting a double outside int's range is
// undefined. NaN needs isfinite, since it would pass both comparisons. A fraction is cut towards
// zero: 3.9 gives 3 and -3.9 gives -3. On failure `out` is not touched.
inline bool IntFromDouble(double number, int& out) {
    if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

}  // namespace record_detail

// ---- JSON -------------------------------------------------------------------------------------

template <Record T>
nlohmann::json RecordToJson(const T& record);
template <Record T>
bool RecordFromJson(const nlohmann::json& json, T& out, std::string& error);

template <class V>
nlohmann::json ValueToJson(const V& value) {
    if constexpr (std::is_same_v<V, int> || std::is_same_v<V, std::string>) {
        return value;
    } else if constexpr (record_detail::IsVector<V>::value) {
        // Starting from array() makes an empty vector come out as [] and not as null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& item : value) list.push_back(ValueToJson(item));
        return list;
    } else {
        return RecordToJson(value);
    }
}

template <class V>
bool ValueFromJson(const nlohmann::json& json, V& out, std::string& error) {
    if constexpr (std::is_same_v<V, int>) {
        if (json.is_number_integer()) {
            // Unsigned values are compared as unsigned. Read as int64, 18446744073709551615 would
            // turn into -1 and pass the range check below.
            if (json.is_number_unsigned()) {
                const auto value = json.get<std::uint64_t>();
                if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                    error = "integer out of range";
                    return false;
                }
                out = static_cast<int>(value);
                return true;
            }
            const auto value = json.get<std::int64_t>();
            if (value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                error = "integer out of range";
                return false;
            }
            out = static_cast<int>(value);
            return true;
        }
        // Numbers written as floats are accepted too: 1e3 gives 1000 and 2.5 gives 2. One outside
        // int's range falls through to the error below.
        if (json.is_number_float() && record_detail::IntFromDouble(json.get<double>(), out)) {
            return true;
        }
        error = "expected an integer";
        return false;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!json.is_string()) {
            error = "expected a string";
            return false;
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (record_detail::IsVector<V>::value) {
        if (!json.is_array()) {
            error = "expected an array";
            return false;
        }
        // The items are gathered aside, so a bad one leaves the old contents of `out` in place. On
        // success the array replaces those contents and does not add to them.
        V list;
        list.reserve(json.size());
        for (const auto& item : json) {
            // Each item starts from its defaults, which stay for members the input leaves out. A
            // null item is an error, unlike a null member of a record.
            typename V::value_type value{};
            if (!ValueFromJson(item, value, error)) return false;
            list.push_back(std::move(value));
        }
        out = std::move(list);
        return true;
    } else {
        return RecordFromJson(json, out, error);
    }
}

template <Record T>
nlohmann::json RecordToJson(const T& record) {
    nlohmann::json object = nlohmann::json::object();
    std::apply(
        [&](const auto&... field) {
            ((object[field.name] = ValueToJson(record.*field.member)), ...);
        },
        T::Fields());
    return object;
}

// Fills `out` from a JSON object; on an error `out` may be partly filled.
template <Record T>
bool RecordFromJson(const nlohmann::json& json, T& out, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    // The fold below visits every field and cannot stop early. Once this is false the remaining
    // fields are skipped, so the first error's message is kept.
    bool ok = true;
    const auto readField = [&](const auto& field) {
        if (!ok) return;
        const auto it = json.find(field.name);
        if (it == json.end() || it->is_null()) return;  // absent: the default stays
        if (!ValueFromJson(*it, out.*field.member, error)) {
            error = std::string(field.name) + ": " + error;
            ok = false;
        }
    };
    std::apply([&](const auto&... field) { (readField(field), ...); }, T::Fields());
    return ok;
}

// ---- XML --------------------------------------------------------------------------------------

template <Record T>
void RecordToXml(pugi::xml_node node, const T& record);
template <Record T>
bool RecordFromXml(const pugi::xml_node& node, T& out, std::string& error);

template <class V>
void ValueToXml(pugi::xml_node node, const V& value) {
    if constexpr (std::is_same_v<V, int>) {
        node.text().set(value);
    } else if constexpr (std::is_same_v<V, std::string>) {
        node.text().set(value.c_str());
    } else if constexpr (record_detail::IsVector<V>::value) {
        // Items become direct children of the field's element, each named after the item type: a
        // vector<int> field `ids` holding 1 and 2 gives <ids><int>1</int><int>2</int></ids>.
        const std::string item(record_detail::ItemName<typename V::value_type>());
        for (const auto& element : value) ValueToXml(node.append_child(item.c_str()), element);
    } else {
        RecordToXml(node, value);
    }
}

template <class V>
bool ValueFromXml(const pugi::xml_node& node, V& out, std::string& error) {
    if constexpr (std::is_same_v<V, int>) {
        // Indented files may put line breaks or spaces around the number, so both ends are trimmed
        // before parsing. The view points into the document's text, and the error message makes
        // its own copy.
        std::string_view text = node.text().get();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
            text.remove_prefix(1);
        }
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
            text.remove_suffix(1);
        }
        const std::optional<int> value = ParseInt(text);
        if (!value) {
            error = "'" + std::string(text) + "' is not an integer";
            return false;
        }
        out = *value;
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        // Text is taken as it stands, without trimming, and an element without text gives an empty
        // string, so reading a string does not fail.
        out = node.text().get();
        return true;
    } else if constexpr (record_detail::IsVector<V>::value) {
        const std::string item(record_detail::ItemName<typename V::value_type>());
        V list;
        // Children with other names are passed over. An element without matching items gives an
        // empty list, which replaces the default; only a missing element keeps it.
        for (const pugi::xml_node child : node.children(item.c_str())) {
            typename V::value_type value{};
            if (!ValueFromXml(child, value, error)) return false;
            list.push_back(std::move(value));
        }
        out = std::move(list);
        return true;
    } else {
        return RecordFromXml(node, out, error);
    }
}

// Writes the fields as child elements of `node`.
template <Record T>
void RecordToXml(pugi::xml_node node, const T& record) {
    std::apply(
        [&](const auto&... field) {
            (ValueToXml(node.append_child(field.name), record.*field.member), ...);
        },
        T::Fields());
}

template <Record T>
bool RecordFromXml(const pugi::xml_node& node, T& out, std::string& error) {
    // Works as in RecordFromJson: after the first failure the remaining fields are skipped, while
    // those already read keep their new values.
    bool ok = true;
    const auto readField = [&](const auto& field) {
        if (!ok) return;
        // If an element is repeated, the first one is read and the others are ignored.
        const pugi::xml_node child = node.child(field.name);
        if (!child) return;  // absent: the default stays
        if (!ValueFromXml(child, out.*field.member, error)) {
            error = std::string(field.name) + ": " + error;
            ok = false;
        }
    };
    std::apply([&](const auto&... field) { (readField(field), ...); }, T::Fields());
    return ok;
}

// nlohmann's conversions for every record, found by argument-dependent lookup.
template <Record T>
void to_json(nlohmann::json& json, const T& record) {
    json = RecordToJson(record);
}

}  // namespace pf::crosspromo
