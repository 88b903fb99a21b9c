// The writing form formats its numbers itself and hands each line over in
// one piece. These tests hold it to writing the same matrix with `<<`, ','
// and std::endl: for each stream, the bytes the buffer takes, the points at
// which it is flushed, the stream's state bits and what is thrown must be
// the same.

#include "folyammotor.h"
#include "matrixoszlopfelsor.h"
#include "named_case.h"
#include "stream_states.h"
#include "test_buffers.h"
#include "walk_line.h"
#include "write_outcome.h"

#include <gtest/gtest.h>

#if __has_include(<sys/wait.h>)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iostream>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

namespace {

const matrix kSource{{1, -22, 333}, {4444, 5, -2147483647 - 1}, {0, 2147483647, 9}};
const std::size_t kFormSize =
    std::string("3,3\n1,-22,333\n4444,5,-2147483648\n0,2147483647,9\n").size();
constexpr std::size_t kNever = 1000;

constexpr std::ios_base::iostate kMasks[] = {
    std::ios_base::goodbit,
    std::ios_base::failbit,
    std::ios_base::badbit,
    std::ios_base::failbit | std::ios_base::badbit,
};

void ExpectSameAsInsertion(const RecordingSink& model, std::ios_base::iostate mask)
{
    const matrixoszlopfelsor f(kSource);
    EXPECT_EQ(
        WriteOutcomeOf(model, mask, [&](std::ostream& out) { out << f; }),
        WriteOutcomeOf(model, mask, [&](std::ostream& out) { WriteByInsertion(out, kSource); }));
}

TEST(WriteDifferentialTest, ASinkThatRefusesOrThrowsGivesTheOutcomesOfInsertion)
{
    for (const RecordingSink::Fault fault :
         {RecordingSink::Fault::refuse, RecordingSink::Fault::raise}) {
        for (const std::ios_base::iostate mask : kMasks) {
            for (std::size_t room = 0; room <= kFormSize; ++room) {
                SCOPED_TRACE(testing::Message()
                             << "room " << room << " mask " << mask
                             << (fault == RecordingSink::Fault::raise ? " throwing" : ""));
                ExpectSameAsInsertion(RecordingSink(room, kNever, fault), mask);
            }
        }
    }
}

TEST(WriteDifferentialTest, AFlushThatFailsOrThrowsGivesTheOutcomesOfInsertion)
{
    for (const RecordingSink::Fault fault :
         {RecordingSink::Fault::refuse, RecordingSink::Fault::raise}) {
        for (const std::ios_base::iostate mask : kMasks) {
            for (std::size_t failing = 0; failing < 5; ++failing) {
                SCOPED_TRACE(testing::Message()
                             << "flush " << failing << " mask " << mask
                             << (fault == RecordingSink::Fault::raise ? " throwing" : ""));
                ExpectSameAsInsertion(RecordingSink(kNever, failing, fault), mask);
            }
        }
    }
}

// A tied stream whose flush throws, or a buffer that throws once it has
// taken `room` bytes, in every stream state: through the writer's own path
// and through `<<`, the stream goes bad and the exception goes on only where
// the mask holds badbit.
using StreamStateWriteTest = testing::TestWithParam<StreamState>;

TEST_P(StreamStateWriteTest, ATieOrABufferThatThrowsKeepsTheRule)
{
    const StreamState& state = GetParam();
    const matrixoszlopfelsor f(kSource);
    const auto expect = [&](std::ios_base::iostate mask, bool tied, std::size_t room) {
        SCOPED_TRACE(testing::Message()
                     << "mask " << mask
                     << (tied ? ", the tie throws" : ", room " + std::to_string(room)));
        const auto outcome = [&](auto write) {
            ThrowingTie tie;
            return WriteOutcomeOf(RecordingSink(room, kNever, RecordingSink::Fault::raise), mask,
                                  [&](std::ostream& out) {
                                      state.prepare(out);
                                      if (tied) {
                                          out.tie(&tie.stream);
                                      }
                                      write(out);
                                  });
        };
        const WriteOutcome ours = outcome([&](std::ostream& out) { out << f; });
        EXPECT_EQ(ours, outcome([](std::ostream& out) { WriteByInsertion(out, kSource); }));
        EXPECT_TRUE(ours.bad);
        const char* const fault = tied ? "flush fault" : "write fault";
        EXPECT_EQ(ours.escaped, (mask & std::ios_base::badbit) != 0 ? fault : "");
    };
    for (const std::ios_base::iostate mask : {std::ios_base::goodbit, std::ios_base::badbit}) {
        expect(mask, true, kNever);
        for (std::size_t room = 0; room < kFormSize; ++room) {
            expect(mask, false, room);
        }
    }
}

// Runs `check(outcome)` for each way a tied stream's first flush fails (it
// returns -1 or throws), under each of the tie's masks and each of the
// stream's: outcome(prepare, write) is what `write` leaves on a stream that
// `prepare` set up, behind that tie, and on the tie.
template <typename Check>
void ForEachFailingTie(Check check)
{
    for (const RecordingSink::Fault fault :
         {RecordingSink::Fault::refuse, RecordingSink::Fault::raise}) {
        for (const std::ios_base::iostate tieMask :
             {std::ios_base::goodbit, std::ios_base::failbit, std::ios_base::badbit}) {
            for (const std::ios_base::iostate mask : kMasks) {
                SCOPED_TRACE(testing::Message()
                             << "the tie's flush "
                             << (fault == RecordingSink::Fault::raise ? "throws" : "returns -1")
                             << ", its mask " << tieMask << ", the stream's mask " << mask);
                check([&](const auto& prepare, const auto& write) {
                    FailingTie tie(fault, tieMask);
                    const WriteOutcome o =
                        WriteOutcomeOf(RecordingSink(), mask, [&](std::ostream& out) {
                            prepare(out);
                            out.tie(&tie.stream);
                            write(out);
                        });
                    return testing::PrintToString(o) + ", the tie: " + tie.Outcome();
                });
            }
        }
    }
}

// A tied stream whose first flush fails, by returning -1 or by throwing,
// under each of its own masks and each of the stream's, in every stream
// state: the writing form gives what `<<`, ',' and std::endl give, to the
// stream and to the tie. Once the tie is no longer good, each insertion
// flushes it again, as the library's sentry does, and a flush there can
// fail the tie or throw.
TEST_P(StreamStateWriteTest, ATieWhoseFlushFailsGivesTheOutcomesOfInsertion)
{
    const StreamState& state = GetParam();
    const matrixoszlopfelsor f(kSource);
    const auto prepare = [&state](std::ostream& out) { state.prepare(out); };
    ForEachFailingTie([&](const auto& outcome) {
        EXPECT_EQ(outcome(prepare, [&](std::ostream& out) { out << f; }),
                  outcome(prepare, [](std::ostream& out) { WriteByInsertion(out, kSource); }));
    });
}

INSTANTIATE_TEST_SUITE_P(States, StreamStateWriteTest, testing::ValuesIn(StreamStates()),
                         testing::PrintToStringParamName());

// Thousands separated by dots, the minus as it stands.
struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override
    {
        return '.';
    }
    std::string do_grouping() const override
    {
        return "\3";
    }
};

