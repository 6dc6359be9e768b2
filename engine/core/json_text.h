// JSON text parsed from its bytes. Every reader parses through this one form of the parser: each
// form of input (a string, a pointer, a stream) is a whole copy of it in the browser's download.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// As nlohmann::json::parse: throws a parse error, or without exceptions gives a discarded value.
inline nlohmann::json parseJson(std::string_view text, bool allowExceptions = true) {
    return nlohmann::json::parse(text.data(), text.data() + text.size(), nullptr, allowExceptions);
}

}  // namespace eng
