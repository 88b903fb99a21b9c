// The writing form formats its numbers itself and hands each line over in
// one piece. These tests hold it to writing the same matrix with `<<`, ','
// and std::endl: for each stream, the bytes the buffer takes, the points at
// which it is flushed, the stream's state bits and what is thrown must be
// the same.

#include "folyammotor.h"
#include "matrixoszlopfelsor.h"
#include "stream_states.h"
#include "test_buffers.h"
#include "write_outcome.h"

#include <gtest/gtest.h>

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
class StreamStateWriteTest : public testing::TestWithParam<StreamState>
{
};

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
                    line.Szam(5);
                    line.Jel(',');
                    line.Szam(-7);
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
struct FormatCase {
    const char* name;
    void (*prepare)(std::ostream&);
    const char* expected; // the start of what is written
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class FormatWriteTest : public testing::TestWithParam<FormatCase>
{
};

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
        line.Szam(5);
        line.Jel(',');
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
            line.Szam(7);
            line.Jel(',');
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

// A unitbuf stream whose flush fails, by returning -1 or by throwing, where
// the sentry of an insertion flushes it as it ends: badbit is set, no
// exception goes on, whatever the mask, and nothing more is written, as the
// standard says of that sentry. (There libstdc++'s `<<` ends the process,
// and libc++'s leaves the stream good after a flush that throws.) A failure
// of std::endl's own flush gives the outcomes of `<<` and std::endl.
// failbit is set as each library's sentry sets it for an insertion on a
// stream that is no longer good.
TEST(WriteDifferentialTest, AUnitbufStreamWhoseSentryFlushFailsGoesBadAndLetsNothingOut)
{
    const matrix source{{9}};
    const auto walkLine = [](std::ostream& out) {
        matrixoszlopfelsor f(matrix{{9}});
        folyammotor::sorkiiro line(out);
        for (f.First(); !f.End(); f.Next()) {
            line.Szam(f.Current());
            line.Jel(',');
        }
        line.Sorvege();
    };
    struct Case {
        const char* name;
        std::function<void(std::ostream&)> ours;
        std::function<void(std::ostream&)> reference;
        // What the buffer has taken when each flush comes, in order; none
        // for the flush of std::endl's own.
        std::vector<const char*> flushes;
    };
    const Case cases[] = {
        {"the writing form",
         [&](std::ostream& out) { out << matrixoszlopfelsor(source); },
         [&](std::ostream& out) { WriteByInsertion(out, source); },
         {"1", "1,", "1,1", "1,1\n", nullptr, "1,1\n", "1,1\n9", "1,1\n9\n", nullptr, "1,1\n9\n"}},
        {"a walk line",
         walkLine,
         [](std::ostream& out) { out << 9 << ',' << std::endl; },
         {"9", "9,", "9,\n", nullptr, "9,\n"}},
    };
    const auto unitbuf = [](const std::function<void(std::ostream&)>& write) {
        return [&write](std::ostream& out) {
            out << std::unitbuf;
            write(out);
        };
    };
    for (const Case& c : cases) {
        const WriteOutcome clean =
            WriteOutcomeOf(RecordingSink(), std::ios_base::goodbit, unitbuf(c.ours));
        ASSERT_EQ(clean.flushed.size(), c.flushes.size()) << c.name;
        for (const RecordingSink::Fault fault :
             {RecordingSink::Fault::refuse, RecordingSink::Fault::raise}) {
            for (const std::ios_base::iostate mask : kMasks) {
                for (std::size_t at = 0; at < c.flushes.size(); ++at) {
                    SCOPED_TRACE(testing::Message()
                                 << c.name << ", flush " << at << " fails"
                                 << (fault == RecordingSink::Fault::raise ? " throwing" : "")
                                 << ", mask " << mask);
                    const RecordingSink sink(kNever, at, fault);
                    const WriteOutcome ours = WriteOutcomeOf(sink, mask, unitbuf(c.ours));
                    if (c.flushes[at] == nullptr) {
                        EXPECT_EQ(ours, WriteOutcomeOf(sink, mask, unitbuf(c.reference)));
                        continue;
                    }
                    // libstdc++'s sentry fails each insertion asked for
                    // on the stream gone bad, as its own `<<` does where
                    // it runs to its end; libc++'s does not.
                    bool later = false;
#if defined(__GLIBCXX__)
                    for (std::size_t k = at + 1; k < c.flushes.size(); ++k) {
                        later = later || (c.flushes[k] != nullptr &&
                                          std::strlen(c.flushes[k]) > std::strlen(c.flushes[at]));
                    }
#endif
                    WriteOutcome expected{c.flushes[at], {}, later, true, ""};
                    expected.flushed.assign(clean.flushed.begin(),
                                            clean.flushed.begin() +
                                                static_cast<std::ptrdiff_t>(at));
                    expected.flushed.emplace_back("(failed)");
                    EXPECT_EQ(ours, expected);
                }
            }
        }
    }
}

} // namespace