// One insertion of a sequence that the tests make both through the writer
// and through the stream itself.
struct Token {
    enum Kind { number, character, endline, untouched } kind;
    int value = 0;
};

// A caller's manipulator that makes no sentry: it leaves the stream as it is.
std::ostream& Untouched(std::ostream& out)
{
    return out;
}

Token Number(int value)
{
    return {Token::number, value};
}
Token Character(char c)
{
    return {Token::character, c};
}
const Token kEndl{Token::endline};
const Token kUntouched{Token::untouched};

// Makes the insertion `t` on `out`, a writer or a stream.
template <typename Out>
void Insert(Out& out, const Token& t)
{
    switch (t.kind) {
    case Token::number:
        out << t.value;
        break;
    case Token::character:
        out << static_cast<char>(t.value);
        break;
    case Token::endline:
        out << std::endl;
        break;
    case Token::untouched:
        out << Untouched;
        break;
    }
}

// The sequence through a writer of its own, which its scope then ends.
void ThroughAWriter(std::ostream& out, const std::vector<Token>& tokens)
{
    folyammotor::sorkiiro line(out);
    for (const Token& t : tokens) {
        Insert(line, t);
    }
}

// The sequence through `<<` itself, each insertion held to the rule.
void ThroughTheStream(std::ostream& out, const std::vector<Token>& tokens)
{
    for (const Token& t : tokens) {
        InsertByTheRule(out, [&out, &t] { Insert(out, t); });
    }
}

