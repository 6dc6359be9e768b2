// Reading plain text (tables, lists of marks, scripts) a line and a word at a time, and decimal
// numbers in it, without the C++ streams: the browser's download carries no locale machinery.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The lines of `text`, split at '\n' and without it, as std::getline gives them: a last line needs
// no '\n', and a text that ends with one has no empty line after it.
std::vector<std::string_view> textLines(std::string_view text);

// The words of `text`, split at white space (space, tab, line breaks, form feed, vertical tab).
std::vector<std::string_view> textWords(std::string_view text);

// `word` whole as a finite decimal number ("12", "-0.5", "1e3", "+2"); nothing for hexadecimal,
// infinities, NaN, an empty word or one with anything after the number.
std::optional<double> decimalNumber(std::string_view word);

// `value` as a stream writes it unless told otherwise: six significant digits, no trailing zeros
// ("1.5", "86400", "1e+06").
std::string shortDecimal(double value);

}  // namespace eng
