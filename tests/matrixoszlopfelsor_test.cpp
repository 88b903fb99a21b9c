#include "enumerator_check.h"
#include "expected_text.h"
#include "matrixoszlopfelsor.h"
#include "named_case.h"
#include "test_buffers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

namespace {

// Rows of the table initialize this as an aggregate, base first: the leading string goes to
// NamedCase, the rest to the members in the order declared. Reordering the members changes what
// the rows mean.
struct WalkCase : NamedCase<WalkCase> {
    matrix source;
    // The elements in column order: {{1, 2, 3}, {4, 5, 6}} gives 1, 4, then 2, 5, then 3, 6.
    std::vector<int> expected;
};

using WalkOrderTest = testing::TestWithParam<WalkCase>;

TEST_P(WalkOrderTest, VisitsColumnsTopToBottomLeftToRight)
{
    const WalkCase& c = GetParam();
    matrixoszlopfelsor f(c.source);
    EXPECT_EQ(Walk(f), c.expected);
}

// NoColumns is two rows of no elements, not an empty matrix. The smallest int is written as a
// subtraction because 2147483648 does not fit an int, so a plain minus sign would negate a wider
// type.
const WalkCase kWalkCases[] = {
    {"TwoByThree", {{1, 2, 3}, {4, 5, 6}}, {1, 4, 2, 5, 3, 6}},
    {"TwoByTwo", {{5, 6}, {7, 8}}, {5, 7, 6, 8}},
    {"OneRow", {{1, 2, 3, 4}}, {1, 2, 3, 4}},
    {"OneColumn", {{1}, {2}, {3}}, {1, 2, 3}},
    {"OneElement", {{-7}}, {-7}},
    {"ThreeByTwo", {{1, 2}, {3, 4}, {5, 6}}, {1, 3, 5, 2, 4, 6}},
    {"NoColumns", {{}, {}}, {}},
    {"ExtremeValues", {{2147483647, -2147483647 - 1}}, {2147483647, -2147483647 - 1}},
};

// The printed form of a case becomes the end of its test's name, so gtest needs it to be unique
// within the table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Walk, WalkOrderTest, testing::ValuesIn(kWalkCases),
                         testing::PrintToStringParamName());

TEST(WalkTest, FirstRestartsAFinishedOrUnfinishedWalk)
{
    matrixoszlopfelsor f(matrix{{1, 2}, {3, 4}});
    const std::vector<int> once = Walk(f);
    // The first walk left the cursor past the end; a second one gives the same elements only if it
    // starts over.
    EXPECT_EQ(Walk(f), once);

    f.First();
    f.Next();
    f.Next();
    // The order is 1, 3, 2, 4, so two steps from the first element stand on 2, at the top of the
    // second column.
    EXPECT_EQ(f.Current(), 2);
    f.First();
    EXPECT_FALSE(f.End());
    EXPECT_EQ(f.Current(), 1);
}

TEST(WalkTest, EndsRightAfterFirstWhenThereIsNothingToVisit)
{
    matrixoszlopfelsor noColumns(3, 0);
    noColumns.First();
    EXPECT_TRUE(noColumns.End());

    matrixoszlopfelsor nothing(0, 0);
    nothing.First();
    EXPECT_TRUE(nothing.End());

    // No rows beside a positive column count: there is still no element.
    matrixoszlopfelsor noRows(0, 5);
    // An End() that looked at the column alone would find column 0 below 5 and report an element
    // where there is none.
    noRows.First();
    EXPECT_TRUE(noRows.End());
}

// A loop of !End(), Current() and Next() must stay inside the matrix
// whatever was done before it: no First at all, Next past the end, or a
// cursor left standing beyond a shape read since (the three tests below).
TEST(WalkTest, StandsOnTheFirstElementBeforeAnyFirst)
{
    // No First() here on purpose: construction itself has to put the cursor on the first element.
    matrixoszlopfelsor fresh(matrix{{1, 2}, {3, 4}});
    EXPECT_FALSE(fresh.End());
    EXPECT_EQ(fresh.Current(), 1);
    matrixoszlopfelsor freshEmpty(0, 3);
    EXPECT_TRUE(freshEmpty.End());
}

TEST(WalkTest, NextPastTheEndLeavesEndTrue)
{
    matrixoszlopfelsor f(matrix{{1, 2}, {3, 4}});
    EXPECT_EQ(Walk(f), (std::vector<int>{1, 3, 2, 4}));
    for (int h = 0; h < 5; ++h) {
        f.Next();
        // Checked after each step rather than once at the end, so that a cursor that came back
        // into the matrix for a single step would show.
        EXPECT_TRUE(f.End()) << "after " << h + 1 << " more steps";
    }
    f.First();
    EXPECT_EQ(f.Current(), 1);
}

struct RereadCase : NamedCase<RereadCase> {
    int steps;         // steps taken into a 3 by 3 walk before the re-read
    const char* input; // the new matrix
};

using CursorOffTheMatrixTest = testing::TestWithParam<RereadCase>;