struct SequenceCase : NamedCase<SequenceCase> {
    std::vector<Token> tokens;
    std::size_t size; // the bytes it writes
};

const SequenceCase kSequences[] = {
    {"ALineLeftUnfinished", {Number(5), Character(','), Number(-7)}, 4},
    {"ACallersManipulatorAfterThem", {Number(5), Character(','), Number(-7), kUntouched}, 4},
    {"ANewlineCharacterBeforeTheLineEnd", {Number(1), Character('\n'), Number(2), kEndl}, 4},
    {"ALineEnd", {Number(12), kEndl}, 3},
    {"TwoLinesThenAnUnfinishedOne",
     {Number(12), Character(','), Number(3), kEndl, kEndl, Number(4), Character(',')},
     8},
    {"ACharacterFirst", {Character(','), Number(1), kEndl, kEndl, Number(2), kEndl}, 7},
    {"ALineEndFirst", {kEndl, Character(','), Number(1), kEndl}, 4},
};

// Whether the sequence ends with a line end: a writer left in the middle of
// a line hands its piece over as its scope ends, and throws nothing there.
bool EndsItsLine(const SequenceCase& c)
{
    return c.tokens.back().kind == Token::endline;
}

// A buffer that refuses or throws at each byte of a sequence in turn, under
// each mask: the writer leaves the bytes, the flushes and the state bits of
// the insertions it stands for, the destructor's hand-over of an unfinished
// line included, where the library's later sentries set failbit. What it
// throws is theirs, but at its scope end, where it throws nothing.
using SequenceWriteTest = testing::TestWithParam<SequenceCase>;

TEST_P(SequenceWriteTest, ABufferThatRefusesOrThrowsGivesTheOutcomesOfInsertion)
{
    const SequenceCase& c = GetParam();
    for (const RecordingSink::Fault fault :
         {RecordingSink::Fault::refuse, RecordingSink::Fault::raise}) {
        for (const std::ios_base::iostate mask : kMasks) {
            for (std::size_t room = 0; room <= c.size; ++room) {
                SCOPED_TRACE(testing::Message()
                             << "room " << room << " mask " << mask
                             << (fault == RecordingSink::Fault::raise ? " throwing" : ""));
                const RecordingSink sink(room, kNever, fault);
                WriteOutcome ours = WriteOutcomeOf(
                    sink, mask, [&](std::ostream& out) { ThroughAWriter(out, c.tokens); });
                const WriteOutcome reference = WriteOutcomeOf(
                    sink, mask, [&](std::ostream& out) { ThroughTheStream(out, c.tokens); });
                if (!EndsItsLine(c) && ours.escaped.empty()) {
                    ours.escaped = reference.escaped;
                }
                EXPECT_EQ(ours, reference);
            }
        }
    }
}

// A tied stream whose first flush fails, by returning -1 or by throwing,
// under each of its masks and the stream's: the piece that this flush
// begins, whether it begins with a number, a character or a line end, goes
// over at once, and every later insertion is left to `<<`.
TEST_P(SequenceWriteTest, ATieWhoseFlushFailsGivesTheOutcomesOfInsertion)
{
    const SequenceCase& c = GetParam();
    const auto asItStands = [](std::ostream& /*out*/) {};
    ForEachFailingTie([&](const auto& outcome) {
        EXPECT_EQ(outcome(asItStands, [&](std::ostream& out) { ThroughAWriter(out, c.tokens); }),
                  outcome(asItStands, [&](std::ostream& out) { ThroughTheStream(out, c.tokens); }));
    });
}

INSTANTIATE_TEST_SUITE_P(Sequences, SequenceWriteTest, testing::ValuesIn(kSequences),
                         testing::PrintToStringParamName());

// A stream buffer whose xsputn takes all it is given and reports `report`
// bytes taken, and whose overflow takes its one character.
class MisreportingSink : public std::streambuf
{
public:
    explicit MisreportingSink(std::streamsize report) : report_(report) {}

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        static_cast<void>(s);
        static_cast<void>(n);
        return report_;
    }
    int_type overflow(int_type c) override
    {
        return traits_type::not_eof(c);
    }

private:
    std::streamsize report_;
};

