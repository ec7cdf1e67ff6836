#pragma once

#include <nlohmann/json.hpp>
#include <string>

// JSON as the verbs write it. Tile names are bytes: ones that are no UTF-8
// (names typed on an old system) are written with U+FFFD in their place rather
// than making the writer fail.

// The text as JSON will hold it.
inline std::string json_safe_text(const std::string& text) {
    const nlohmann::json value(text);
    return nlohmann::json::parse(
               value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        .get<std::string>();
}

// Indented by two, ended by a line end.
inline std::string json_text(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
