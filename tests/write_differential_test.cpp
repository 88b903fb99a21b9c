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
    for (const RecordingSink::Fault fault :
         {RecordingSink::Fault::refuse, RecordingSink::Fault::raise}) {
        for (const std::ios_base::iostate tieMask :
             {std::ios_base::goodbit, std::ios_base::failbit, std::ios_base::badbit}) {
            for (const std::ios_base::iostate mask : kMasks) {
                SCOPED_TRACE(testing::Message()
                             << "the tie's flush "
                             << (fault == RecordingSink::Fault::raise ? "throws" : "returns -1")
                             << ", its mask " << tieMask << ", the stream's mask " << mask);
                const auto outcome = [&](auto write) {
                    FailingTie tie(fault, tieMask);
                    const WriteOutcome o =
                        WriteOutcomeOf(RecordingSink(), mask, [&](std::ostream& out) {
                            state.prepare(out);
                            out.tie(&tie.stream);
                            write(out);
                        });
                    return testing::PrintToString(o) + ", the tie: " + tie.Outcome();
                };
                EXPECT_EQ(outcome([&](std::ostream& out) { out << f; }),
                          outcome([](std::ostream& out) { WriteByInsertion(out, kSource); }));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, StreamStateWriteTest, testing::ValuesIn(StreamStates()),
                         testing::PrintToStringParamName());

// A writer destroyed before its line ends hands over what it has collected,
// which the insertions it stands for would have written by then. Its
// destructor throws nothing, whatever the mask: a failure there is left in
// the state alone.
TEST(WriteDifferentialTest, AWriterDestroyedMidLineHandsOverWhatItHolds)
{
    for (const std::ios_base::iostate mask : kMasks) {
        for (const std::size_t room : {std::size_t{0}, std::size_t{3}, kNever}) {
            SCOPED_TRACE(testing::Message() << "room " << room << " mask " << mask);
            const WriteOutcome ours =
                WriteOutcomeOf(RecordingSink(room), mask, [](std::ostream& out) {
                    folyammotor::sorkiiro line(out);
                    line << 5 << ',' << -7;
                });
            const WriteOutcome reference = WriteOutcomeOf(
                RecordingSink(room), mask, [](std::ostream& out) { out << 5 << ',' << -7; });
            EXPECT_EQ(ours.taken, reference.taken);
            EXPECT_EQ(ours.flushed, reference.flushed);
            EXPECT_EQ(ours.bad, reference.bad);
            EXPECT_EQ(ours.escaped, "");
        }
    }
}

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