// A buffer that reports taking more than it was given (one byte more than
// the longest piece here, or the writer's whole buffer), or less than
// nothing, breaks its contract; `<<` only sets the bits of a failed
// insertion there, and so does the writer: it reads nothing of what it
// holds past what it gave.
TEST(WriteDifferentialTest, ABufferThatMisreportsWhatItTookFailsTheWriteAsInsertion)
{
    const std::vector<Token> sequences[] = {
        {Number(12345), Character(','), kEndl},
        {Number(12345), Character(',')},
    };
    for (const std::streamsize report :
         {std::streamsize{-1}, std::streamsize{8},
          static_cast<std::streamsize>(folyammotor::sorkiiro::puffermeret)}) {
        for (const std::vector<Token>& tokens : sequences) {
            for (const std::ios_base::iostate mask : kMasks) {
                SCOPED_TRACE(testing::Message() << "report " << report << ", " << tokens.size()
                                                << " insertions, mask " << mask);
                const auto outcome = [&](auto write) {
                    MisreportingSink sink(report);
                    std::ostream out(&sink);
                    out.exceptions(mask);
                    std::string escaped;
                    try {
                        write(out, tokens);
                    } catch (const std::ios_base::failure&) {
                        escaped = "ios_base::failure";
                    }
                    return std::to_string(out.rdstate()) + " " + escaped;
                };
                const std::string ours = outcome(ThroughAWriter);
                const std::string reference = outcome(ThroughTheStream);
                if (tokens.back().kind == Token::endline) {
                    EXPECT_EQ(ours, reference);
                } else {
                    EXPECT_EQ(ours.substr(0, ours.find(' ')),
                              reference.substr(0, reference.find(' ')));
                }
            }
        }
    }
}

