// JSON text parsed from its bytes. Every reader parses through this one form of the parser: each
// form of input (a string, a pointer, a stream), and a parse that may take a callback, is a whole
// copy of it in the browser's download.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// As nlohmann::json::parse: throws a parse error, or without exceptions gives a discarded value.
// The library's own DOM builder, driven without a callback (json::parse carries both).
inline nlohmann::json parseJson(std::string_view text, bool allowExceptions = true) {
    nlohmann::json result;
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder(result, allowExceptions);
    nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    if (builder.is_errored()) result = nlohmann::json(nlohmann::json::value_t::discarded);
    return result;
}

}  // namespace eng
