// The reading form takes its numbers straight from the stream buffer. These
// tests hold it to `std::istream >> int` on many strings and in many stream
// states: for each, the matrix read, the stream's state bits, what was
// thrown and the input left over must be exactly what the same reads with
// `>>` give, and the enumerator's shape must be its matrix's.

#include "folyammotor.h"
#include "matrixoszlopfelsor.h"
#include "named_case.h"
#include "read_outcome.h"
#include "stream_faults.h"
#include "stream_states.h"
#include "test_buffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <iterator>
#include <locale>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kColumns = 3;

// Both readings of `input`, into a row of kColumns, from a string buffer and
// from ones that give a character at a time, with `mask` as the exception
// mask.
void ExpectSameAsExtraction(const std::string& input,
                            std::ios_base::iostate mask = std::ios_base::goodbit)
{
    SCOPED_TRACE(testing::Message() << "input \"" << input << "\" mask " << mask);
    {
        std::istringstream reference(input);
        std::istringstream in(input);
        reference.exceptions(mask);
        in.exceptions(mask);
        EXPECT_EQ(ByEnumerator(in, kColumns), ByExtraction(reference, kColumns));
    }
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "a character at a time, beyond the character range"
                          : "a character at a time");
        Trickle referenceBuffer(input, std::string::npos, wide);
        Trickle buffer(input, std::string::npos, wide);
        std::istream reference(&referenceBuffer);
        std::istream in(&buffer);
        reference.exceptions(mask);
        in.exceptions(mask);
        EXPECT_EQ(ByEnumerator(in, kColumns), ByExtraction(reference, kColumns));
    }
}

// `text` read as the elements of a row of kColumns.
void ExpectElementsSameAsExtraction(const std::string& text,
                                    std::ios_base::iostate mask = std::ios_base::goodbit)
{
    ExpectSameAsExtraction("1 " + std::to_string(kColumns) + " " + text, mask);
}

// Strings at the edges of what `>>` reads, a group of them a row.
struct EdgeCase : NamedCase<EdgeCase> {
    std::vector<std::string> texts;
};

using EdgeStringTest = testing::TestWithParam<EdgeCase>;

TEST_P(EdgeStringTest, ReadsAsExtractionReadsThem)
{
    for (const std::string& text : GetParam().texts) {
        ExpectElementsSameAsExtraction(text);
    }
}

const std::string kLongDigits(5000, '7');
const std::string kLongZeros(5000, '0');

const EdgeCase kEdgeCases[] = {
    // well-formed numbers, signs and leading zeros
    {"WellFormed",
     {"1 2 3", "-1 -2 -3", "+1 +2 +3", "0 -0 +0", "007 -007 +007", "  \t\n\v\f\r5 6 7"}},
    // a lone sign, doubled signs, a sign apart from its digits
    {"StraySigns", {"-", "+", "- 1 2 3", "+ 1", "--1", "+-1", "-+1", "1 2 -"}},
    // the limits of int and one past them
    {"IntLimits",
     {"2147483647 -2147483648 0", "2147483648 1 2", "-2147483649 1 2", "4294967295 0 0",
      "4294967296 0 0", "-4294967296 0 0", "18446744073709551616 1 1",
      "99999999999999999999999999 1 1", "-99999999999999999999999999 1 1"}},
    // text that is not a number, and numbers that run into text
    {"NotANumber",
     {"a", "x1 2 3", "12a 3 4", "1,2,3", "1, 2, 3", "3.5 1 2", "1e5 2 3", "0x10 1 2"}},
    // the end of input: at once, after white space, in the middle of a number
    {"InputEnds",
     {"", "   ", "\n", "1", "1 2", "1 2 3", "1 2 3 ", "1 2 -12", "1 2 2147483647", "1 2 2147483648",
      "1 -"}},
    // bytes outside ASCII
    {"BeyondAscii", {"\xff", "1 \x80 2"}},
    // thousands of digits, of zeros before a number, or of both
    {"LongNumbers",
     {kLongDigits, "-" + kLongDigits + " 1 2",
      kLongZeros + "42 " + kLongZeros + " -" + kLongZeros + "1", kLongZeros + "2147483648 0 0"}},
};

INSTANTIATE_TEST_SUITE_P(Edges, EdgeStringTest, testing::ValuesIn(kEdgeCases),
                         testing::PrintToStringParamName());