// A line that fills the writer's buffer exactly as it ends, or exactly
// before a number or a character: each goes over whole and in its place.
TEST(WriteDifferentialTest, ALineThatFillsTheBufferExactly)
{
    constexpr std::size_t kBuffer = folyammotor::sorkiiro::puffermeret;
    constexpr int kLongest = -2147483647 - 1;
    struct Case {
        const char* name;
        std::size_t commas;
        std::vector<Token> then;
    };
    const Case cases[] = {
        {"commas to one short of the end, then a line end that ends the buffer",
         kBuffer - 1,
         {kEndl, Number(1), kEndl}},
        {"commas to the end, then a line end", kBuffer, {kEndl, Number(1), kEndl}},
        {"commas and a longest number to the end, then a line end",
         kBuffer - 11,
         {Number(kLongest), kEndl}},
        {"commas to the end, then a number", kBuffer, {Number(7), kEndl}},
        {"commas to the end, then a character", kBuffer, {Character(';'), kEndl}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Token> tokens(c.commas, Character(','));
        tokens.insert(tokens.end(), c.then.begin(), c.then.end());
        EXPECT_EQ(WriteOutcomeOf(RecordingSink(), std::ios_base::goodbit,
                                 [&](std::ostream& out) { ThroughAWriter(out, tokens); }),
                  WriteOutcomeOf(RecordingSink(), std::ios_base::goodbit,
                                 [&](std::ostream& out) { ThroughTheStream(out, tokens); }));
    }
}

// A tied stream that notes, at each of its flushes, what the watched
// buffer has taken by then.
class WatchingTie : public std::streambuf
{
public:
    explicit WatchingTie(const RecordingSink& watched) : watched_(watched) {}
    std::vector<std::string> seen;

protected:
    int sync() override
    {
        seen.push_back(watched_.taken);
        return 0;
    }

private:
    const RecordingSink& watched_;
};

// A tied stream whose flush succeeds is flushed once for each piece, as
// the piece begins, before any byte of it goes over: once for each line of
// the writing form.
TEST(WriteDifferentialTest, ATieIsFlushedOnceAsEachPieceBegins)
{
    RecordingSink sink;
    WatchingTie watching(sink);
    std::ostream tie(&watching);
    std::ostream out(&sink);
    out.tie(&tie);
    out << matrixoszlopfelsor(matrix{{1, -2}, {3, 4}});
    EXPECT_EQ(watching.seen, (std::vector<std::string>{"", "2,2\n", "2,2\n1,-2\n"}));
    EXPECT_EQ(sink.taken, "2,2\n1,-2\n3,4\n");
}

// While the writer holds a piece the stream is its alone, and while it
// collects, the stream's format is: a build with the engine's checks
// (MATRIX_ASSERTIONS) stops at the first insertion after a change.
struct ChangeCase : NamedCase<ChangeCase> {
    void (*change)(std::ostream& out, std::streambuf& other);
};

void TieToStandardOutput(std::ostream& out, std::streambuf& /*other*/)
{
    out.tie(&std::cout);
}

void SetFailbit(std::ostream& out, std::streambuf& /*other*/)
{
    out.setstate(std::ios_base::failbit);
}

using ChangedStreamTest = testing::TestWithParam<ChangeCase>;

TEST_P(ChangedStreamTest, StopsTheWriterInABuildWithChecks)
{
#if defined(FOLYAMMOTOR_ELLENORZES)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ChangeCase& c = GetParam();
    EXPECT_DEATH(
        {
            std::ostringstream out;
            std::stringbuf other;
            folyammotor::sorkiiro line(out);
            line << 12345 << ',';
            c.change(out, other);
            line << 67890 << std::endl;
        },
        "the stream's .* changed while the writer held it");
#else
    GTEST_SKIP() << "the engine's checks are built with MATRIX_ASSERTIONS";
#endif
}

const ChangeCase kChanges[] = {
    {"AWidth", [](std::ostream& out, std::streambuf& /*other*/) { out.width(6); }},
    {"Hexadecimal", [](std::ostream& out, std::streambuf& /*other*/) { out << std::hex; }},
    {"PlusSign", [](std::ostream& out, std::streambuf& /*other*/) { out << std::showpos; }},
    {"GroupingLocale",
     [](std::ostream& out, std::streambuf& /*other*/) {
         out.imbue(std::locale(out.getloc(), new Grouping));
     }},
    {"Failbit", SetFailbit},
    {"AnotherBuffer", [](std::ostream& out, std::streambuf& other) { out.rdbuf(&other); }},
    {"ATie", TieToStandardOutput},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangedStreamTest, testing::ValuesIn(kChanges),
                         testing::PrintToStringParamName());

// Between two pieces the stream's state and buffer may change: the next
// piece finds them as `<<` would.
TEST(WriteDifferentialTest, BetweenLinesTheStreamsStateAndBufferMayChange)
{
    const auto write = [](auto& out, std::ostream& stream, std::stringbuf& other) {
        out << 1 << std::endl;
        stream.rdbuf(&other);
        out << 2 << std::endl;
        stream.setstate(std::ios_base::failbit);
        out << 3 << std::endl;
        stream.clear();
        out << 4 << ',';
    };
    std::ostringstream ours;
    std::stringbuf oursOther;
    {
        folyammotor::sorkiiro line(ours);
        write(line, ours, oursOther);
    }
    std::ostringstream reference;
    std::stringbuf referenceOther;
    write(reference, reference, referenceOther);
    EXPECT_EQ(ours.str(), reference.str());
    EXPECT_EQ(oursOther.str(), referenceOther.str());
    EXPECT_EQ(oursOther.str(), "2\n4,");
}

// A width, flags or a locale that make `<<` write other bytes are honoured
// as `<<` honours them: the width pads the row count and is spent there.
struct FormatCase : NamedCase<FormatCase> {
    void (*prepare)(std::ostream&);
    const char* expected; // the start of what is written
};

using FormatWriteTest = testing::TestWithParam<FormatCase>;

TEST_P(FormatWriteTest, WritesAsInsertionDoes)
{
    const FormatCase& c = GetParam();
    const matrixoszlopfelsor f(kSource);
    std::ostringstream ours;
    std::ostringstream reference;
    c.prepare(ours);
    c.prepare(reference);
    ours << f << 7;
    WriteByInsertion(reference, kSource);
    reference << 7;
    EXPECT_EQ(ours.str(), reference.str());
    EXPECT_EQ(ours.str().rfind(c.expected, 0), 0U) << ours.str();
}

const FormatCase kFormatCases[] = {
    {"PendingWidth", [](std::ostream& out) { out << std::setw(6); }, "     3,3\n1,-22"},
    {"WidthAndFill",
     [](std::ostream& out) { out << std::setfill('*') << std::left << std::setw(3); }, "3**,3\n"},
    {"PlusSign", [](std::ostream& out) { out << std::showpos; }, "+3,+3\n+1,-22"},
    {"Hexadecimal", [](std::ostream& out) { out << std::hex << std::showbase; },
     "0x3,0x3\n0x1,0xffffffea,0x14d\n0x115c"},
    {"Octal", [](std::ostream& out) { out << std::oct; }, "3,3\n1,37777777752,515\n"},
    {"GroupingLocale",
     [](std::ostream& out) { out.imbue(std::locale(out.getloc(), new Grouping)); },
     "3,3\n1,-22,333\n4.444,5,-2.147.483.648\n"},
};

INSTANTIATE_TEST_SUITE_P(Streams, FormatWriteTest, testing::ValuesIn(kFormatCases),
                         testing::PrintToStringParamName());

// The writer hands what it has collected over when fewer bytes are left in
// its buffer than the longest number takes: a longest number placed at every
// offset around that point must come out whole and in its place.
TEST(WriteDifferentialTest, ALongestNumberAtEveryOffsetAroundTheBufferEnd)
{
    constexpr int kLongest = -2147483647 - 1;
    constexpr std::size_t kBuffer = folyammotor::sorkiiro::puffermeret;
    for (std::size_t offset = kBuffer - 24; offset <= kBuffer + 2; ++offset) {
        SCOPED_TRACE(testing::Message() << "offset " << offset);
        // Elements of one digit and a comma, led by one of two digits when
        // the offset is odd, so that the next element starts at `offset`.
        std::vector<int> row;
        std::size_t at = 0;
        if (offset % 2 == 1) {
            row.push_back(10);
            at = 3;
        }
        for (; at < offset; at += 2) {
            row.push_back(static_cast<int>(at % 10));
        }
        row.insert(row.end(), {kLongest, kLongest, 7, kLongest});
        const matrix source{row, row};
        std::ostringstream ours;
        std::ostringstream reference;
        ours << matrixoszlopfelsor(source);
        WriteByInsertion(reference, source);
        EXPECT_TRUE(ours.str() == reference.str()) << "the forms differ";
    }
}

// A writer left by an exception drops what it holds, and the stream sees
// nothing of it: the exception is what the caller hears of. A writer made
// while an exception is already in flight (in a destructor that an unwinding
// runs) leaves its own scope normally, and hands its line over.
TEST(WriteDifferentialTest, AWriterLeftByAnExceptionDropsWhatItHolds)
{
    RecordingSink left;
    std::ostream out(&left);
    try {
        folyammotor::sorkiiro line(out);
        line << 5 << ',';
        throw std::runtime_error("left");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(left.taken, "");
    EXPECT_TRUE(left.flushed.empty());
    EXPECT_TRUE(out.good());

    struct WritesWhenDestroyed {
        std::ostream& out;
        WritesWhenDestroyed(const WritesWhenDestroyed&) = delete;
        WritesWhenDestroyed& operator=(const WritesWhenDestroyed&) = delete;
        WritesWhenDestroyed(WritesWhenDestroyed&&) = delete;
        WritesWhenDestroyed& operator=(WritesWhenDestroyed&&) = delete;
        ~WritesWhenDestroyed()
        {
            folyammotor::sorkiiro line(out);
            line << 7 << ',';
        }
    };
    RecordingSink unwinding;
    std::ostream during(&unwinding);
    try {
        // It is there for its destructor, which the unwinding runs.
        const WritesWhenDestroyed writes{during}; // NOLINT(clang-analyzer-deadcode.DeadStores)
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(unwinding.taken, "7,");
    EXPECT_TRUE(during.good());
}

// The writer's `<<` of a number, a character and a manipulator gives what
// the stream's own gives, with a flush that fails or throws at each of its
// calls in turn, under each mask: std::endl ends the line, and another
// manipulator (std::flush, std::ends, a caller's own that sets the
// basefield) is applied to the stream once what the writer holds has gone
// over.
TEST(WriteDifferentialTest, TheWritersInsertionsGiveTheStreamsOwn)
{
    const auto hex = [](std::ostream& out) -> std::ostream& { return out << std::hex; };
    std::ostream& (*const setsHex)(std::ostream&) = hex;
    const auto sequence = [setsHex](auto& out) {
        out << 12 << ',' << std::flush << -3 << std::endl;
        out << 4 << std::ends << 255 << setsHex << 255 << ',' << std::endl << std::endl;
    };
    for (const RecordingSink::Fault fault :
         {RecordingSink::Fault::refuse, RecordingSink::Fault::raise}) {
        for (const std::ios_base::iostate mask : kMasks) {
            for (std::size_t failing = 0; failing <= 5; ++failing) {
                SCOPED_TRACE(testing::Message()
                             << "flush " << failing << " fails"
                             << (fault == RecordingSink::Fault::raise ? " throwing" : "")
                             << ", mask " << mask);
                const RecordingSink sink(kNever, failing, fault);
                EXPECT_EQ(WriteOutcomeOf(sink, mask,
                                         [&](std::ostream& out) {
                                             folyammotor::sorkiiro line(out);
                                             sequence(line);
                                         }),
                          WriteOutcomeOf(sink, mask, [&](std::ostream& out) { sequence(out); }));
            }
        }
    }
}

#if __has_include(<sys/wait.h>)
// What `write` gives on a unitbuf stream over a copy of `model`, with
// `mask` as its exception mask, told by a child process of its own: the
// outcome, or how the child ended. So a write that ends the process is
// compared as ended: libstdc++'s sentry lets a failed flush out of its
// destructor, which ends the process.
std::string UnitbufOutcomeInAChild(const RecordingSink& model, std::ios_base::iostate mask,
                                   const std::function<void(std::ostream&)>& write)
{
    int ends[2];
    if (pipe(ends) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        // What the runtime says as it ends the process is not the outcome.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        const std::string text =
            testing::PrintToString(WriteOutcomeOf(model, mask, [&write](std::ostream& out) {
                out << std::unitbuf;
                write(out);
            }));
        const bool written =
            ::write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    std::string text;
    char chunk[512];
    for (ssize_t n = 0; (n = read(ends[0], chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(n));
    }
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return "no child";
    }
    if (WIFSIGNALED(status)) {
        return "ended by signal " + std::to_string(WTERMSIG(status));
    }
    return WEXITSTATUS(status) == 0 ? text : "exited with " + std::to_string(WEXITSTATUS(status));
}

// On a unitbuf stream the writing form and the walk lines make the library's
// own insertions, each number, comma and std::endl a call of its own, and so
// give what they give, call for call, whatever the stream's flush does: a
// flush that works, or one that returns -1 or throws, at every call or from
// the second on, under each mask. What the sentry does with a failed flush
// as it ends is the library's: libstdc++'s ends the process where the flush
// throws, or returns -1 under a mask with badbit; libc++'s swallows it.
TEST(WriteDifferentialTest, AUnitbufStreamGivesTheLibrarysInsertionsCallForCall)
{
    const matrix source{{1, 2}, {3, 4}};
    struct Case {
        const char* name;
        std::function<void(std::ostream&)> ours;
        std::function<void(std::ostream&)> reference;
    };
    const Case cases[] = {
        {"the writing form", [&](std::ostream& out) { out << matrixoszlopfelsor(source); },
         [&](std::ostream& out) { WriteByInsertion(out, source); }},
        {"a walk line",
         [&](std::ostream& out) {
             matrixoszlopfelsor f(source);
             WriteWalkLine(out, f);
         },
         [](std::ostream& out) {
             out << 1 << ',' << 3 << ',' << 2 << ',' << 4 << ',' << std::endl;
         }},
    };
    struct Sync {
        const char* name = nullptr;
        RecordingSink sink;
    };
    const Sync syncs[] = {
        {"works", RecordingSink()},
        {"returns -1 always", RecordingSink(kNever, 0, RecordingSink::Fault::refuse, true)},
        {"returns -1 from its second call",
         RecordingSink(kNever, 1, RecordingSink::Fault::refuse, true)},
        {"throws always", RecordingSink(kNever, 0, RecordingSink::Fault::raise, true)},
        {"throws from its second call",
         RecordingSink(kNever, 1, RecordingSink::Fault::raise, true)},
    };
    for (const Case& c : cases) {
        for (const Sync& sync : syncs) {
            for (const std::ios_base::iostate mask : kMasks) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", a sync that " << sync.name << ", mask " << mask);
                EXPECT_EQ(UnitbufOutcomeInAChild(sync.sink, mask, c.ours),
                          UnitbufOutcomeInAChild(sync.sink, mask, c.reference));
            }
        }
    }
}
#endif

} // namespace
