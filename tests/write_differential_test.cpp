// The line writer, held to its contract as its class comment in
// folyammotor.h states it: on a plain stream each line goes over with one
// write of its text, newline included, and then a flush; on any other
// stream each insertion is `<<`'s. The writing form, the walk line and the
// writer's own insertions are compared with references that make exactly
// those calls and nothing around them: the bytes the buffer takes, its
// flushes, both streams' state bits and what is thrown must be the same.

#include "expected_text.h"
#include "folyammotor.h"
#include "matrixoszlopfelsor.h"
#include "named_case.h"
#include "stream_faults.h"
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
#include <functional>
#include <iomanip>
#include <iostream>
#include <locale>
#include <numeric>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

namespace {

constexpr std::size_t kNever = 1000;

const matrix kSource{{1, -22, 333}, {4444, 5, -2147483647 - 1}, {0, 2147483647, 9}};

// The two callers of the writer, each with the lines it writes of kSource.
struct Caller : NamedCase<Caller> {
    void (*write)(std::ostream& out);
    std::vector<std::string> lines;
};

const Caller kCallers[] = {
    {"TheWritingForm", [](std::ostream& out) { out << matrixoszlopfelsor(kSource); },
     FormLines(kSource)},
    {"AWalkLine",
     [](std::ostream& out) {
         matrixoszlopfelsor f(kSource);
         WriteWalkLine(out, f);
     },
     {WalkLine({1, 4444, 0, -22, 5, 2147483647, 333, -2147483647 - 1, 9})}},
};

std::size_t Bytes(const std::vector<std::string>& lines)
{
    return std::accumulate(lines.begin(), lines.end(), std::size_t{0},
                           [](std::size_t n, const std::string& line) { return n + line.size(); });
}

// What `write` leaves on a stream with exception mask `mask`, tied to a
// stream whose first flush fails as `fault` says under its mask `tieMask`,
// and on that tie.
std::string TieOutcome(RecordingSink::Fault fault, std::ios_base::iostate tieMask,
                       std::ios_base::iostate mask, const std::function<void(std::ostream&)>& write)
{
    FailingTie tie(fault, tieMask);
    const WriteOutcome o = WriteOutcomeOf(RecordingSink(), mask, [&](std::ostream& out) {
        out.tie(&tie.stream);
        write(out);
    });
    return testing::PrintToString(o) + ", the tie: " + tie.Outcome();
}

// ---------------------------------------------------------------------------
// A plain stream: each line's write and flush
// ---------------------------------------------------------------------------

using PlainStreamWriteTest = testing::TestWithParam<Caller>;

// A buffer that refuses or throws at each byte in turn, or whose flush fails
// or throws at each call in turn, under each mask.
TEST_P(PlainStreamWriteTest, AFaultyBufferGivesTheOutcomesOfWriteAndFlush)
{
    const Caller& c = GetParam();
    ForEachFaultyBuffer(Bytes(c.lines), c.lines.size(),
                        [&](const RecordingSink& sink, std::ios_base::iostate mask) {
                            EXPECT_EQ(WriteOutcomeOf(sink, mask, c.write),
                                      WriteOutcomeOf(sink, mask, [&](std::ostream& out) {
                                          WriteLines(out, c.lines);
                                      }));
                        });
}

// A tied stream whose first flush returns -1 or throws, under each of its
// masks and the stream's: the same to the stream and to the tie.
TEST_P(PlainStreamWriteTest, AFailingTieGivesTheOutcomesOfWriteAndFlush)
{
    const Caller& c = GetParam();
    ForEachFailingTie([&](RecordingSink::Fault fault, std::ios_base::iostate tieMask,
                          std::ios_base::iostate mask) {
        const auto outcome = [&](const std::function<void(std::ostream&)>& write) {
            return TieOutcome(fault, tieMask, mask, write);
        };
        EXPECT_EQ(outcome(c.write), outcome([&](std::ostream& out) { WriteLines(out, c.lines); }));
    });
}

// A stream that is not good as the writing begins, under each mask (a mask
// that meets the state throws as the state is set, on both sides).
TEST_P(PlainStreamWriteTest, AStreamThatIsNotGoodGivesTheOutcomesOfWriteAndFlush)
{
    const Caller& c = GetParam();
    for (const std::ios_base::iostate state :
         {std::ios_base::eofbit, std::ios_base::failbit, std::ios_base::badbit,
          std::ios_base::eofbit | std::ios_base::failbit}) {
        for (const std::ios_base::iostate mask : kMasks) {
            SCOPED_TRACE(testing::Message() << "state " << state << ", mask " << mask);
            const auto from = [state](const std::function<void(std::ostream&)>& write) {
                return [state, write](std::ostream& out) {
                    out.clear(state);
                    write(out);
                };
            };
            EXPECT_EQ(WriteOutcomeOf(RecordingSink(), mask, from(c.write)),
                      WriteOutcomeOf(RecordingSink(), mask,
                                     from([&](std::ostream& out) { WriteLines(out, c.lines); })));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Callers, PlainStreamWriteTest, testing::ValuesIn(kCallers),
                         testing::PrintToStringParamName());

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

// What `write` leaves on a stream tied to a WatchingTie: what the stream's
// buffer took and held at its flushes, and what the tie saw at each of its.
struct Watched {
    std::string taken;
    std::vector<std::string> flushed;
    std::vector<std::string> seen;
};

Watched WatchedWrite(const std::function<void(std::ostream&)>& write)
{
    RecordingSink sink;
    WatchingTie watching(sink);
    std::ostream tie(&watching);
    std::ostream out(&sink);
    out.tie(&tie);
    write(out);
    return {sink.taken, sink.flushed, watching.seen};
}

// A tied stream whose flush succeeds is flushed as each write and each
// flush begins: twice for each line, before any byte of it goes over.
TEST(PlainStreamTieTest, IsFlushedByEachLinesWriteAndFlush)
{
    const matrix source{{1, -2}, {3, 4}};
    const auto seen = [](const std::function<void(std::ostream&)>& write) {
        return WatchedWrite(write).seen;
    };
    const std::vector<std::string> ours =
        seen([&](std::ostream& out) { out << matrixoszlopfelsor(source); });
    EXPECT_EQ(ours, seen([&](std::ostream& out) { WriteLines(out, FormLines(source)); }));
    EXPECT_EQ(ours, (std::vector<std::string>{"", "2,2\n", "2,2\n", "2,2\n1,-2\n", "2,2\n1,-2\n",
                                              "2,2\n1,-2\n3,4\n"}));
}

// ---------------------------------------------------------------------------
// A line longer than the writer's buffer
// ---------------------------------------------------------------------------

// It goes over in several writes, each of which flushes the tie, and one
// flush after the last: the buffer's one sync sees the whole line.
TEST(LongLineWriteTest, GoesOverInSeveralWritesThenOneFlush)
{
    constexpr std::size_t kBuffer = folyammotor::sorkiiro::puffermeret;
    const matrix source{std::vector<int>(kBuffer / 4, -1234)}; // 6 bytes each: 1.5 buffers
    matrixoszlopfelsor f(source);
    const Watched watched = WatchedWrite([&f](std::ostream& out) { WriteWalkLine(out, f); });

    const std::string one = WalkLine({-1234}); // the element, its separator, '\n'
    std::string line;
    for (std::size_t g = 0; g < kBuffer / 4; ++g) {
        line.append(one, 0, one.size() - 1);
    }
    line += '\n';
    EXPECT_EQ(watched.taken, line);
    EXPECT_EQ(watched.flushed, std::vector<std::string>{line});
    ASSERT_EQ(watched.seen.size(), 3U) << "two writes and the flush";
    EXPECT_EQ(watched.seen[0], "");
    EXPECT_GT(watched.seen[1].size(), kBuffer - 11);
    EXPECT_LE(watched.seen[1].size(), kBuffer);
    EXPECT_EQ(watched.seen[2], line);
}

// One insertion of a sequence that the tests make both through the writer
// and through the stream itself.
struct Token {
    enum Kind { number, character, endline } kind;
    int value = 0;
};

Token Number(int value)
{
    return {Token::number, value};
}
Token Character(char c)
{
    return {Token::character, c};
}
const Token kEndl{Token::endline};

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

// The sequence through `<<` itself.
void ThroughTheStream(std::ostream& out, const std::vector<Token>& tokens)
{
    for (const Token& t : tokens) {
        Insert(out, t);
    }
}

// A line of exactly the buffer's size, its newline included, goes over in
// one write; one byte more, in two.
TEST(LongLineWriteTest, ALineOfTheBuffersSizeGoesOverInOneWrite)
{
    constexpr std::size_t kBuffer = folyammotor::sorkiiro::puffermeret;
    for (const std::size_t size : {kBuffer, kBuffer + 1}) {
        SCOPED_TRACE(testing::Message() << "a line of " << size << " bytes");
        const Watched watched = WatchedWrite([size](std::ostream& out) {
            folyammotor::sorkiiro line(out);
            for (std::size_t n = 1; n < size; ++n) {
                line << ',';
            }
            line << std::endl;
        });
        EXPECT_EQ(watched.taken, std::string(size - 1, ',') + '\n');
        EXPECT_EQ(watched.seen.size(), size == kBuffer ? 2U : 3U) << "the writes and the flush";
    }
}

// A line of at most the buffer's size goes over in one write, whatever the
// lengths of its numbers: a line that ends in a number of each length, at
// each size up to the buffer's, so that the number comes with less room
// left than the longest takes.
TEST(LongLineWriteTest, ALineUpToTheBuffersSizeGoesOverInOneWriteWhateverItsNumbers)
{
    constexpr std::size_t kBuffer = folyammotor::sorkiiro::puffermeret;
    for (const int number : {7, -12345, -2147483647 - 1}) {
        const std::string text = std::to_string(number);
        for (std::size_t size = kBuffer - 24; size <= kBuffer; ++size) {
            SCOPED_TRACE(testing::Message() << "a line of " << size << " bytes ending in " << text);
            const Watched watched = WatchedWrite([&text, number, size](std::ostream& out) {
                folyammotor::sorkiiro line(out);
                for (std::size_t n = text.size() + 1; n < size; ++n) {
                    line << ',';
                }
                line << number << std::endl;
            });
            EXPECT_EQ(watched.taken, std::string(size - text.size() - 1, ',') + text + '\n');
            EXPECT_EQ(watched.seen.size(), 2U) << "one write and the flush";
        }
    }
}

// A longer line's first write holds all that fits: a number that fills the
// buffer to its last byte goes in it, and the line's newline in a second.
TEST(LongLineWriteTest, ALongerLinesFirstWriteHoldsAllThatFits)
{
    constexpr std::size_t kBuffer = folyammotor::sorkiiro::puffermeret;
    for (const int number : {7, -12345, -2147483647 - 1}) {
        const std::string text = std::to_string(number);
        SCOPED_TRACE(testing::Message()
                     << "a line whose first " << kBuffer << " bytes end in " << text);
        const Watched watched = WatchedWrite([&text, number](std::ostream& out) {
            folyammotor::sorkiiro line(out);
            for (std::size_t n = text.size(); n < kBuffer; ++n) {
                line << ',';
            }
            line << number << std::endl;
        });
        const std::string first = std::string(kBuffer - text.size(), ',') + text;
        EXPECT_EQ(watched.seen, (std::vector<std::string>{"", first, first + '\n'}))
            << "two writes and the flush";
    }
}

// A line that fills the writer's buffer exactly as it ends, or exactly
// before a number or a character: each goes over whole and in its place.
TEST(LongLineWriteTest, ALineThatFillsTheBufferExactly)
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

// The writer hands what it has collected over when fewer bytes are left in
// its buffer than the longest number takes: a longest number placed at every
// offset around that point must come out whole and in its place.
TEST(LongLineWriteTest, ALongestNumberAtEveryOffsetAroundTheBufferEnd)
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

// ---------------------------------------------------------------------------
// Any other stream: `<<` for each insertion
// ---------------------------------------------------------------------------

// Each stream state that is not plain, with a faulty buffer or a failing tie:
// the writing form gives what `<<`, ',' and std::endl give.
using OtherStreamWriteTest = testing::TestWithParam<StreamState>;

TEST_P(OtherStreamWriteTest, AFaultyBufferOrTieGivesTheOutcomesOfInsertion)
{
    const StreamState& state = GetParam();
    const auto prepared = [&state](const std::function<void(std::ostream&)>& write) {
        return [&state, write](std::ostream& out) {
            state.prepare(out);
            write(out);
        };
    };
    const auto ours = prepared([](std::ostream& out) { out << matrixoszlopfelsor(kSource); });
    const auto reference = prepared([](std::ostream& out) { WriteByInsertion(out, kSource); });
    // On a unitbuf stream a flush that fails as an insertion's sentry ends
    // is the library's to meet, a process ended included (the unitbuf test
    // below): here its flushes work.
    const bool unitbuf = std::string(state.name) == "Unitbuf";
    ForEachFaultyBuffer(Bytes(FormLines(kSource)) + 8, unitbuf ? 0 : 5,
                        [&](const RecordingSink& sink, std::ios_base::iostate mask) {
                            EXPECT_EQ(WriteOutcomeOf(sink, mask, ours),
                                      WriteOutcomeOf(sink, mask, reference));
                        });
    ForEachFailingTie([&](RecordingSink::Fault fault, std::ios_base::iostate tieMask,
                          std::ios_base::iostate mask) {
        EXPECT_EQ(TieOutcome(fault, tieMask, mask, ours),
                  TieOutcome(fault, tieMask, mask, reference));
    });
}

std::vector<StreamState> OtherStates()
{
    std::vector<StreamState> states = StreamStates();
    states.erase(states.begin()); // the default state is plain
    return states;
}

INSTANTIATE_TEST_SUITE_P(States, OtherStreamWriteTest, testing::ValuesIn(OtherStates()),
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
TEST(OtherStreamUnitbufTest, GivesTheLibrarysInsertionsCallForCall)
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

// ---------------------------------------------------------------------------
// The writer's face
// ---------------------------------------------------------------------------

// A line not ended when the writer goes: what the buffer holds is dropped,
// and what has gone already stays (the first write of a line longer than
// the buffer, every insertion after std::flush). Where the scope is left by
// an exception, in every build; where it ends normally, in a build without
// the engine's checks, which stops there instead (below).
TEST(UnendedLineTest, DropsWhatTheBufferHoldsAndKeepsWhatHasGone)
{
    constexpr std::size_t kBuffer = folyammotor::sorkiiro::puffermeret;
    struct Case {
        const char* name;
        void (*then)(folyammotor::sorkiiro& line);
        std::string kept; // after the ended line "1\n"
    };
    const Case cases[] = {
        {"part of a line", [](folyammotor::sorkiiro& line) { line << 5 << ','; }, ""},
        {"a line past the buffer",
         [](folyammotor::sorkiiro& line) {
             for (std::size_t n = 0; n < kBuffer + 100; ++n) {
                 line << ',';
             }
         },
         std::string(kBuffer, ',')},
        {"a line after std::flush",
         [](folyammotor::sorkiiro& line) { line << 5 << ',' << std::flush << 6 << ','; }, "5,6,"},
    };
#if defined(FOLYAMMOTOR_ELLENORZES)
    const bool kNormally[] = {false};
#else
    const bool kNormally[] = {false, true};
#endif
    for (const Case& c : cases) {
        for (const bool normally : kNormally) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (normally ? ", left normally" : ", left by an exception"));
            RecordingSink sink;
            std::ostream out(&sink);
            try {
                folyammotor::sorkiiro line(out);
                line << 1 << std::endl;
                c.then(line);
                if (!normally) {
                    throw std::runtime_error("left");
                }
            } catch (const std::runtime_error&) {
            }
            EXPECT_EQ(sink.taken, "1\n" + c.kept);
            EXPECT_TRUE(out.good());
        }
    }
}

#if defined(FOLYAMMOTOR_ELLENORZES)
// A build with the engine's checks stops where a writer goes holding part
// of a line while no exception is in flight, and says how to end it.
TEST(UnendedLineTest, StopsABuildWithChecks)
{
#if defined(MATRIX_EMULATED)
    GTEST_FLAG_SET(death_test_style, "fast"); // as in FormatChangeTest, below
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
    EXPECT_DEATH(
        {
            std::ostringstream out;
            folyammotor::sorkiiro line(out);
            line << 1 << std::endl << 5 << ',';
        },
        "end each line with std::endl");
}
#endif

// A moved-from writer holds nothing: the line goes with the move, and what
// the moved-from writer is given goes to `<<`, std::flush included. A writer
// is not copied.
TEST(WriterTest, AMovedFromWriterHoldsNothing)
{
    static_assert(!std::is_copy_constructible_v<folyammotor::sorkiiro>);
    static_assert(!std::is_move_assignable_v<folyammotor::sorkiiro>);
    RecordingSink sink;
    std::ostream out(&sink);
    {
        folyammotor::sorkiiro from(out);
        from << 12 << ',';
        folyammotor::sorkiiro to(std::move(from));
        // The use after the move is the test's point.
        // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
        from << std::flush << 3 << ';' << std::endl;
        to << 45 << std::endl;
    }
    EXPECT_EQ(sink.taken, "3;\n12,45\n");
    EXPECT_EQ(sink.flushed, (std::vector<std::string>{"", "3;\n", "3;\n12,45\n"}));
}

// A manipulator whose write throws has let the buffer go all the same: once
// the caller has cleared the stream, every later insertion is `<<`'s, and
// the writer drops nothing.
TEST(WriterTest, AfterAThrowingManipulatorEveryInsertionGoesToInsertion)
{
    for (const auto manipulator :
         {std::flush<char, std::char_traits<char>>, std::ends<char, std::char_traits<char>>}) {
        RecordingSink sink(2, std::string::npos, RecordingSink::Fault::raise);
        std::ostream out(&sink);
        out.exceptions(std::ios_base::badbit);
        folyammotor::sorkiiro line(out);
        line << 123 << ',';
        EXPECT_THROW(line << manipulator, std::runtime_error);
        out.clear();
        sink = RecordingSink();
        line << 8 << ',' << 9;
        EXPECT_EQ(sink.taken, "8,9");
    }
}

// A manipulator of std::endl's type other than std::endl (std::flush,
// std::ends, a caller's own that sets the basefield) is applied once the
// line so far has been written, and every later insertion is `<<`'s: with a
// faulty buffer, under each mask, the same as that reference.
TEST(WriterTest, AppliesAnotherManipulatorOnceTheLineSoFarIsWritten)
{
    const auto hex = [](std::ostream& out) -> std::ostream& { return out << std::hex; };
    std::ostream& (*const setsHex)(std::ostream&) = hex;
    struct Case {
        const char* name;
        std::ostream& (*manipulator)(std::ostream&);
        std::string expected;
    };
    const Case cases[] = {
        {"std::flush", std::flush, "12,-3\n255,255\n"},
        {"std::ends", std::ends, std::string("12,\0-3\n255,255\n", 15)},
        {"a caller's own", setsHex, "12,fffffffd\nff,ff\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ours = [&c](std::ostream& out) {
            folyammotor::sorkiiro line(out);
            line << 12 << ',' << c.manipulator << -3 << std::endl << 255 << ',' << 255 << std::endl;
        };
        const auto reference = [&c](std::ostream& out) {
            out.write("12,", 3);
            out << c.manipulator << -3 << std::endl << 255 << ',' << 255 << std::endl;
        };
        std::ostringstream plain;
        ours(plain);
        EXPECT_EQ(plain.str(), c.expected);
        ForEachFaultyBuffer(
            c.expected.size(), 4, [&](const RecordingSink& sink, std::ios_base::iostate mask) {
                EXPECT_EQ(WriteOutcomeOf(sink, mask, ours), WriteOutcomeOf(sink, mask, reference));
            });
    }
}

// The stream's state, buffer and tie may change while a line is held: the
// line's write meets them as the library's write does, in every build.
struct ChangeCase : NamedCase<ChangeCase> {
    void (*change)(std::ostream& out, std::streambuf& other, std::ostream& tie);
};

// A named function, not a lambda in the table below: the table, built
// before main, would otherwise depend on std::ios_base::failbit's
// initialization.
void SetFailbit(std::ostream& out, std::streambuf& /*other*/, std::ostream& /*tie*/)
{
    out.setstate(std::ios_base::failbit);
}

using MidLineChangeTest = testing::TestWithParam<ChangeCase>;

TEST_P(MidLineChangeTest, TheLinesWriteMeetsIt)
{
    const ChangeCase& c = GetParam();
    const auto outcome = [&c](bool ours) {
        RecordingSink sink;
        RecordingSink other;
        RecordingSink tied;
        std::ostream tie(&tied);
        std::ostream out(&sink);
        if (ours) {
            folyammotor::sorkiiro line(out);
            line << 12345 << ',';
            c.change(out, other, tie);
            line << 67890 << std::endl;
        } else {
            c.change(out, other, tie);
            WriteLines(out, {"12345,67890\n"});
        }
        return "stream \"" + sink.taken + "\" other \"" + other.taken + "\" tie flushed " +
               std::to_string(tied.flushed.size()) + " state " + std::to_string(out.rdstate());
    };
    EXPECT_EQ(outcome(true), outcome(false));
}

const ChangeCase kChanges[] = {
    {"Failbit", SetFailbit},
    {"AnotherBuffer",
     [](std::ostream& out, std::streambuf& other, std::ostream& /*tie*/) { out.rdbuf(&other); }},
    {"NoBuffer", [](std::ostream& out, std::streambuf& /*other*/,
                    std::ostream& /*tie*/) { out.rdbuf(nullptr); }},
    {"ATie",
     [](std::ostream& out, std::streambuf& /*other*/, std::ostream& tie) { out.tie(&tie); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, MidLineChangeTest, testing::ValuesIn(kChanges),
                         testing::PrintToStringParamName());

// The stream's format is the writer's for its life: a build with the
// engine's checks (MATRIX_ASSERTIONS) stops at the next write after a change,
// and names it.
struct FormatChangeCase : NamedCase<FormatChangeCase> {
    void (*change)(std::ostream& out);
};

using FormatChangeTest = testing::TestWithParam<FormatChangeCase>;

TEST_P(FormatChangeTest, StopsTheWriterInABuildWithChecks)
{
#if defined(FOLYAMMOTOR_ELLENORZES)
#if defined(MATRIX_EMULATED)
    // Under qemu-user the test cannot start its own program again (a
    // foreign one to this machine) as the threadsafe style does: the child
    // is forked, which the test's process alone, in a run of this test
    // only, allows.
    GTEST_FLAG_SET(death_test_style, "fast");
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
    const FormatChangeCase& c = GetParam();
    EXPECT_DEATH(
        {
            std::ostringstream out;
            folyammotor::sorkiiro line(out);
            line << 12345 << ',' << std::endl << 1;
            c.change(out);
            line << 67890 << std::endl;
        },
        "the stream's format changed while the writer held it");
#else
    GTEST_SKIP() << "the engine's checks are built with MATRIX_ASSERTIONS";
#endif
}

const FormatChangeCase kFormatChanges[] = {
    {"AWidth", [](std::ostream& out) { out.width(6); }},
    {"Hexadecimal", [](std::ostream& out) { out << std::hex; }},
    {"PlusSign", [](std::ostream& out) { out << std::showpos; }},
    {"Unitbuf", [](std::ostream& out) { out << std::unitbuf; }},
    {"GroupingLocale",
     [](std::ostream& out) { out.imbue(std::locale(out.getloc(), new Grouping)); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, FormatChangeTest, testing::ValuesIn(kFormatChanges),
                         testing::PrintToStringParamName());

// A locale equal to the classic one, with facets of its own where the
// library makes them (libc++'s "C" locale), is no change of format: the
// writer goes on, in every build.
TEST(EqualLocaleTest, IsNoChangeOfFormat)
{
    std::ostringstream out;
    folyammotor::sorkiiro line(out);
    line << 12345 << ',' << std::endl << 1;
    out.imbue(std::locale("C"));
    line << 67890 << std::endl;
    EXPECT_EQ(out.str(), "12345,\n167890\n");
}

} // namespace
