// The enumerator when memory runs out. This executable replaces the global
// operator new with one that fails a chosen allocation, and runs each
// operation that allocates with every one of its allocations failing in
// turn, until it runs with none failing. After each std::bad_alloc the
// enumerator must still be one whose counts describe its matrix.

#include "enumerator_check.h"
#include "folyammotor.h"
#include "matrixoszlopfelsor.h"
#include "named_case.h"
#include "replaced_new.h"
#include "test_buffers.h"
#include "write_outcome.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <locale>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

using matrix = matrixoszlopfelsor::matrix;

namespace {

// The allocation to fail, counted from 0 since Fail was called; none when
// negative. Only allocations of gSize bytes are counted, or all of them when
// gSize is 0.
long long gLeft = -1;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): new reads it
std::size_t gSize = 0; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): new reads it

void Fail(long long k, std::size_t size = 0)
{
    gLeft = k;
    gSize = size;
}

void FailNone()
{
    gLeft = -1;
    gSize = 0;
}

} // namespace

// operator new fails the allocation that Fail names (support/replaced_new.cpp).
bool AllocationFails(std::size_t size)
{
    if (gSize != 0 && size != gSize) {
        return false;
    }
    if (gLeft == 0) {
        gLeft = -1;
        return true;
    }
    if (gLeft > 0) {
        --gLeft;
    }
    return false;
}

