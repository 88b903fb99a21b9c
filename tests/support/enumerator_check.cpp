/*
 * Checks an enumerator from outside by comparing two views of it: the text that `<<` writes and
 * the elements its walk visits. Inconsistency parses the whole text into a Shape with TakeCounts
 * and TakeNumber, then walks the enumerator against it. CountsInconsistency parses the first line
 * only, which FirstLine captures before cutting a long writing short. Problems come back as text,
 * and an empty string means none was found.
 */
#include "enumerator_check.h"

#include <charconv>
#include <cstddef>
#include <exception>
#include <ios>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Takes a decimal int ending at `stop` off the front of `text`.
bool TakeNumber(std::string_view& text, char stop, int& value)
{
    // The search runs through all the remaining text, so it may find a `stop` beyond the current
    // line. In "1\n2,3" the comma gives the field "1\n2", which the check of `rest` below refuses
    // because the conversion stops at the newline.
    const std::size_t end = text.find(stop);
    if (end == std::string_view::npos || end == 0) {
        return false;
    }
    const auto [rest, error] = std::from_chars(text.data(), text.data() + end, value);
    if (error != std::errc() || rest != text.data() + end) {
        return false;
    }
    text.remove_prefix(end + 1);
    return true;
}

// Takes the line "rows,columns" off the front of a writing form into
// `shape`; what is wrong with it, or an empty string.
std::string TakeCounts(std::string_view& text, Shape& shape)
{
    if (!TakeNumber(text, ',', shape.rows) || !TakeNumber(text, '\n', shape.columns)) {
        return "the shape line is not \"rows,columns\"";
    }
    // The product is taken in long long, as two counts that each fit an int could overflow one.
    if (shape.rows < 0 || shape.columns < 0 || shape.rows > matrixoszlopfelsor::maxsor ||
        static_cast<long long>(shape.rows) * shape.columns > matrixoszlopfelsor::maxelem) {
        return "the shape is outside the limits";
    }
    return "";
}

// Takes a writing form and keeps its first line. Past kRoom characters in
// all, more than the form of a small shape has, it throws, and the mask of
// the stream lets that out of `<<`, so the rest of a large one is not
// written.
class FirstLine : public std::streambuf
{
public:
    std::string line;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const auto size = static_cast<std::size_t>(n);
        // `taken_` never exceeds kRoom, so the subtraction cannot wrap. With 16000 characters
        // taken, a piece of 384 still fits and one of 385 throws.
        if (size > kRoom - taken_) {
            throw std::length_error("the writing form goes on");
        }
        // The first line may arrive in several pieces; once it ends in a newline, later pieces are
        // only counted.
        if (line.empty() || line.back() != '\n') {
            const std::size_t end = std::string_view(s, size).find('\n');
            line.append(s, end == std::string_view::npos ? size : end + 1);
        }
        taken_ += size;
        return n;
    }

    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        // The buffer has no put area, so single characters arrive here and go through xsputn to be
        // counted like the rest.
        const char one = traits_type::to_char_type(c);
        xsputn(&one, 1);
        return c;
    }

private:
    static constexpr std::size_t kRoom = std::size_t{1} << 14;
    std::size_t taken_ = 0;
};

} // namespace

std::vector<int> Walk(matrixoszlopfelsor& f, std::size_t limit)
{
    std::vector<int> seen;
    // One element more than `limit` may be taken, so a caller can tell a walk that ran over from
    // one of exactly `limit` elements.
    for (f.First(); !f.End() && seen.size() <= limit; f.Next()) {
        seen.push_back(f.Current());
    }
    return seen;
}

std::string Written(const matrixoszlopfelsor& f)
{
    std::ostringstream out;
    out << f;
    return out.str();
}

void PrintTo(const matrixoszlopfelsor& f, std::ostream* out)
{
    *out << '"';
    for (const char c : Written(f)) {
        if (c == '\n') {
            *out << "\\n";
        } else {
            *out << c;
        }
    }
    *out << '"';
}

std::string Inconsistency(matrixoszlopfelsor& f, Shape* shape)
{
    std::ostringstream out;
    out << f;
    if (!out.good()) {
        return "the writing form failed its stream";
    }
    // `text` is a view into this string, which must outlive the parsing.
    const std::string form = out.str();
    std::string_view text = form;

    Shape read;
    if (std::string problem = TakeCounts(text, read); !problem.empty()) {
        return problem;
    }
    read.elements.reserve(static_cast<std::size_t>(read.rows) *
                          static_cast<std::size_t>(read.columns));
    for (int k = 0; k < read.rows; ++k) {
        // A row without elements is a bare newline, so a shape of 2 by 0 reads "2,0\n\n\n".
        if (read.columns == 0) {
            if (text.empty() || text.front() != '\n') {
                return "a row of no elements is not an empty line";
            }
            text.remove_prefix(1);
        }
        for (int g = 0; g < read.columns; ++g) {
            int value = 0;
            if (!TakeNumber(text, g < read.columns - 1 ? ',' : '\n', value)) {
                return "row " + std::to_string(k) + " is not its elements between commas";
            }
            read.elements.push_back(value);
        }
    }
    if (!text.empty()) {
        return "the writing form goes on after its last row";
    }

    std::size_t visited = 0;
    for (f.First(); !f.End(); f.Next()) {
        // Must come before the divisions below: with no rows there are no elements, and this
        // returns before dividing by zero.
        if (visited == read.elements.size()) {
            return "the walk goes on past the last element";
        }
        // The walk goes down the columns while `elements` lies row by row. In a shape of 2 by 3,
        // visit 3 is row 1, column 1, and so index 1 * 3 + 1 = 4.
        const std::size_t k = visited % static_cast<std::size_t>(read.rows);
        const std::size_t g = visited / static_cast<std::size_t>(read.rows);
        if (f.Current() != read.elements[k * static_cast<std::size_t>(read.columns) + g]) {
            return "the walk's element " + std::to_string(visited) + " differs from the form";
        }
        ++visited;
    }
    if (visited != read.elements.size()) {
        return "the walk ends before the last element";
    }
    if (shape != nullptr) {
        *shape = std::move(read);
    }
    return "";
}

std::string CountsInconsistency(const matrixoszlopfelsor& f, Shape& shape)
{
    FirstLine sink;
    std::ostream out(&sink);
    // With badbit in the mask, the exception from the full sink leaves `<<` and ends the writing
    // there.
    out.exceptions(std::ios_base::badbit);
    try {
        out << f;
    } catch (const std::exception&) {
        // The sink was full: the first line was written by then.
    }
    // The captured line alone decides: if the writing failed before its newline, TakeCounts
    // reports a malformed shape line.
    std::string_view text = sink.line;
    return TakeCounts(text, shape);
}