TEST(ReadDifferentialTest, RandomStringsReadAsExtractionReadsThem)
{
    // Characters that decide how a number is read, weighted towards digits.
    const std::string alphabet = "0123456789012345678901234567890123456789 \n\t\r\v\f-+,.ax";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<long long> wide(-(1LL << 33), 1LL << 33);
    std::uniform_int_distribution<std::size_t> mask(0, std::size(kMasks) - 1);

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
        ExpectElementsSameAsExtraction(text, kMasks[mask(random)]);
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

// Flags and a locale that make `>>` read other numbers.
struct FormatCase : NamedCase<FormatCase> {
    std::ios_base::fmtflags set;
    std::ios_base::fmtflags clear;
    bool grouping;
    const char* input;
    const char* form; // the writing form of what the enumerator then holds
};

using FormatReadTest = testing::TestWithParam<FormatCase>;

TEST_P(FormatReadTest, ReadsAsExtractionReadsThem)
{
    const FormatCase& c = GetParam();
    std::istringstream reference(c.input);
    std::istringstream in(c.input);
    for (std::istream* s :
         {static_cast<std::istream*>(&reference), static_cast<std::istream*>(&in)}) {
        s->setf(c.set, c.clear);
        if (c.grouping) {
            s->imbue(std::locale(s->getloc(), new Grouping));
        }
    }
    const ReadOutcome outcome = ByEnumerator(in, 2);
    EXPECT_EQ(outcome, ByExtraction(reference, 2));
    EXPECT_EQ(outcome.form, c.form);
}

constexpr FormatCase kFormatCases[] = {
    {"Hexadecimal", std::ios_base::hex, std::ios_base::basefield, false, "1 2 ff -1A",
     "1,2\n255,-26\n"},
    {"Octal", std::ios_base::oct, std::ios_base::basefield, false, "1 2 17 8", "1,2\n15,0\n"},
    {"BaseFromThePrefix", {}, std::ios_base::basefield, false, "1 2 0x10 010", "1,2\n16,8\n"},
    {"WhiteSpaceNotSkipped", {}, std::ios_base::skipws, false, "1 2 3", "1,0\n\n"},
    {"ThousandsGrouped", {}, {}, true, "1 2 1,234 5", "1,2\n1234,5\n"},
};

INSTANTIATE_TEST_SUITE_P(Streams, FormatReadTest, testing::ValuesIn(kFormatCases),
                         testing::PrintToStringParamName());

// Exception masks, alone and together, over input that fails at each count,
// in the elements, or not at all: the same state, the same exception, and an
// enumerator whose shape is its matrix's.
struct InputCase : NamedCase<InputCase> {
    const char* input;
};

using MaskReadTest = testing::TestWithParam<InputCase>;

TEST_P(MaskReadTest, GivesTheOutcomesOfExtraction)
{
    for (const std::ios_base::iostate mask : kMasks) {
        ExpectSameAsExtraction(GetParam().input, mask);
    }
}

const InputCase kMaskCases[] = {
    {"WellFormed", "2 3 1 2 3 4 5 6"}, // ends on the last digit
    {"WellFormedWithWhiteSpaceAfter", "2 3 1 2 3 4 5 6 "},
    {"NoInput", ""},
    {"RowCountNotANumber", "x 2"},
    {"InputEndsAfterTheRowCount", "20"},
    {"RowCountBeyondInt", "99999999999 1"},
    {"NegativeRowCount", "-3 2"},
    {"OneRowPastTheRowLimit", "4194305 0"},
    {"ColumnCountNotANumber", "2 x 1"},
    {"NegativeColumnCount", "2 -1 1"},
    {"OneElementRowPastTheElementLimit", "4096 4097"},
    {"LetterAmongTheElements", "2 2 1 x 3"},
    {"InputEndsInTheElements", "2 2 1 2 3"},
    {"ElementBeyondInt", "1 2 2147483648 1"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, MaskReadTest, testing::ValuesIn(kMaskCases),
                         testing::PrintToStringParamName());

// Reads `input` into a row of kColumns by the enumerator and by `>>`, each
// from a buffer that throws when asked for the character at `at`, with
// `mask` as the exception mask, each stream in the state `prepare` gives it
// and, when `tied`, tied to a stream whose flush throws. The two outcomes
// must be the same; the enumerator's.
ReadOutcome ReadBothWays(const std::string& input, std::size_t at, std::ios_base::iostate mask,
                         void (*prepare)(std::ios&) = nullptr, bool tied = false)
{
    ThrowingTie referenceTie;
    ThrowingTie tie;
    Trickle referenceBuffer(input, at);
    Trickle buffer(input, at);
    std::istream reference(&referenceBuffer);
    std::istream in(&buffer);
    for (auto [s, t] : {std::pair{&reference, &referenceTie}, std::pair{&in, &tie}}) {
        if (prepare != nullptr) {
            prepare(*s);
        }
        s->exceptions(mask);
        if (tied) {
            s->tie(&t->stream);
        }
    }
    ReadOutcome ours = ByEnumerator(in, kColumns);
    EXPECT_EQ(ours, ByExtraction(reference, kColumns));
    return ours;
}

// A buffer that throws when asked for the character at each offset in turn:
// in the white space, in a sign, in the digits and after the last one.
using ThrowingBufferReadTest = testing::TestWithParam<InputCase>;

TEST_P(ThrowingBufferReadTest, GivesTheOutcomesOfExtraction)
{
    const std::string input = GetParam().input;
    for (const std::ios_base::iostate mask : kMasks) {
        for (std::size_t at = 0; at <= input.size(); ++at) {
            SCOPED_TRACE(testing::Message() << "throws at " << at << " mask " << mask);
            ReadBothWays(input, at, mask);
        }
    }
}

const InputCase kThrowingBufferCases[] = {
    {"SignedElements", "2 2 1 -2 +3 44"},
    {"BlanksAroundTheSmallestInt", " 1\t1\n-2147483648 "},
    {"ElementBeyondInt", "1 2 99999999999 7"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ThrowingBufferReadTest, testing::ValuesIn(kThrowingBufferCases),
                         testing::PrintToStringParamName());

// A tied stream whose flush throws, or a buffer that throws when asked for
// the character at each offset in turn, in every stream state: through the
// reader's own path and through `>>`, the stream goes bad and the exception
// goes on only where the mask holds badbit.
using StreamStateReadTest = testing::TestWithParam<StreamState>;

TEST_P(StreamStateReadTest, ATieOrABufferThatThrowsKeepsTheRule)
{
    const StreamState& state = GetParam();
    const std::string input = "1 2 -5 +6";
    const auto expect = [&](std::ios_base::iostate mask, bool tied, std::size_t at) {
        SCOPED_TRACE(testing::Message()
                     << "mask " << mask
                     << (tied ? ", the tie throws" : ", throws at " + std::to_string(at)));
        const ReadOutcome ours = ReadBothWays(input, at, mask, state.prepare, tied);
        EXPECT_TRUE(ours.bad);
        const char* const fault = tied ? "flush fault" : "read fault";
        EXPECT_EQ(ours.escaped, (mask & std::ios_base::badbit) != 0 ? fault : "");
    };
    for (const std::ios_base::iostate mask : {std::ios_base::goodbit, std::ios_base::badbit}) {
        expect(mask, true, std::string::npos);
        for (std::size_t at = 0; at <= input.size(); ++at) {
            expect(mask, false, at);
        }
    }
}

// A tied stream whose first flush fails, by returning -1 or by throwing,
// under each of its own masks and each of the stream's, in every stream
// state: the reading form gives what `>>` gives, to the stream and to the
// tie. Once the tie is no longer good, each number flushes it again, as the
// library's sentry does, and a flush there can fail the tie or throw.
TEST_P(StreamStateReadTest, ATieWhoseFlushFailsGivesTheOutcomesOfExtraction)
{
    const StreamState& state = GetParam();
    const std::string input = "1 2 -5 +6";
    ForEachFailingTie([&](RecordingSink::Fault fault, std::ios_base::iostate tieMask,
                          std::ios_base::iostate mask) {
        FailingTie referenceTie(fault, tieMask);
        FailingTie tie(fault, tieMask);
        std::istringstream reference(input);
        std::istringstream in(input);
        for (auto [s, t] : {std::pair{&reference, &referenceTie}, std::pair{&in, &tie}}) {
            state.prepare(*s);
            s->exceptions(mask);
            s->tie(&t->stream);
        }
        EXPECT_EQ(ByEnumerator(in, kColumns), ByExtraction(reference, kColumns));
        EXPECT_EQ(tie.Outcome(), referenceTie.Outcome());
    });
}

// One number read by the engine's reader alone, as the element prompt reads
// its answer, behind a tie whose flush throws, under each mask: the value
// and the state of `>>` held to the rule, the sentry's failure included.
TEST_P(StreamStateReadTest, OneNumberBehindAThrowingTieGivesTheOutcomeOfExtraction)
{
    const StreamState& state = GetParam();
    for (const std::ios_base::iostate mask : kMasks) {
        SCOPED_TRACE(testing::Message() << "mask " << mask);
        const auto outcome = [&](bool ours) {
            ThrowingTie tie;
            std::istringstream in("12");
            state.prepare(in);
            in.exceptions(mask);
            in.tie(&tie.stream);
            int x = 7;
            std::string escaped;
            try {
                if (ours) {
                    folyammotor::szamolvaso(in) >> x;
                } else {
                    Extract(in, x);
                }
            } catch (const std::exception& e) {
                escaped = e.what();
            }
            return std::to_string(x) + " state " + std::to_string(in.rdstate()) + " " + escaped;
        };
        EXPECT_EQ(outcome(true), outcome(false));
    }
}

INSTANTIATE_TEST_SUITE_P(States, StreamStateReadTest, testing::ValuesIn(StreamStates()),
                         testing::PrintToStringParamName());

// A tied stream that counts its flushes.
class CountingTie : public std::streambuf
{
public:
    int flushes = 0;

protected:
    int sync() override
    {
        ++flushes;
        return 0;
    }
};

// On a plain stream, a tied stream whose flush succeeds is flushed once for
// each reading, before its first number, where `>>` flushes it before every
// number; on any other stream, as `>>` does.
TEST(ReadTieTest, IsFlushedOncePerReadingOnAPlainStream)
{
    // The default state, and another locale object, which `>>` reads.
    for (const StreamState& state : {StreamStates()[0], StreamStates()[1]}) {
        SCOPED_TRACE(state.name);
        const auto flushes = [&state](bool ours) {
            CountingTie counting;
            std::ostream tie(&counting);
            std::istringstream in("2 2 1 2 3 4");
            state.prepare(in);
            in.tie(&tie);
            ours ? ByEnumerator(in, kColumns) : ByExtraction(in, kColumns);
            return counting.flushes;
        };
        EXPECT_EQ(flushes(true), std::string(state.name) == "Default" ? 1 : flushes(false));
    }
}

// A tied stream whose flush takes the stream's buffer away, which leaves
// the stream bad: the number fails with nothing stored, as libc++'s own
// `>>` fails it (libstdc++'s `>>` reads on through no buffer, and crashes).
class TakingTie : public std::streambuf
{
public:
    explicit TakingTie(std::istream& in) : in_(in) {}

protected:
    int sync() override
    {
        in_.rdbuf(nullptr);
        return 0;
    }

private:
    std::istream& in_;
};

TEST(ReadTieTest, ATieThatTakesTheBufferAwayFailsTheNumber)
{
    const auto read = [](bool ours) {
        std::stringbuf text("12 34");
        std::istream in(&text);
        TakingTie taking(in);
        std::ostream tie(&taking);
        in.tie(&tie);
        int x = kUntouched;
        if (ours) {
            folyammotor::szamolvaso be(in);
            be >> x;
        } else {
            in >> x;
        }
        return std::make_pair(x, in.rdstate());
    };
    const auto ours = read(true);
    EXPECT_EQ(ours.first, kUntouched);
    EXPECT_EQ(ours.second, std::ios_base::badbit | std::ios_base::failbit | std::ios_base::eofbit);
#if defined(_LIBCPP_VERSION)
    EXPECT_EQ(ours, read(false));
#endif
}

// The reader reads the stream's flags as each number begins, as `>>` does:
// a basefield or noskipws set between two numbers of one reader is seen, and
// so is a return to the flags that it reads itself.
TEST(ReadFlagsTest, AChangeBetweenNumbersIsSeen)
{
    struct Case {
        const char* name;
        const char* input;
        void (*before)(std::istream& in);
        void (*between)(std::istream& in);
    };
    const auto none = [](std::istream& /*in*/) {};
    const Case cases[] = {
        {"hex set", "1  ff 10", none, [](std::istream& in) { in >> std::hex; }},
        {"oct set", "1 17 -10", none, [](std::istream& in) { in >> std::oct; }},
        {"noskipws set", "1  2 3", none, [](std::istream& in) { in >> std::noskipws; }},
        {"back to decimal", "ff 10 20", [](std::istream& in) { in >> std::hex; },
         [](std::istream& in) { in >> std::dec; }},
        {"back to skipws", "1  2 3", [](std::istream& in) { in >> std::noskipws; },
         [](std::istream& in) { in >> std::skipws; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = [&c](bool ours) {
            std::istringstream in(c.input);
            c.before(in);
            std::vector<int> got(3, kUntouched);
            folyammotor::szamolvaso be(in);
            for (std::size_t n = 0; n < got.size(); ++n) {
                if (n == 1) {
                    c.between(in);
                }
                ours ? void(be >> got[n]) : void(in >> got[n]);
            }
            return std::make_pair(got, in.rdstate());
        };
        EXPECT_EQ(read(true), read(false));
    }
}

} // namespace
