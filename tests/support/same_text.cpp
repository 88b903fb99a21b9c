#include "same_text.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string_view>

namespace {

// The lines shown before and after the one that differs.
constexpr std::size_t kAround = 2;
// The bytes of a line shown at most; a longer one is cut around the column
// that differs, or after its start.
constexpr std::size_t kShown = 60;
constexpr char kDigits[] = "0123456789abcdef";

// "<n> bytes, <m> lines": a last line without its line end counts.
std::string Size(std::string_view text)
{
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                       (!text.empty() && text.back() != '\n' ? 1 : 0);
    return std::to_string(text.size()) + (text.size() == 1 ? " byte, " : " bytes, ") +
           std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

// Bytes as a C string literal's contents: a line end, a tab, a quote, a
// backslash and every byte outside printable ASCII escaped.
std::string Escaped(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        switch (c) {
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        case '"':
        case '\\':
            text += '\\';
            text += c;
            break;
        default:
            if (c >= ' ' && c <= '~') {
                text += c;
            } else {
                const auto byte = static_cast<unsigned char>(c);
                text += "\\x";
                text += kDigits[byte / 16];
                text += kDigits[byte % 16];
            }
        }
    }
    return text;
}

// The line that begins at `start` of text, its line end included, quoted;
// cut to kShown bytes around `column` (counted from 0), where it is longer.
std::string Shown(std::string_view text, std::size_t start, std::size_t column)
{
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? end : end + 1 - start);
    if (line.size() <= kShown) {
        return '"' + Escaped(line) + '"';
    }
    const std::size_t from =
        std::min(column > kShown / 2 ? column - kShown / 2 : 0, line.size() - kShown);
    std::ostringstream shown;
    shown << (from > 0 ? "... " : "") << '"' << Escaped(line.substr(from, kShown)) << '"'
          << (from + kShown < line.size() ? " ..." : "") << " (" << line.size() << " bytes";
    if (from > 0) {
        shown << ", from byte " << from + 1;
    }
    shown << ")";
    return shown.str();
}

// Lines `first` to `last` of text, numbered from 1, the one numbered
// `marked` marked; each begins where the one before ended, the first at
// `start`.
void Show(std::ostream& out, std::string_view text, std::size_t start, std::size_t first,
          std::size_t last, std::size_t marked, std::size_t column)
{
    const std::size_t width = std::to_string(last).size();
    for (std::size_t number = first; number <= last; ++number) {
        out << (number == marked ? "  > " : "    ") << std::setw(static_cast<int>(width)) << number
            << "  ";
        if (start >= text.size()) {
            out << "(the text has ended)\n";
            return;
        }
        out << Shown(text, start, number == marked ? column : 0) << '\n';
        const std::size_t end = text.find('\n', start);
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
}

} // namespace

testing::AssertionResult SameText(const char* gotExpression, const char* expectedExpression,
                                  const std::string& got, const std::string& expected)
{
    if (got == expected) {
        return testing::AssertionSuccess();
    }
    const std::size_t common = std::min(got.size(), expected.size());
    const auto at = static_cast<std::size_t>(
        std::mismatch(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(common),
                      expected.begin())
            .first -
        got.begin());
    // The line that differs begins after the last line end before `at`,
    // the same in both texts; so do the lines before it.
    const std::string_view before(got.data(), at);
    const std::size_t lineEnd = before.rfind('\n');
    const std::size_t lineStart = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    const auto number = static_cast<std::size_t>(
        std::count(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n') +
        1);
    const std::size_t column = at - lineStart;

    std::size_t first = number;
    std::size_t start = lineStart;
    while (first > 1 && number - first < kAround) {
        // start - 1 is the line end of the line before.
        const std::size_t end = start - 1;
        const std::size_t previous =
            end == 0 ? std::string_view::npos : before.rfind('\n', end - 1);
        start = previous == std::string_view::npos ? 0 : previous + 1;
        --first;
    }
    const std::size_t last = number + kAround;

    std::ostringstream message;
    message << gotExpression << " and " << expectedExpression << " differ first at line " << number
            << ", column " << column + 1 << " (byte " << at + 1 << ").\n"
            << gotExpression << ": " << Size(got) << "; " << expectedExpression << ": "
            << Size(expected) << ".\n"
            << "Lines " << first << " to " << last << " of " << gotExpression << ":\n";
    Show(message, got, start, first, last, number, column);
    message << "and of " << expectedExpression << ":\n";
    Show(message, expected, start, first, last, number, column);
    return testing::AssertionFailure() << message.str();
}
