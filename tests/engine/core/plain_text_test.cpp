// Lines, words and numbers read without streams come out as the streams they stand in for gave them.
#include "engine/core/plain_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kTexts[] = {
    "", "\n", "\n\n", "one", "one\n", "one\ntwo", "one\ntwo\n", "one\n\ntwo\n\n", "  a  b\t\tc \r\n d\f e\v f ",
    "L301:12 N3:1\nL302:4", " \t ", "x\r\ny\r\n", "tail without newline  ",
};

// Copies the views into strings, as a vector of views cannot be compared with a vector of strings.
std::vector<std::string> asStrings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

// A newline ends a line and does not start another: "one\n" is one line, "\n" is one empty line
// and "" is none. A \r stays in its line.
TEST(PlainTextTest, LinesAreWhatGetlineGives) {
    for (const char* text : kTexts) {
        std::istringstream in(text);
        std::vector<std::string> expected;
        for (std::string line; std::getline(in, line);) expected.push_back(line);
        EXPECT_EQ(asStrings(eng::textLines(text)), expected) << '"' << text << '"';
    }
}

// Any run of spaces, tabs, \r, \n, \v and \f parts two words, so " \t " holds none.
TEST(PlainTextTest, WordsAreWhatAStreamReadsWordByWord) {
    for (const char* text : kTexts) {
        std::istringstream in(text);
        std::vector<std::string> expected;
        for (std::string word; in >> word;) expected.push_back(word);
        EXPECT_EQ(asStrings(eng::textWords(text)), expected) << '"' << text << '"';
    }
}

// A stream writes up to six significant digits and turns to an exponent outside a middle range:
// 123456 stays, 1234567 becomes 1.23457e+06, and 0.0001 stays where 1e-5 becomes 1e-05.
TEST(PlainTextTest, ShortDecimalsAreWhatAStreamWrites) {
    const double values[] = {0, 1, -1, 0.5, 1.5, 86400, 123456, 1234567, 1e6, 1e-5, 0.0001, 427.0f, 240.5f,
                             1.0 / 3, -2.25e-7, 3.14159265};
    for (double v : values) {
        std::ostringstream out;
        out << v;
        EXPECT_EQ(eng::shortDecimal(v), out.str()) << v;
        std::ostringstream asFloat;
        asFloat << static_cast<float>(v);
        EXPECT_EQ(eng::shortDecimal(static_cast<float>(v)), asFloat.str()) << v;
    }
}

// The whole word must be the number, so blanks, units and a cut-off exponent are refused, as are
// the hex, inf and nan that strtod would take, and 1e999, which overflows. A {} stands for no
// value, not for 0.
TEST(PlainTextTest, DecimalNumbersAreWholeFiniteAndDecimal) {
    struct Case {
        const char* word;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12},      {"-0.5", -0.5},  {"+2", 2},          {".25", 0.25},       {"1e3", 1000},
        {"854", 854},    {"", {}},        {"12px", {}},       {"1 2", {}},         {" 1", {}},
        {"0x10", {}},    {"0X1p3", {}},   {"inf", {}},        {"-infinity", {}},   {"nan", {}},
        {"1e999", {}},   {"wide", {}},    {"-", {}},          {"1e", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::decimalNumber(c.word), c.value) << '"' << c.word << '"';
}

}  // namespace