TEST_P(CursorOffTheMatrixTest, LeavesEndTrue)
{
    const RereadCase& c = GetParam();
    // In a 3 by 3 walk, h steps stand on row h % 3 of column h / 3: 2 steps on row 2 of column 0,
    // 6 on row 0 of column 2, 8 on row 2 of column 2.
    matrixoszlopfelsor g(matrix{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    g.First();
    for (int h = 0; h < c.steps; ++h) {
        g.Next();
    }
    std::istringstream in(c.input);
    in >> g;
    // First() is not called after the read, because the read leaves the cursor where it was and
    // that position is what is tested.
    EXPECT_TRUE(g.End());
    // A step from outside must not lead back in. In BelowTheLastRow, going on to the top of column
    // 1 would land on the element 2 of the new matrix.
    g.Next();
    EXPECT_TRUE(g.End());
}

// Each row pairs a cursor position with a shape that no longer holds it: row 2 with 2 rows, column
// 2 with 1 column, both at once, and the first position with no rows or no columns.
const RereadCase kRereadCases[] = {
    {"BelowTheLastRow", 2, "2 3 1 2 3 4 5 6"},
    {"RightOfTheLastColumn", 6, "3 1 1 2 3"},
    {"BelowAndRight", 8, "1 1 9"},
    {"NoRowsLeft", 0, "0 3"},
    {"NoColumnsLeft", 0, "3 0"},
};

INSTANTIATE_TEST_SUITE_P(Reread, CursorOffTheMatrixTest, testing::ValuesIn(kRereadCases),
                         testing::PrintToStringParamName());

TEST(ConstructorTest, DefaultIsTenByTenZeros)
{
    matrixoszlopfelsor f;
    EXPECT_EQ(Walk(f), std::vector<int>(100, 0));
    // A hundred zeros could also come from 20 by 5; the written form settles the shape.
    EXPECT_EQ(Written(f), ZeroForm(10, 10));
}

struct SizingCase : NamedCase<SizingCase> {
    int s, o;
    std::string written;
    // The product of the two counts, once a negative one is taken as 0.
    std::size_t visited;
};

using SizingTest = testing::TestWithParam<SizingCase>;

TEST_P(SizingTest, GivesZerosAndTakesNegativeCountsAsZero)
{
    const SizingCase& c = GetParam();
    matrixoszlopfelsor f(c.s, c.o);
    EXPECT_EQ(Written(f), c.written);
    EXPECT_EQ(Walk(f), std::vector<int>(c.visited, 0));
}

// A row of no elements is still written as an empty line, so "2,0" is followed by two of them.
// With no rows, even the largest column count needs no elements, and the header keeps it as given.
const SizingCase kSizingCases[] = {
    {"OneByFour", 1, 4, "1,4\n0,0,0,0\n", 4},
    {"ThreeByOne", 3, 1, "3,1\n0\n0\n0\n", 3},
    {"RowsOfNoElements", 2, 0, "2,0\n\n\n", 0},
    {"ZeroByZero", 0, 0, "0,0\n", 0},
    {"NegativeRowCount", -2, 3, "0,3\n", 0},
    {"NegativeColumnCount", 2, -1, "2,0\n\n\n", 0},
    {"BothNegative", -1, -1, "0,0\n", 0},
    {"NoRowsBesideTheLargestInt", 0, 2147483647, "0,2147483647\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Sizes, SizingTest, testing::ValuesIn(kSizingCases),
                         testing::PrintToStringParamName());

TEST(ConstructorTest, CopyIsASnapshot)
{
    matrix t{{5, 6}, {7, 8}};
    matrixoszlopfelsor f(t);
    // The three changes touch an element, a whole row and the number of rows; an enumerator
    // sharing any storage with t would show one of them.
    t[0][0] = 50;
    t[1] = {70, 80};
    t.push_back({9, 9});
    EXPECT_EQ(Walk(f), (std::vector<int>{5, 7, 6, 8}));
}

TEST(ConstructorTest, CopyIsAsWideAsRowZero)
{
    // Elements beyond the width of row 0 are not copied.
    matrixoszlopfelsor longer(matrix{{1, 2}, {3, 4, 5}});
    EXPECT_EQ(Written(longer), "2,2\n1,2\n3,4\n");

    // A shorter row is copied as far as it goes; the rest of it is 0.
    matrixoszlopfelsor shorter(matrix{{1, 2, 3}, {4}, {}});
    EXPECT_EQ(Written(shorter), "3,3\n1,2,3\n4,0,0\n0,0,0\n");
}

TEST(ConstructorTest, CopyOfNoRowsHasNothingToVisit)
{
    // A plain matrix of no rows gives 0 by 0, unlike empty braces, which give the 10 by 10 default
    // (EmptyIsTheDefault below).
    matrixoszlopfelsor empty{matrix{}};
    EXPECT_EQ(Written(empty), "0,0\n");
    EXPECT_TRUE(Walk(empty).empty());
}

// Rows of no columns, however made or read, are one and the same.
TEST(ConstructorTest, RowsOfNoColumnsAreAlikeHoweverMade)
{
    const auto read = [](matrixoszlopfelsor f, const char* input) {
        std::istringstream in(input);
        in >> f;
        return f;
    };
    const matrixoszlopfelsor made[] = {
        matrixoszlopfelsor(3, 0),
        matrixoszlopfelsor(3, -2),
        matrixoszlopfelsor(matrix(3, std::vector<int>())),
        matrixoszlopfelsor{{}, {1, 2}, {3}},
        read(matrixoszlopfelsor(), "3 0"),
        read(matrixoszlopfelsor(), "3 -1"),
        read(matrixoszlopfelsor(), "3,0"),
        read(matrixoszlopfelsor(5, 0), "3"),
        read(matrixoszlopfelsor(matrix{{1, 2}, {3, 4}}), "3 0 7"),
    };
    for (const matrixoszlopfelsor& f : made) {
        EXPECT_EQ(Written(f), "3,0\n\n\n\n");
        EXPECT_EQ(f, made[0]);
    }
}

// A matrix in braces is written as a user writes a plain matrix, in each
// form of initialization; braces of ints, empty braces and braces around a
// plain matrix still go to the other constructors.
struct BracesCase : NamedCase<BracesCase> {
    // A function rather than a value, since the form of initialization is itself under test and
    // has to be written out in code. Lambdas without captures convert to this pointer type.
    matrixoszlopfelsor (*make)();
    std::string written;
};

using BracesTest = testing::TestWithParam<BracesCase>;

TEST_P(BracesTest, GivesTheMatrixWrittenInThem)
{
    const BracesCase& c = GetParam();
    matrixoszlopfelsor f = c.make();
    EXPECT_EQ(Written(f), c.written);
    // Empty text means that nothing was found. Comparing text rather than a flag puts what was
    // found into the failure message.
    EXPECT_EQ(Inconsistency(f), "");
}

const BracesCase kBracesCases[] = {
    {"DirectOfOneColumn",
     [] {
         // {5} and {9} could each initialize an int as well, which would make this 5 by 9 zeros;
         // the expected text holds it to two rows of one element.
         matrixoszlopfelsor f{{5}, {9}};
         return f;
     },
     "2,1\n5\n9\n"},
    {"CopyOfOneColumn",
     [] {
         matrixoszlopfelsor f = {{1}, {2}};
         return f;
     },
     "2,1\n1\n2\n"},
    {"InParentheses",
     [] {
         matrixoszlopfelsor f({{1}, {2}});
         return f;
     },
     "2,1\n1\n2\n"},
    {"TwoByTwo",
     [] {
         matrixoszlopfelsor f{{7, 8}, {9, 10}};
         return f;
     },
     "2,2\n7,8\n9,10\n"},
    {"OneRow",
     [] {
         matrixoszlopfelsor f{{1, 2, 3}};
         return f;
     },
     "1,3\n1,2,3\n"},
    {"ShorterRowsPadded",
     [] {
         matrixoszlopfelsor f{{1, 2, 3}, {4}, {}};
         return f;
     },
     "3,3\n1,2,3\n4,0,0\n0,0,0\n"},
    {"LongerRowCut",
     [] {
         matrixoszlopfelsor f{{1, 2}, {3, 4, 5}};
         return f;
     },
     "2,2\n1,2\n3,4\n"},
    {"EmptyRowZeroIsNoColumns",
     [] {
         // Row 0 sets the width even when it is empty, so the 1 and 2 of the second row are
         // dropped while the row itself stays.
         matrixoszlopfelsor f{{}, {1, 2}};
         return f;
     },
     "2,0\n\n\n"},
    {"Assigned",
     [] {
         // Starts as 1 by 3 nines, so that anything left over from before the assignment would
         // show in the written form.
         matrixoszlopfelsor f(matrix{{9, 9, 9}});
         f = {{3}, {4}, {5}};
         return f;
     },
     "3,1\n3\n4\n5\n"},
    {"IntsAreTheSizingConstructors",
     [] {
         // Bare ints are counts: this is 2 by 3 zeros, where {{2}, {3}} would be a matrix of two
         // rows.
         matrixoszlopfelsor f{2, 3};
         return f;
     },
     ZeroForm(2, 3)},
    {"EmptyIsTheDefault",
     [] {
         matrixoszlopfelsor f{};
         return f;
     },
     ZeroForm(10, 10)},
    {"APlainMatrixIsCopied",
     [] {
         const matrix t{{1, 2}, {3, 4}, {5, 6}};
         matrixoszlopfelsor f{t};
         return f;
     },
     "3,2\n1,2\n3,4\n5,6\n"},
};

INSTANTIATE_TEST_SUITE_P(Forms, BracesTest, testing::ValuesIn(kBracesCases),
                         testing::PrintToStringParamName());

// A moved enumerator takes the source's shape, elements and cursor, and
// leaves the source empty: 0 by 0, End() true with or without First().
static_assert(std::is_nothrow_move_constructible_v<matrixoszlopfelsor>);
// Callers rely on both moves not throwing: std::vector, for one, copies its elements when it grows
// if their move constructor may throw.
static_assert(std::is_nothrow_move_assignable_v<matrixoszlopfelsor>);

struct MoveCase : NamedCase<MoveCase> {
    // An enumerator rather than a plain matrix, because a matrix of no rows cannot carry a column
    // count, as the 0 by 3 case needs.
    matrixoszlopfelsor source;
    int steps; // taken into the source's walk before the move
};

class MoveTest : public testing::TestWithParam<MoveCase>
{
protected:
    // Moves a copy of the row's source, walked its steps, into a target, by
    // move assignment or by move construction.
    static void ExpectMoved(bool assign)
    {
        const MoveCase& c = GetParam();
        // The case is const and serves both tests, so the walk and the move work on a copy.
        matrixoszlopfelsor source = c.source;
        source.First();
        for (int h = 0; h < c.steps; ++h) {
            source.Next();
        }
        // Shape, end state and element are noted before the move, as the source no longer has them
        // afterwards.
        const std::string form = Written(source);
        const bool ended = source.End();
        // Current() is asked for only while the cursor stands on an element. The 0 is a filler,
        // and the same condition keeps it from being compared below.
        const int current = ended ? 0 : source.Current();

        // The target begins with a different shape and other values, so a move that left part of
        // it in place would be noticed.
        matrixoszlopfelsor target(matrix{{9, 9, 9}});
        if (assign) {
            target = std::move(source);
        } else {
            // The new enumerator is copied into target so that one set of checks serves both ways
            // of moving. This relies on copy assignment carrying the cursor, which CopyTest
            // checks.
            matrixoszlopfelsor moved(std::move(source));
            target = moved;
        }

        // The source, walked as it stands and as a whole.
        // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
        EXPECT_TRUE(source.End());
        EXPECT_EQ(Written(source), "0,0\n");
        EXPECT_EQ(Inconsistency(source), "");
        // The target, from where the source's cursor stood.
        EXPECT_EQ(target.End(), ended);
        if (!ended) {
            EXPECT_EQ(target.Current(), current);
        }
        EXPECT_EQ(Written(target), form);
        EXPECT_EQ(Inconsistency(target), "");

        // The source is an enumerator like any other.
        std::istringstream in("1 2 5 6");
        in >> source;
        EXPECT_EQ(Walk(source), (std::vector<int>{5, 6}));
    }
};

TEST_P(MoveTest, ConstructionEmptiesTheSourceAndGivesWhatItWas)
{
    ExpectMoved(false);
}

TEST_P(MoveTest, AssignmentEmptiesTheSourceAndGivesWhatItWas)
{
    ExpectMoved(true);
}

// In the first case two steps along 1, 3, 2, 4 stand on 2, so the target must give 2. In the 0 by
// 3 case the column count has to move too: the target is written "0,3" and the source "0,0".
const MoveCase kMoveCases[] = {
    {"TwoByTwoWalkedPartWay", matrixoszlopfelsor(matrix{{1, 2}, {3, 4}}), 2},
    {"Default", matrixoszlopfelsor(), 0},
    {"NoRowsBesideColumns", matrixoszlopfelsor(0, 3), 0},
    {"RowsOfNoElements", matrixoszlopfelsor(3, 0), 0},
};

INSTANTIATE_TEST_SUITE_P(Sources, MoveTest, testing::ValuesIn(kMoveCases),
                         testing::PrintToStringParamName());

TEST(SelfMoveTest, KeepsTheEnumerator)
{
    matrixoszlopfelsor self(matrix{{1, 2}});
    matrixoszlopfelsor& alias = self;
    self = std::move(alias);
    // A move that took the elements and then emptied its source without regard to self-assignment
    // would leave 0 by 0 here.
    EXPECT_EQ(Written(self), "1,2\n1,2\n");
}

TEST(CopyTest, CopiesAreWholeAndIndependent)
{
    matrixoszlopfelsor source(matrix{{1, 2}, {3, 4}});
    source.First();
    source.Next();
    matrixoszlopfelsor constructed(source);
    matrixoszlopfelsor assigned;
    assigned = source;
    // Re-reading the source as 1 by 1 changes its shape and its elements, so copies that shared
    // either would change with it.
    std::istringstream in("1 1 7");
    in >> source;
    for (matrixoszlopfelsor* copy : {&constructed, &assigned}) {
        // One step from 1 goes down to 3, which shows that both kinds of copy took the cursor
        // along.
        EXPECT_EQ(copy->Current(), 3);
        EXPECT_EQ(Written(*copy), "2,2\n1,2\n3,4\n");
    }
}

TEST(CopyTest, SelfAssignmentKeepsTheEnumerator)
{
    matrixoszlopfelsor assigned(matrix{{1, 2}, {3, 4}});
    assigned.First();
    assigned.Next();
    const matrixoszlopfelsor& same = assigned;
    assigned = same;
    EXPECT_EQ(Written(assigned), "2,2\n1,2\n3,4\n");
    EXPECT_EQ(assigned.Current(), 3);
}

struct ReadCase : NamedCase<ReadCase> {
    std::string input;
    std::string written; // the writing form of what was read
    bool fail;           // the stream's failed state afterwards
};

using ReadOutcomeTest = testing::TestWithParam<ReadCase>;

TEST_P(ReadOutcomeTest, ReshapesAndReadsWithTheOutcomesOfIntegerExtraction)
{
    const ReadCase& c = GetParam();
    std::istringstream in(c.input);
    // The default 10 by 10 shape matters to the table: a count that is never attempted stays 10.
    matrixoszlopfelsor f;
    in >> f;
    EXPECT_EQ(Written(f), c.written);
    EXPECT_EQ(in.fail(), c.fail);
}

// A count that is attempted and fails becomes 0, while one that meets the end of the input first
// is left alone: "x 3" gives 0 by 10, but "3" gives 3 by 10. Among the elements, the first failure
// stops the reading and the rest stay 0. A value out of range is stored as the nearest int, as
// 99999999999 becomes 2147483647, and still fails the stream.
const ReadCase kReadCases[] = {
    {"Example", "2 3\n1 2 3\n4 5 6\n", "2,3\n1,2,3\n4,5,6\n", false},
    {"LineBreaksAnywhere", "2\n3 1\n2 3 4\n\n5\t6", "2,3\n1,2,3\n4,5,6\n", false},
    {"NegativeElements", "1 3 -1 -0 +2", "1,3\n-1,0,2\n", false},
    {"RowsOfNoElements", "3 0", "3,0\n\n\n\n", false},
    {"ZeroByZero", "0 0", "0,0\n", false},
    {"WiderThanBefore", "2 12 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24",
     "2,12\n1,2,3,4,5,6,7,8,9,10,11,12\n13,14,15,16,17,18,19,20,21,22,23,24\n", false},
    {"TallerThanBeforeInputEnds", "12 2", ZeroForm(12, 2), true},
    // The comma fails the column count.
    {"WritingFormAsInput", "2,3\n1,2,3\n", "2,0\n\n\n", true},
    {"InputAlreadyOver", "", ZeroForm(10, 10), true},
    {"OnlyBlanks", " \n\t ", ZeroForm(10, 10), true},
    {"RowCountNotANumber", "x 3", "0,10\n", true},
    {"InputEndsAfterTheRowCount", "3", ZeroForm(3, 10), true},
    {"LetterAmongTheElements", "1 3 7 x 9", "1,3\n7,0,0\n", true},
    {"ElementTooLarge", "1 2 99999999999 5", "1,2\n2147483647,0\n", true},
    {"ElementTooSmall", "1 1 -2147483649", "1,1\n-2147483648\n", true},
    {"IntLimits", "1 2 2147483647 -2147483648", "1,2\n2147483647,-2147483648\n", false},
    {"NegativeRowCount", "-1 5", "0,10\n", true},
    {"NegativeColumnCount", "2 -3 1 2", "2,0\n\n\n", true},
    {"RowCountBeyondInt", "99999999999 1", "0,10\n", true},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ReadOutcomeTest, testing::ValuesIn(kReadCases),
                         testing::PrintToStringParamName());

struct LimitCase : NamedCase<LimitCase> {
    const char* input;
    // The cases hold rows to 4194304 and elements to 4096 * 4096 = 16777216. Too many rows gives 0
    // rows and leaves the columns unread at 10; too many elements gives 0 columns and keeps the
    // rows.
    std::string header; // the first line of the writing form
    bool fail;          // within the limits, too: the input ends early
};

using ReadLimitTest = testing::TestWithParam<LimitCase>;

// Kept columns count as well: 1677721 rows of 10 make 16777210 elements and pass, 1677722 make
// 16777220 and do not. The 65536 by 65536 case is 2 to the 32nd, which a 32-bit product would wrap
// to 0 and let through.
TEST_P(ReadLimitTest, ChecksEachCountAgainstTheLimits)
{
    const LimitCase& c = GetParam();
    std::istringstream in(c.input);
    matrixoszlopfelsor f;
    in >> f;
    const std::string written = Written(f);
    // Only the first line is compared, since the whole form can run to 16777216 elements and would
    // swamp a failure message.
    EXPECT_EQ(written.substr(0, written.find('\n')), c.header);
    EXPECT_EQ(in.fail(), c.fail);
}

// A row count alone keeps the 10 columns there were, while the two are
// within the limits; past them the kept column count is stored as 0.
const LimitCase kLimitCases[] = {
    {"RowLimit", "4194304 0", "4194304,0", false},
    {"OneRowPastTheRowLimit", "4194305 0", "0,10", true},
    {"RowLimitWithOneColumn", "4194304 1", "4194304,1", true},
    {"RowLimitPastTheElementLimit", "4194304 5", "4194304,0", true},
    {"ElementLimit", "4096 4096", "4096,4096", true},
    {"OneColumnPastTheElementLimit", "4096 4097", "4096,0", true},
    {"OneRowAtTheElementLimit", "1 16777216", "1,16777216", true},
    {"OneRowPastTheElementLimit", "1 16777217", "1,0", true},
    {"LargestIntRows", "2147483647 1", "0,10", true},
    {"SquareFarPastTheElementLimit", "65536 65536", "65536,0", true},
    {"KeptColumnsFarPastTheElementLimit", "2000000", "2000000,0", true},
    {"KeptColumnsAtTheElementLimit", "1677721", "1677721,10", true},
    {"KeptColumnsPastTheElementLimit", "1677722", "1677722,0", true},
    {"RowCountOverflows", "99999999999 1", "0,10", true},
    {"RowCountOverflowsNegative", "-99999999999 1", "0,10", true},
    {"ColumnCountOverflows", "2 99999999999", "2,0", true},
    {"ColumnCountOverflowsNegative", "2 -99999999999", "2,0", true},
    {"NoRowsBesideTheLargestInt", "0 2147483647", "0,2147483647", false},
};

INSTANTIATE_TEST_SUITE_P(Counts, ReadLimitTest, testing::ValuesIn(kLimitCases),
                         testing::PrintToStringParamName());

// An enumerator that the constructors made beyond the limits of >>. Where
// no count is read, or the counts read do not grow it, its shape and
// elements stay; counts that grow it past a limit fail the stream and are
// stored as 0.
struct BeyondLimitsCase : NamedCase<BeyondLimitsCase> {
    int rows, columns; // made so; row k holds 10k + 1 first and 10k + 2 last
    const char* input;
    int readRows, readColumns; // the shape after >>
};

// Rows made one too many; elements made one pair of columns too many.
constexpr int kRowsPast = matrixoszlopfelsor::maxsor + 1;
constexpr int kColumnsPast = static_cast<int>(matrixoszlopfelsor::maxelem / 2) + 1;

matrixoszlopfelsor Marked(int rows, int columns)
{
    if (columns == 0) {
        return {rows, 0}; // braces of ints: the sizing constructor, no rows made
    }
    matrix t(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(columns)));
    for (std::size_t k = 0; k < t.size(); ++k) {
        t[k].front() = static_cast<int>(10 * k + 1);
        t[k].back() = static_cast<int>(10 * k + 2);
    }
    return matrixoszlopfelsor(t);
}

using ReadBeyondLimitsTest = testing::TestWithParam<BeyondLimitsCase>;

TEST_P(ReadBeyondLimitsTest, KeepsWhatIsNotReadAndChecksWhatIs)
{
    const BeyondLimitsCase& c = GetParam();
    matrixoszlopfelsor f = Marked(c.rows, c.columns);
    std::istringstream in(c.input);
    in >> f;
    EXPECT_TRUE(in.fail());
    ASSERT_EQ(f.Sorok(), c.readRows);
    ASSERT_EQ(f.Oszlopok(), c.readColumns);
    EXPECT_EQ(f.size(), static_cast<std::size_t>(c.readRows) * c.readColumns);
    if (c.readColumns > 0) {
        for (int k = 0; k < c.readRows; ++k) {
            EXPECT_EQ(f.Elem(k, 0), 10 * k + 1) << "row " << k;
            EXPECT_EQ(f.Elem(k, c.readColumns - 1), 10 * k + 2) << "row " << k;
        }
    }
}

const BeyondLimitsCase kBeyondLimitsCases[] = {
    {"RowsNoCount", kRowsPast, 0, "", kRowsPast, 0},
    {"RowsBlanksOnly", kRowsPast, 0, " \n\t", kRowsPast, 0},
    {"RowsTheSameRowCount", kRowsPast, 0, "4194305", kRowsPast, 0},
    {"RowsFewerRows", kRowsPast, 0, "2", 2, 0},
    {"RowsMoreRows", kRowsPast, 0, "4194306", 0, 0},
    {"ElementsNoCount", 2, kColumnsPast, "", 2, kColumnsPast},
    {"ElementsTheSameRowCount", 2, kColumnsPast, "2", 2, kColumnsPast},
    {"ElementsTheSameShape", 2, kColumnsPast, "2 8388609", 2, kColumnsPast},
    {"ElementsFewerRows", 2, kColumnsPast, "1", 1, kColumnsPast},
    {"ElementsMoreRows", 2, kColumnsPast, "3", 3, 0},
    {"ElementsMoreColumns", 2, kColumnsPast, "2 8388610", 2, 0},
    {"ElementsRowCountNotANumber", 2, kColumnsPast, "x", 0, kColumnsPast},
    {"ElementsRowCountMinusOne", 2, kColumnsPast, "-1", 0, kColumnsPast},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ReadBeyondLimitsTest, testing::ValuesIn(kBeyondLimitsCases),
                         testing::PrintToStringParamName());

TEST(ReadTest, KeepsElementsThatAreNotReadAndTheCursor)
{
    matrixoszlopfelsor f(matrix{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    f.First();
    f.Next();
    EXPECT_EQ(f.Current(), 4);

    // Only the counts arrive: the kept part of the matrix keeps its values.
    std::istringstream counts("2 2");
    counts >> f;
    // The read fails at the first element, after the reshape, so the upper left 2 by 2 part of the
    // old matrix remains.
    EXPECT_EQ(Written(f), "2,2\n1,2\n4,5\n");
    EXPECT_EQ(f.Current(), 4);

    // A new stream, because the one before is left in the failed state and would give nothing
    // more.
    std::istringstream whole("2 2 10 20 30 40");
    whole >> f;
    // The cursor still stands on row 1 of column 0, where the new matrix has 30.
    EXPECT_EQ(f.Current(), 30);
    EXPECT_EQ(Walk(f), (std::vector<int>{10, 30, 20, 40}));
}

// With failbit in the exception mask, a read fails by throwing. Thrown while
// the counts are read, it leaves the enumerator as it was; thrown among the
// elements, it leaves the new shape with the elements read so far. Either
// way the shape is the matrix's.
struct ThrowingReadCase : NamedCase<ThrowingReadCase> {
    const char* input;
    std::string written;
};

using ReadExceptionTest = testing::TestWithParam<ThrowingReadCase>;

TEST_P(ReadExceptionTest, LeavesAShapeThatIsTheMatrixs)
{
    const ThrowingReadCase& c = GetParam();
    std::istringstream in(c.input);
    // Set while the stream is still good: exceptions() throws at once if a bit in the mask is
    // already set.
    in.exceptions(std::ios_base::failbit);
    matrixoszlopfelsor f(matrix{{1, 2}, {3, 4}});
    EXPECT_THROW(in >> f, std::ios_base::failure);
    EXPECT_EQ(Written(f), c.written);
    EXPECT_EQ(Inconsistency(f), "");
}

// A good row count alone changes nothing: "20" and "3 x" leave the matrix 2 by 2, as the shape is
// taken over only after both counts. In "3 1 7 x" the element that fails is stored as 0, so the
// old 3 in row 1 is gone.
const ThrowingReadCase kThrowingReadCases[] = {
    {"InputEndsBeforeTheColumnCount", "20", "2,2\n1,2\n3,4\n"},
    {"RowCountBeyondInt", "99999999999 1", "2,2\n1,2\n3,4\n"},
    {"NegativeRowCount", "-3 2", "2,2\n1,2\n3,4\n"},
    {"RowCountOverTheLimit", "4194305 0", "2,2\n1,2\n3,4\n"},
    {"ColumnCountNotANumber", "3 x", "2,2\n1,2\n3,4\n"},
    {"TooManyElements", "4096 4097", "2,2\n1,2\n3,4\n"},
    {"LetterAmongTheElements", "3 1 7 x", "3,1\n7\n0\n0\n"},
    {"InputEndsAmongTheElements", "1 3 7 8", "1,3\n7,8,0\n"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ReadExceptionTest, testing::ValuesIn(kThrowingReadCases),
                         testing::PrintToStringParamName());

TEST(ReadTest, AFailedStreamStoresNothing)
{
    // The int takes the failure on the x, so the enumerator meets a stream that has already
    // failed. This differs from a read that fails on its own row count, which leaves no rows.
    std::istringstream in("x 2 2 1 2 3 4");
    int before = 0;
    in >> before;
    matrixoszlopfelsor f(matrix{{1, 2}, {3, 4}});
    in >> f;
    EXPECT_EQ(Written(f), "2,2\n1,2\n3,4\n");
}

TEST(ReadTest, ReadsChain)
{
    std::istringstream two("1 1 5 1 2 6 7");
    matrixoszlopfelsor a;
    matrixoszlopfelsor b;
    // The first read has to stop right after its one element, 5, for the second to find its counts
    // 1 and 2.
    two >> a >> b;
    EXPECT_EQ(Written(a), "1,1\n5\n");
    EXPECT_EQ(Written(b), "1,2\n6,7\n");
}

// What waits in the tied stream (a prompt, say) must go out before the
// reading form takes its first character: the tied stream's buffer notes
// where the input stood at each flush.
TEST(ReadTest, FlushesTheTiedStreamBeforeItReads)
{
    class Noting : public std::streambuf
    {
    public:
        // Keeps a reference, so the input's buffer has to outlive this object; below, the input
        // stream is declared first and destroyed last.
        explicit Noting(std::streambuf& input) : input_(input) {}

        std::vector<long long> flushedAt;

    protected:
        // Flushing an ostream ends up here. Returning 0 reports success; -1 would turn the tied
        // stream bad.
        int sync() override
        {
            // Seeking by 0 from the current position moves nothing and returns where the input
            // stands.
            flushedAt.push_back(static_cast<long long>(
                input_.pubseekoff(0, std::ios_base::cur, std::ios_base::in)));
            return 0;
        }

    private:
        std::streambuf& input_;
    };

    std::istringstream in("1 1 5 1 2 6 7");
    Noting noting(*in.rdbuf());
    std::ostream tie(&noting);
    in.tie(&tie);
    matrixoszlopfelsor a;
    matrixoszlopfelsor b;
    in >> a;
    // An assertion rather than an expectation, because front() of an empty vector is undefined.
    ASSERT_FALSE(noting.flushedAt.empty());
    // Only the first flush counts, since later extractions within the same read may flush again at
    // later positions.
    EXPECT_EQ(noting.flushedAt.front(), 0);
    noting.flushedAt.clear();
    in >> b;
    ASSERT_FALSE(noting.flushedAt.empty());
    // The first read takes the five characters of "1 1 5" and stops before the space.
    EXPECT_EQ(noting.flushedAt.front(), 5); // where b begins
    EXPECT_EQ(Written(b), "1,2\n6,7\n");
}

struct NoRowsCase : NamedCase<NoRowsCase> {
    const char* input;
};

using NoRowsReadTest = testing::TestWithParam<NoRowsCase>;

TEST_P(NoRowsReadTest, IsWalkedAsEmpty)
{
    std::istringstream in(GetParam().input);
    matrixoszlopfelsor f;
    in >> f;
    EXPECT_TRUE(Walk(f).empty());
}

// Each input leaves no rows beside a positive column count: 3 as read in the first, the default 10
// in the other two.
const NoRowsCase kNoRowsCases[] = {
    {"NoRowsBesideColumns", "0 3"},
    {"RowCountNotANumber", "x"},
    {"NegativeRowCount", "-4 2"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, NoRowsReadTest, testing::ValuesIn(kNoRowsCases),
                         testing::PrintToStringParamName());

struct WriteCase : NamedCase<WriteCase> {
    matrix source;
    std::string written;
};

using WriteFormTest = testing::TestWithParam<WriteCase>;

TEST_P(WriteFormTest, WritesShapeThenRowsSeparatedByCommas)
{
    EXPECT_EQ(Written(matrixoszlopfelsor(GetParam().source)), GetParam().written);
}

// Commas stand between elements only, with none at the end of a row, and an empty row is a bare
// line break.
const WriteCase kWriteCases[] = {
    {"TwoByThree", {{1, 2, 3}, {4, 5, 6}}, "2,3\n1,2,3\n4,5,6\n"},
    {"OneColumn", {{1}, {-2}, {3}}, "3,1\n1\n-2\n3\n"},
    {"OneRow", {{-2147483647 - 1, 0, 2147483647}}, "1,3\n-2147483648,0,2147483647\n"},
    {"EmptyRows", {{}, {}}, "2,0\n\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Shapes, WriteFormTest, testing::ValuesIn(kWriteCases),
                         testing::PrintToStringParamName());

TEST(WriteTest, ChainsWithOtherInsertions)
{
    std::ostringstream chained;
    chained << matrixoszlopfelsor(matrix{{1}}) << matrixoszlopfelsor(0, 0) << "end";
    EXPECT_EQ(chained.str(), "1,1\n1\n0,0\nend");
}

TEST(WriteTest, FlushesEachLine)
{
    // Const, as writing must not need to move the cursor.
    const matrixoszlopfelsor f(matrix{{1, 2}, {3, 4}});
    RecordingSink whole;
    std::ostream out(&whole);
    out << f;
    EXPECT_TRUE(out.good());
    // Each entry is all the text taken up to that flush, so the list grows by one line at a time:
    // the header, then each row.
    EXPECT_EQ(whole.flushed, (std::vector<std::string>{"2,2\n", "2,2\n1,2\n", "2,2\n1,2\n3,4\n"}));
}

// Room for the first line and part of the second: the stream goes bad
// there, nothing more is written and nothing more flushed.
TEST(WriteTest, StopsAtAFailedWrite)
{
    const matrixoszlopfelsor f(matrix{{1, 2}, {3, 4}});
    // Six characters hold the 4 of "2,2\n" and the first 2 of "1,2\n", so the failure falls in the
    // middle of a row.
    RecordingSink cut(6);
    std::ostream cut_out(&cut);
    cut_out << f;
    EXPECT_TRUE(cut_out.bad());
    EXPECT_EQ(cut.taken, "2,2\n1,");
    EXPECT_EQ(cut.flushed, std::vector<std::string>{"2,2\n"});
}

TEST(WriteTest, WritesAsInsertionDoesAcrossLongLines)
{
    // Rows far longer than any buffer of the writer, of numbers of every
    // length, written as `<<` with a comma between them writes them.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> any(-2147483647 - 1, 2147483647);
    std::uniform_int_distribution<int> shift(0, 31);
    matrix source(3, std::vector<int>(30000));
    std::ostringstream expected;
    expected << "3,30000\n";
    for (std::vector<int>& row : source) {
        for (std::size_t g = 0; g < row.size(); ++g) {
            // Ints drawn evenly from the whole range nearly all have 9 or 10 digits. The shift by
            // 0 to 31 bits spreads the lengths, down to 0 or -1 at 31.
            row[g] = any(random) >> shift(random);
            expected << (g == 0 ? "" : ",") << row[g];
        }
        expected << '\n';
    }
    EXPECT_EQ(Written(matrixoszlopfelsor(source)), expected.str());
}

} // namespace
