#include "run_program.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const std::string kPrompts = "kerem a(z) 0. sor,0. elemet:\n"
                             "kerem a(z) 0. sor,1. elemet:\n"
                             "kerem a(z) 1. sor,0. elemet:\n"
                             "kerem a(z) 1. sor,1. elemet:\n";

// A walk line of n zeros, each followed by a comma.
std::string ZeroWalk(int n)
{
    std::string line;
    line.reserve(2 * static_cast<std::size_t>(n) + 1);
    for (int h = 0; h < n; ++h) {
        line += "0,";
    }
    return line + "\n";
}

// The writing form of a matrix of zeros.
std::string ZeroForm(int rows, int columns)
{
    std::string row;
    for (int g = 0; rows > 0 && g < columns; ++g) {
        row += g == 0 ? "0" : ",0";
    }
    std::string text = std::to_string(rows) + "," + std::to_string(columns) + "\n";
    text.reserve(text.size() + (row.size() + 1) * static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        text += row + "\n";
    }
    return text;
}

// What the third demonstration writes when z is left 10 by 10 zeros.
const std::string kDefaultZ = ZeroWalk(100) + ZeroForm(10, 10) + "\n";

struct ProgramCase {
    const char* name;
    std::string input;
    std::string output;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramTest : public testing::TestWithParam<ProgramCase>
{
};

TEST_P(ProgramTest, WritesExactlyTheExpectedOutputAndExitsZero)
{
    const ProgramCase& c = GetParam();
    const RunResult run = RunProgram(c.input);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

const ProgramCase kCases[] = {
    {"Example", "5 6 7 8\n2 3\n1 2 3 4 5 6\n",
     kPrompts + "5,7,6,8,\n0,2,1,3,\n1,4,2,5,3,6,\n2,3\n1,2,3\n4,5,6\n\n"},
    {"AnswersSeveralToALine", "5 6\n7 8 1 1\n9", kPrompts + "5,7,6,8,\n0,2,1,3,\n9,\n1,1\n9\n\n"},
    {"NegativeAndExtremeNumbers", "-1 -2147483648 2147483647 +4\n1 2 -5 -0",
     kPrompts + "-1,2147483647,-2147483648,4,\n0,2,1,3,\n-5,0,\n1,2\n-5,0\n\n"},
    {"LetterAtTheFirstPrompt", "x 1 2 3 2 2 1 2 3 4",
     kPrompts + "0,0,0,0,\n0,2,1,3,\n" + kDefaultZ},
    {"AnswerTooLarge", "99999999999 1 2 3 1 1 5",
     kPrompts + "2147483647,0,0,0,\n0,2,1,3,\n" + kDefaultZ},
    {"NoInputAtAll", "", kPrompts + "0,0,0,0,\n0,2,1,3,\n" + kDefaultZ},
    {"InputEndsInTheAnswers", "1 2", kPrompts + "1,0,2,0,\n0,2,1,3,\n" + kDefaultZ},
    {"InputEndsAfterTheAnswers", "1 2 3 4\n", kPrompts + "1,3,2,4,\n0,2,1,3,\n" + kDefaultZ},
    {"InputEndsAfterTheRowCount", "1 2 3 4\n3\n",
     kPrompts + "1,3,2,4,\n0,2,1,3,\n" + ZeroWalk(30) + ZeroForm(3, 10) + "\n"},
    {"InputEndsInTheElements", "1 2 3 4\n2 2 7 8 9",
     kPrompts + "1,3,2,4,\n0,2,1,3,\n7,9,8,0,\n2,2\n7,8\n9,0\n\n"},
    {"RowsOfNoElements", "1 2 3 4\n3 0\n", kPrompts + "1,3,2,4,\n0,2,1,3,\n\n3,0\n\n\n\n\n"},
    {"NoRowsBesideColumns", "1 2 3 4\n0 3\n", kPrompts + "1,3,2,4,\n0,2,1,3,\n\n0,3\n\n"},
    {"RowCountNotANumber", "1 2 3 4\nx 3\n", kPrompts + "1,3,2,4,\n0,2,1,3,\n\n0,10\n\n"},
    {"WritingFormAsInput", "1 2 3 4\n2,3\n1,2,3\n4,5,6\n",
     kPrompts + "1,3,2,4,\n0,2,1,3,\n\n2,0\n\n\n\n"},
    {"NegativeRowCount", "1 2 3 4\n-1 5\n1 2 3 4 5\n", kPrompts + "1,3,2,4,\n0,2,1,3,\n\n0,10\n\n"},
    {"NegativeColumnCount", "1 2 3 4\n2 -3\n1 2\n", kPrompts + "1,3,2,4,\n0,2,1,3,\n\n2,0\n\n\n\n"},
    {"WiderThanTheDefault", "0 0 0 0\n1 12 1 2 3 4 5 6 7 8 9 10 11 12\n",
     kPrompts +
         "0,0,0,0,\n0,2,1,3,\n1,2,3,4,5,6,7,8,9,10,11,12,\n1,12\n1,2,3,4,5,6,7,8,9,10,11,12\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Runs, ProgramTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ProgramCase>& param) {
                             return std::string(param.param.name);
                         });

// Hostile shapes for z. The input holds no elements, so z is left all zeros
// in whatever shape the reading form settles on.
struct LimitCase {
    const char* name;
    std::string counts;
    int rows;
    int columns;
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class LimitTest : public testing::TestWithParam<LimitCase>
{
};

// The address space the program may use. Sanitizers reserve far more address
// space than they use, so the cap applies only to plain builds.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kMemoryLimit = 0;
#else
constexpr std::size_t kMemoryLimit = std::size_t{1} << 30;
#endif

TEST_P(LimitTest, SettlesOnAShapeWithinTheLimitsInUnderOneGibibyte)
{
    const LimitCase& c = GetParam();
    const RunResult run = RunProgram("1 2 3 4\n" + c.counts + "\n", kMemoryLimit);
    const std::string z =
        ZeroWalk(c.rows > 0 ? c.rows * c.columns : 0) + ZeroForm(c.rows, c.columns) + "\n";
    EXPECT_TRUE(run.output == kPrompts + "1,3,2,4,\n0,2,1,3,\n" + z)
        << "the output differs; its first 200 bytes:\n"
        << run.output.substr(0, 200);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

const LimitCase kLimitCases[] = {
    {"RowLimit", "4194304 0", 4194304, 0},
    {"RowLimitWithOneColumn", "4194304 1", 4194304, 1},
    {"OneRowPastTheRowLimit", "4194305 0", 0, 10},
    {"LargestInt", "2147483647 1", 0, 10},
    {"RowCountOverflows", "99999999999 1", 0, 10},
    {"RowCountOverflowsNegative", "-99999999999 1", 0, 10},
    {"NegativeRowCount", "-5 3", 0, 10},
    {"ElementLimit", "4096 4096", 4096, 4096},
    {"OneColumnPastTheElementLimit", "4096 4097", 4096, 0},
    {"OneWideRowPastTheElementLimit", "1 16777217", 1, 0},
    {"SquareFarPastTheElementLimit", "65536 65536", 65536, 0},
    {"KeptColumnsPastTheElementLimit", "2000000", 2000000, 0},
    {"ColumnCountOverflows", "2 99999999999", 2, 0},
    {"NegativeColumnCount", "2 -1", 2, 0},
    {"NoRowsBesideTheLargestInt", "0 2147483647", 0, 2147483647},
};

INSTANTIATE_TEST_SUITE_P(Hostile, LimitTest, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& param) {
                             return std::string(param.param.name);
                         });

// Failures of the standard streams themselves: the run still goes to its
// end, then names the failed stream and the system's reason on standard
// error and exits with status 1.
const std::string kExample = "5 6 7 8\n2 3\n1 2 3 4 5 6\n";
const std::string kReadError =
    "matrixoszlopfelsor: standard input: read error: Resource temporarily unavailable\n";

// Standard input fails after the first `at` bytes, at every separator of the
// example: everything before the failure is taken as it would be if the
// input ended there, and the failure is reported.
TEST(IoFailureTest, AReadErrorAtASeparatorIsReportedAfterARunOnWhatCameBefore)
{
    for (std::size_t at = 0; at < kExample.size(); ++at) {
        if (at > 0 && kExample[at - 1] != ' ' && kExample[at - 1] != '\n') {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "fails after " << at << " bytes");
        const std::string before = kExample.substr(0, at);
        Launch stalled;
        stalled.input = before;
        stalled.from = Source::stalled;
        const RunResult run = RunWith(stalled);
        EXPECT_EQ(run.output, RunProgram(before).output);
        EXPECT_EQ(run.errors, kReadError);
        EXPECT_EQ(run.status, 1);
    }
}

// Inside a number the failure may cost that number, but it is reported all
// the same; and input that is all there before the reads stall is no error.
TEST(IoFailureTest, AReadErrorInsideANumberIsReportedAndAStallAfterTheInputIsNot)
{
    for (const std::size_t at : {1U, 13U, 22U}) {
        SCOPED_TRACE(testing::Message() << "fails after " << at << " bytes");
        Launch stalled;
        stalled.input = kExample.substr(0, at);
        stalled.from = Source::stalled;
        const RunResult run = RunWith(stalled);
        EXPECT_EQ(run.output.substr(0, kPrompts.size()), kPrompts);
        EXPECT_EQ(run.errors, kReadError);
        EXPECT_EQ(run.status, 1);
    }

    Launch whole;
    whole.input = kExample;
    whole.from = Source::stalled;
    const RunResult run = RunWith(whole);
    EXPECT_EQ(run.output, RunProgram(kExample).output);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

// Input that cannot be read at all, or output that cannot be written: the
// run goes on to its end, and reports the stream that failed.
TEST(IoFailureTest, AnUnreadableInputOrAnUnwritableOutputIsReported)
{
    const std::string nothingRead = kPrompts + "0,0,0,0,\n0,2,1,3,\n" + kDefaultZ;
    struct Case {
        const char* name;
        Source from;
        Sink to;
        const char* errors;
    };
    const Case cases[] = {
        {"input a directory", Source::directory, Sink::pipe,
         "matrixoszlopfelsor: standard input: read error: Is a directory\n"},
        {"input closed", Source::closed, Sink::pipe,
         "matrixoszlopfelsor: standard input: read error: Bad file descriptor\n"},
        {"output to the full device", Source::file, Sink::full,
         "matrixoszlopfelsor: standard output: write error: No space left on device\n"},
        {"output closed", Source::file, Sink::closed,
         "matrixoszlopfelsor: standard output: write error: Bad file descriptor\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch;
        launch.input = kExample;
        launch.from = c.from;
        launch.to = c.to;
        const RunResult run = RunWith(launch);
        if (c.to == Sink::pipe) {
            EXPECT_EQ(run.output, nothingRead);
        }
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.status, 1);
    }
}

// Each prompt has to reach the pipe before the program waits for its answer:
// the test reads every prompt first and only then types the answer.
TEST(InteractiveTest, EachPromptArrivesBeforeItsAnswerIsTyped)
{
    constexpr int kTimeoutMs = 10000;
    Session program;
    const char* answers[] = {"5\n", "6\n", "7\n", "8\n"};
    const char* prompts[] = {"kerem a(z) 0. sor,0. elemet:\n", "kerem a(z) 0. sor,1. elemet:\n",
                             "kerem a(z) 1. sor,0. elemet:\n", "kerem a(z) 1. sor,1. elemet:\n"};
    for (int h = 0; h < 4; ++h) {
        ASSERT_EQ(program.ReadLine(kTimeoutMs), prompts[h]) << "prompt " << h << " was not flushed";
        program.Write(answers[h]);
    }
    EXPECT_EQ(program.ReadLine(kTimeoutMs), "5,7,6,8,\n");
    EXPECT_EQ(program.ReadLine(kTimeoutMs), "0,2,1,3,\n");

    program.Write("1 2 ");
    program.Write("3 4\n");
    program.CloseInput();
    EXPECT_EQ(program.ReadRest(), "3,4,\n1,2\n3,4\n\n");
    EXPECT_EQ(program.Wait(), 0);
}

} // namespace
