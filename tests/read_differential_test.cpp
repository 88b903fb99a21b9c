// The reading form takes its numbers straight from the stream buffer. These
// tests hold it to `std::istream >> int` on many strings: for each, the
// values stored, the stream's state bits and the input left over must be
// exactly what the same reads with `>>` give.

#include "matrixoszlopfelsor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <locale>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

// A stream buffer that hands its text out one character at a time, so that
// every character of a number comes from a refill of its own.
class Trickle : public std::streambuf
{
public:
    explicit Trickle(std::string text) : text_(std::move(text)) {}

protected:
    int_type underflow() override
    {
        if (at_ == text_.size()) {
            return traits_type::eof();
        }
        one_ = text_[at_++];
        setg(&one_, &one_, &one_ + 1);
        return traits_type::to_int_type(one_);
    }

private:
    std::string text_;
    std::size_t at_ = 0;
    char one_ = 0;
};

constexpr int kUntouched = 77; // what every element holds before it is read

struct Outcome {
    std::vector<int> values;
    bool fail;
    bool eof;
    bool bad;
    std::string rest;
};

bool operator==(const Outcome& a, const Outcome& b)
{
    return a.values == b.values && a.fail == b.fail && a.eof == b.eof && a.bad == b.bad &&
           a.rest == b.rest;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "values";
    for (const int v : o.values) {
        out << ' ' << v;
    }
    return out << (o.fail ? " fail" : "") << (o.eof ? " eof" : "") << (o.bad ? " bad" : "")
               << " rest \"" << o.rest << '"';
}

// The input not yet taken from in's buffer.
std::string Rest(std::istream& in)
{
    std::string rest;
    std::streambuf& buffer = *in.rdbuf();
    for (auto c = buffer.sbumpc(); c != std::streambuf::traits_type::eof(); c = buffer.sbumpc()) {
        rest += std::streambuf::traits_type::to_char_type(c);
    }
    return rest;
}

Outcome OutcomeOf(std::istream& in, std::vector<int> values)
{
    const bool fail = in.fail();
    const bool eof = in.eof();
    const bool bad = in.bad();
    return {std::move(values), fail, eof, bad, Rest(in)};
}

// One row of `columns` elements, each kUntouched.
matrixoszlopfelsor Prepared(int columns)
{
    return matrixoszlopfelsor(
        matrix{std::vector<int>(static_cast<std::size_t>(columns), kUntouched)});
}

// What the enumerator prepared with `columns` holds after reading `in`.
Outcome ByEnumerator(std::istream& in, int columns)
{
    matrixoszlopfelsor f = Prepared(columns);
    in >> f;
    std::vector<int> seen;
    for (f.First(); !f.End(); f.Next()) {
        seen.push_back(f.Current());
    }
    return OutcomeOf(in, seen);
}

// The same reads done with `>>`: two counts, then as many ints as they
// make, each starting as kUntouched like the prepared elements. The counts
// must not ask for more elements than were prepared.
Outcome ByExtraction(std::istream& in)
{
    int rows = 0;
    int columns = 0;
    in >> rows >> columns;
    std::vector<int> values(static_cast<std::size_t>(std::max(rows, 0) * std::max(columns, 0)),
                            kUntouched);
    for (int& v : values) {
        in >> v;
    }
    return OutcomeOf(in, values);
}

constexpr int kColumns = 3;

// Both readings of `text` as the elements of a row of kColumns, from a
// string buffer and from one that gives a character at a time.
void ExpectSameAsExtraction(const std::string& text)
{
    const std::string input = "1 " + std::to_string(kColumns) + " " + text;
    SCOPED_TRACE("input \"" + input + "\"");
    {
        std::istringstream reference(input);
        std::istringstream in(input);
        EXPECT_EQ(ByEnumerator(in, kColumns), ByExtraction(reference));
    }
    {
        Trickle referenceBuffer(input);
        Trickle buffer(input);
        std::istream reference(&referenceBuffer);
        std::istream in(&buffer);
        EXPECT_EQ(ByEnumerator(in, kColumns), ByExtraction(reference));
    }
}