namespace {

// Runs `operation` with its k-th allocation failing, for k = 0, 1, ...
// until it makes fewer than k + 1 allocations; `check` says what must hold
// after each failure. How many allocations the operation makes.
template <typename Operation, typename Check>
long long WithEachAllocationFailing(Operation operation, Check check)
{
    for (long long k = 0;; ++k) {
        SCOPED_TRACE(testing::Message() << "allocation " << k << " fails");
        bool thrown = false;
        Fail(k);
        try {
            operation();
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        const bool reached = gLeft < 0;
        FailNone();
        if (!reached) {
            EXPECT_FALSE(thrown);
            return k;
        }
        check();
        if (testing::Test::HasFailure()) {
            return k;
        }
    }
}

struct ReshapeCase : NamedCase<ReshapeCase> {
    matrix before;
    std::string input;
};

using ReadAllocationTest = testing::TestWithParam<ReshapeCase>;

TEST_P(ReadAllocationTest, KeepsTheCountsTheMatrixsWhenMemoryRunsOut)
{
    const ReshapeCase& c = GetParam();
    matrixoszlopfelsor expected(c.before);
    std::istringstream whole(c.input);
    whole >> expected;

    matrixoszlopfelsor f(c.before);
    const long long made = WithEachAllocationFailing(
        [&] {
            f = matrixoszlopfelsor(c.before);
            f.First();
            f.Next();
            std::istringstream in(c.input);
            in >> f;
        },
        [&] { EXPECT_EQ(Inconsistency(f), ""); });
    EXPECT_GT(made, 0);
    EXPECT_EQ(Written(f), Written(expected));
}

const ReshapeCase kReshapeCases[] = {
    {"MoreRowsFewerColumns", matrix(3, std::vector<int>(1, 4)), "5 2 1 2 3 4 5 6 7 8 9 10"},
    {"FewerRowsMoreColumns", {{1, 2}, {3, 4}}, "1 3 7 8 9"},
    {"MoreRowsOfOneColumn", {{1, 2}, {3, 4}}, "3 1 7 8 9"},
    {"MoreRowsAndColumns", {{1}}, "3 4 1 2 3 4 5 6 7 8 9 10 11 12"},
    {"FromNothing", matrix{}, "2 2 1 2 3 4"},
};

INSTANTIATE_TEST_SUITE_P(Reshapes, ReadAllocationTest, testing::ValuesIn(kReshapeCases),
                         testing::PrintToStringParamName());

// Out of memory at a row's resize, the reshape of >> has left the rows
// before it at the new width and the rows after it at the old. Its handler
// empties the matrix and sets both counts to 0, and each of the three shows:
// Sorok() and Oszlopok() give the counts, and == against a fresh 0 by 0
// enumerator finds any rows left behind.
TEST(AllocationTest, AReshapeThatRunsOutOfMemoryLeavesZeroByZero)
{
    // Three rows of one column, widened to 1000: each row's resize asks for
    // 1000 ints, and nothing else in the read asks for as many bytes.
    constexpr int kWidth = 1000;
    const std::string input = "3 " + std::to_string(kWidth);
    for (long long row = 0; row < 3; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row << "'s resize fails");
        matrixoszlopfelsor f{{1}, {2}, {3}};
        std::istringstream in(input);
        Fail(row, kWidth * sizeof(int));
        EXPECT_THROW(in >> f, std::bad_alloc);
        const bool reached = gLeft < 0;
        FailNone();
        ASSERT_TRUE(reached) << "no row was resized to " << kWidth << " columns";

        EXPECT_EQ(f.Sorok(), 0);
        EXPECT_EQ(f.Oszlopok(), 0);
        EXPECT_EQ(f.size(), 0U);
        EXPECT_TRUE(f.begin() == f.end());
        EXPECT_TRUE(Walk(f).empty());
        EXPECT_EQ(f, matrixoszlopfelsor(0, 0)) << "with both counts 0, rows are left in the matrix";
    }
}

TEST(AllocationTest, ACopyAssignmentLeavesTheTargetAsItWas)
{
    const matrixoszlopfelsor source(matrix{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    const matrixoszlopfelsor before(matrix{{10, 20}, {30, 40}});
    matrixoszlopfelsor target(before);
    WithEachAllocationFailing([&] { target = source; },
                              [&] {
                                  EXPECT_EQ(Written(target), Written(before));
                                  EXPECT_EQ(Inconsistency(target), "");
                              });
    EXPECT_EQ(Written(target), Written(source));
}

// Takes what is written into a buffer of its own, so that writing allocates
// nothing on the stream's side.
class FixedSink : public std::streambuf
{
public:
    FixedSink()
    {
        setp(text_, text_ + sizeof text_);
    }

    std::string Taken() const
    {
        return {pbase(), pptr()};
    }

private:
    char text_[256]{};
};

// The writer collects numbers in a buffer it allocates; refused one, it
// writes every number with `<<`, and the output is the same.
TEST(AllocationTest, TheWritingFormNeedsNoMemoryOfItsOwn)
{
    const matrixoszlopfelsor f(matrix{{1, -2, 3}, {4, 5, 2147483647}});
    const std::string expected = Written(f);
    FixedSink sink;
    std::ostream out(&sink);
    out.exceptions(std::ios_base::badbit);
    Fail(0);
    out << f;
    const bool refused = gLeft < 0;
    FailNone();
    EXPECT_TRUE(refused) << "the writer asked for no memory";
    EXPECT_EQ(sink.Taken(), expected);
    EXPECT_TRUE(out.good());
}

// Refused its buffer, the writer writes through `<<` and std::endl, with
// nothing around them: with a tied stream whose flush throws, or a buffer
// that throws once it has taken `room` bytes, it gives what they give.
TEST(AllocationTest, WithoutItsBufferTheWritingFormIsInsertion)
{
    const matrix source{{1, -22}, {333, 4444}};
    const matrixoszlopfelsor f(source);
    const auto expect = [&](std::ios_base::iostate mask, bool tied, std::size_t room) {
        SCOPED_TRACE(testing::Message()
                     << "mask " << mask
                     << (tied ? ", the tie throws" : ", room " + std::to_string(room)));
        const auto outcome = [&](auto write) {
            ThrowingTie tie;
            return WriteOutcomeOf(
                RecordingSink(room, std::string::npos, RecordingSink::Fault::raise), mask,
                [&](std::ostream& out) {
                    if (tied) {
                        out.tie(&tie.stream);
                    }
                    write(out);
                });
        };
        bool refused = false;
        const WriteOutcome ours = outcome([&](std::ostream& out) {
            const auto done = [&refused] {
                refused = gLeft < 0;
                FailNone();
            };
            Fail(0);
            try {
                out << f;
            } catch (...) {
                done();
                throw;
            }
            done();
        });
        EXPECT_TRUE(refused) << "the writer asked for no memory";
        EXPECT_EQ(ours, outcome([&](std::ostream& out) { WriteByInsertion(out, source); }));
    };
    const std::size_t formSize = Written(f).size();
    for (const std::ios_base::iostate mask : {std::ios_base::goodbit, std::ios_base::badbit}) {
        expect(mask, true, std::string::npos);
        for (std::size_t room = 0; room < formSize; ++room) {
            expect(mask, false, room);
        }
    }
}

// A locale whose number facets are the classic locale's, with the time
// facets of another: the reader and the writer tell it for plain by its
// facets, with no allocation of their own, so that with each allocation
// failing in turn they give what `>>` and `<<` give. (libstdc++'s == on two
// locales builds both names, and ends the process when that fails.)
TEST(AllocationTest, ALocaleOfClassicNumbersCostsTheFormsNoMemory)
{
    std::locale other;
    try {
        other = std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "this system has no C.UTF-8 locale";
    }
    const std::locale combined(std::locale::classic(), other, std::locale::time);
    // The library fills a locale's number caches at its first number.
    {
        std::ostringstream warm;
        warm.imbue(combined);
        warm << 1;
        std::istringstream cold("1");
        cold.imbue(combined);
        int x = 0;
        cold >> x;
    }
    FixedSink sink;
    std::ostream out(&sink);
    out.imbue(combined);
    std::istringstream in;
    in.imbue(combined);
    int x = 0;
    // The writer's one allocation is its buffer; refused it, the writer
    // goes through `<<`, with the same bytes.
    const long long made = WithEachAllocationFailing(
        [&] {
            in.clear();
            in.str("12345 -6");
            folyammotor::szamolvaso be(in);
            be >> x;
            folyammotor::sorkiiro ki(out);
            ki << x << ',';
            be >> x;
            ki << x << std::endl;
        },
        [&] { EXPECT_TRUE(out.good()); });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(sink.Taken(), "12345,-6\n12345,-6\n");
}

// A locale whose number facets are another locale's: the writer tells it
// from the classic one by its facets, asking for no memory (== on the two
// would build their names), and writes through `<<`, with `<<`'s bytes.
TEST(AllocationTest, AWriterOnAnotherNumericLocaleAsksForNoMemory)
{
    std::locale other;
    try {
        other = std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "this system has no C.UTF-8 locale";
    }
    const std::locale numeric(std::locale::classic(), other, std::locale::numeric);
    // The library fills a locale's number caches at its first number.
    {
        std::ostringstream warm;
        warm.imbue(numeric);
        warm << 1;
    }
    FixedSink sink;
    std::ostream out(&sink);
    out.imbue(numeric);
    const long long made = WithEachAllocationFailing(
        [&] {
            folyammotor::sorkiiro ki(out);
            ki << 12345 << ',' << -6 << std::endl;
        },
        [&] { EXPECT_TRUE(out.good()); });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(sink.Taken(), "12345,-6\n");
}

} // namespace
