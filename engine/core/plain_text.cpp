/*
 * Splits text into lines or words and converts between decimal text and double. The line and word
 * lists are views into the caller's characters, so that text must outlive them.
 */
#include "engine/core/plain_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> textWords(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    std::vector<std::string_view> words;
    for (size_t start = text.find_first_not_of(kSpace); start != std::string_view::npos;
         start = text.find_first_not_of(kSpace, start)) {
        // A word that ends the text has no space after it: min turns npos into the text's size,
        // and the next search from there ends the loop.
        const size_t end = std::min(text.find_first_of(kSpace, start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

std::optional<double> decimalNumber(std::string_view word) {
    // strtod, with the forms it takes beyond decimals ruled out first: the browser build's library
    // has no floating-point from_chars.
    if (word.empty() || word.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    if (std::isspace(static_cast<unsigned char>(word[0]))) return std::nullopt;
    // strtod needs a terminating zero, which a view does not promise.
    const std::string copy(word);
    char* end = nullptr;
    // strtod leaves errno alone on success, so an older ERANGE would reject a good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // "1e999" fails by its range, "12px" by where reading stopped, "inf" by isfinite.
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string shortDecimal(double value) {
    char text[32];
    const int size = std::snprintf(text, sizeof text, "%g", value);
    return std::string(text, static_cast<size_t>(size));
}

}  // namespace eng