TEST(ReadDifferentialTest, EdgeStringsReadAsExtractionReadsThem)
{
    const std::string longDigits(5000, '7');
    const std::string longZeros(5000, '0');
    const char* const cases[] = {
        // well-formed numbers, signs and leading zeros
        "1 2 3",
        "-1 -2 -3",
        "+1 +2 +3",
        "0 -0 +0",
        "007 -007 +007",
        "  \t\n\v\f\r5 6 7",
        // a lone sign, doubled signs, a sign apart from its digits
        "-",
        "+",
        "- 1 2 3",
        "+ 1",
        "--1",
        "+-1",
        "-+1",
        "1 2 -",
        // the limits of int and one past them
        "2147483647 -2147483648 0",
        "2147483648 1 2",
        "-2147483649 1 2",
        "4294967295 0 0",
        "4294967296 0 0",
        "-4294967296 0 0",
        "18446744073709551616 1 1",
        "99999999999999999999999999 1 1",
        "-99999999999999999999999999 1 1",
        // text that is not a number, and numbers that run into text
        "a",
        "x1 2 3",
        "12a 3 4",
        "1,2,3",
        "1, 2, 3",
        "3.5 1 2",
        "1e5 2 3",
        "0x10 1 2",
        // the end of input: at once, after white space, in the middle of a number
        "",
        "   ",
        "\n",
        "1",
        "1 2",
        "1 2 3",
        "1 2 3 ",
        "1 2 -12",
        "1 2 2147483647",
        "1 2 2147483648",
        "1 -",
        // bytes outside ASCII
        "\xff",
        "1 \x80 2",
    };
    for (const char* text : cases) {
        ExpectSameAsExtraction(text);
    }
    ExpectSameAsExtraction(longDigits);
    ExpectSameAsExtraction("-" + longDigits + " 1 2");
    ExpectSameAsExtraction(longZeros + "42 " + longZeros + " -" + longZeros + "1");
    ExpectSameAsExtraction(longZeros + "2147483648 0 0");
}

TEST(ReadDifferentialTest, RandomStringsReadAsExtractionReadsThem)
{
    // Characters that decide how a number is read, weighted towards digits.
    const std::string alphabet = "0123456789012345678901234567890123456789 \n\t\r\v\f-+,.ax";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<long long> wide(-(1LL << 33), 1LL << 33);

    for (int n = 0; n < 3000; ++n) {
        std::string text;
        if (kind(random) == 0) {
            // numbers around and beyond the range of int, among separators
            for (int k = 0; k < 4; ++k) {
                text += std::to_string(wide(random));
                text += alphabet[pick(random) % 8 == 0 ? alphabet.size() - 3 : 40];
            }
        } else {
            const std::size_t size = length(random);
            for (std::size_t k = 0; k < size; ++k) {
                text += alphabet[pick(random)];
            }
        }
        ExpectSameAsExtraction(text);
        if (HasFailure()) {
            return;
        }
    }
}

// Thousands separated by commas: a locale in which `>>` reads 1,234 as 1234.
struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override
    {
        return ',';
    }
    std::string do_grouping() const override
    {
        return "\3";
    }
};

TEST(ReadDifferentialTest, StreamsWithOtherFlagsOrLocaleReadAsExtractionReadsThem)
{
    struct Case {
        const char* name;
        std::ios_base::fmtflags set;
        std::ios_base::fmtflags clear;
        bool grouping;
        const char* input;
        std::vector<int> expected; // the elements the enumerator then holds
    };
    const Case cases[] = {
        {"hexadecimal",
         std::ios_base::hex,
         std::ios_base::basefield,
         false,
         "1 2 ff -1A",
         {255, -26}},
        {"octal", std::ios_base::oct, std::ios_base::basefield, false, "1 2 17 8", {15, 0}},
        {"base from the prefix", {}, std::ios_base::basefield, false, "1 2 0x10 010", {16, 8}},
        {"white space not skipped", {}, std::ios_base::skipws, false, "1 2 3", {}},
        {"thousands grouped", {}, {}, true, "1 2 1,234 5", {1234, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream reference(c.input);
        std::istringstream in(c.input);
        for (std::istream* s :
             {static_cast<std::istream*>(&reference), static_cast<std::istream*>(&in)}) {
            s->setf(c.set, c.clear);
            if (c.grouping) {
                s->imbue(std::locale(s->getloc(), new Grouping));
            }
        }
        const Outcome outcome = ByEnumerator(in, 2);
        EXPECT_EQ(outcome, ByExtraction(reference));
        EXPECT_EQ(outcome.values, c.expected);
    }
}

} // namespace
