#include "expected_text.h"
#include "named_case.h"
#include "run_program.h"
#include "same_text.h"
#include "sanitizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// Whether the program runs under qemu-user (a cross build), which shares
// the program's process. qemu takes a cap on the address space that the
// process sets for itself, since on this machine it would hold the
// emulator too, and applies none: the program runs uncapped.
#if defined(MATRIX_EMULATED)
constexpr bool kEmulated = true;
#else
constexpr bool kEmulated = false;
#endif
const char* const kUnderEmulator =
    "qemu-user applies no cap on the address space, which would hold the emulator too";

// The first demonstration's prompts, one for each element of its 2 by 2
// matrix, with which the output begins.
const std::string kPrompts = Prompts(2, 2);

// The whole-run cases, one pair of files each in tests/cases: NAME.in is
// the whole standard input of a run, NAME.out its whole standard output;
// NAME.args, where there is one, holds the run's arguments, one a line. On
// other systems tests/run_case.cmake runs the same files.
struct ProgramCase : NamedCase<ProgramCase, std::string> {
    std::string input;
    std::string output;
    std::vector<std::string> arguments;
    bool complete; // both files were read
};

bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = bytes.str();
    return file.is_open();
}

// A case's expected output, where @PROJECT_VERSION@ stands for the
// project's version (the Version case), which the build gives.
bool ReadOutput(const std::filesystem::path& path, std::string& text)
{
    const bool read = ReadFile(path, text);
    const std::string mark = "@PROJECT_VERSION@";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), MATRIX_VERSION);
    }
    return read;
}

std::vector<ProgramCase> Cases()
{
    std::vector<ProgramCase> cases;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(MATRIX_CASES, error)) {
        std::filesystem::path path = entry.path();
        if (path.extension() != ".in") {
            continue;
        }
        ProgramCase c{path.stem().string(), "", "", {}, false};
        c.complete =
            ReadFile(path, c.input) && ReadOutput(path.replace_extension(".out"), c.output);
        std::string arguments;
        if (ReadFile(path.replace_extension(".args"), arguments)) {
            std::istringstream lines(arguments);
            for (std::string line; std::getline(lines, line);) {
                c.arguments.push_back(line);
            }
        }
        cases.push_back(std::move(c));
    }
    std::sort(cases.begin(), cases.end(),
              [](const ProgramCase& x, const ProgramCase& y) { return x.name < y.name; });
    return cases;
}

using ProgramTest = testing::TestWithParam<ProgramCase>;

TEST_P(ProgramTest, WritesExactlyTheExpectedOutputAndExitsZero)
{
    const ProgramCase& c = GetParam();
    ASSERT_TRUE(c.complete) << "cannot read " << c.name << ".in and .out in " << MATRIX_CASES;
    Launch launch;
    launch.arguments = c.arguments;
    launch.input = c.input;
    const RunResult run = RunWith(launch);
    EXPECT_PRED_FORMAT2(SameText, run.output, c.output);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramTest, testing::ValuesIn(Cases()),
                         testing::PrintToStringParamName());

// A wrong path to the cases would leave the table above with nothing to
// run, and a case missing from the build's list would run here only, not on
// Windows.
TEST(ProgramCasesTest, AreTheOnesTheBuildListsForEveryRunner)
{
    std::string found;
    std::set<std::string> inDirectory;
    for (const ProgramCase& c : Cases()) {
        found += (found.empty() ? "" : ",") + c.name;
        inDirectory.insert(c.name);
    }
    std::set<std::string> listed;
    std::istringstream names(MATRIX_CASE_NAMES);
    for (std::string name; std::getline(names, name, ',');) {
        listed.insert(name);
    }
    std::string missing;
    std::string extra;
    for (const std::string& name : inDirectory) {
        missing += listed.count(name) == 0 ? " " + name : "";
    }
    for (const std::string& name : listed) {
        extra += inDirectory.count(name) == 0 ? " " + name : "";
    }
    EXPECT_EQ(found, MATRIX_CASE_NAMES)
        << "the cases in " << MATRIX_CASES << " (found) are not the ones the list matrix_cases "
        << "in tests/CMakeLists.txt names: edit that list to name each case, in the order of "
        << "their names (not listed:" << (missing.empty() ? " none" : missing)
        << "; listed but not there:" << (extra.empty() ? " none" : extra) << ")";
}

// Hostile shapes for z. The input holds no elements, so z is left all zeros
// in whatever shape the reading form settles on.
struct LimitCase : NamedCase<LimitCase> {
    std::string counts;
    int rows;
    int columns;
};

using LimitTest = testing::TestWithParam<LimitCase>;

// The address space the program may use. The sanitizers' shadow memory
// reserves far more address space than it uses, so under them the cap is
// left out; under qemu-user, which applies none, it is left out too, and
// only the shapes and the output are checked.
constexpr std::size_t kMemoryLimit = kShadowMemory || kEmulated ? 0 : std::size_t{1} << 30;

TEST_P(LimitTest, SettlesOnAShapeWithinTheLimitsInUnderOneGibibyte)
{
    const LimitCase& c = GetParam();
    const RunResult run = RunProgram("1 2 3 4\n" + c.counts + "\n", kMemoryLimit);
    const std::string expected =
        RunOutput({{1, 2, 3, 4},
                   WrittenMatrix{ZeroWalk(c.rows > 0 ? c.rows * c.columns : 0),
                                 ZeroForm(c.rows, c.columns)}});
    EXPECT_PRED_FORMAT2(SameText, run.output, expected);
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
                         testing::PrintToStringParamName());

// Failures of the standard streams themselves: the run still goes to its
// end, then names the failed stream and the system's reason on standard
// error and exits with status 1.
const std::string kExample = "5 6 7 8\n2 3\n1 2 3 4 5 6\n";
const std::string kReadError =
    "matrixoszlopfelsor: standard input: read error: Resource temporarily unavailable\n";

// Standard input fails after the first `at` bytes, at every separator of the
// example: everything before the failure is taken as it would be if the
// input ended there, and the failure is reported.
TEST(IoFailureTest, AReadErrorAtASeparatorEndsTheInputAndIsReported)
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
        EXPECT_PRED_FORMAT2(SameText, run.output, RunProgram(before).output);
        EXPECT_EQ(run.errors, kReadError);
        EXPECT_EQ(run.status, 1);
    }
}

// Inside a number the failure may cost that number, but it is reported all
// the same.
TEST(IoFailureTest, AReadErrorInsideANumberIsReported)
{
    for (const std::size_t at : {1U, 13U, 22U}) {
        SCOPED_TRACE(testing::Message() << "fails after " << at << " bytes");
        Launch stalled;
        stalled.input = kExample.substr(0, at);
        stalled.from = Source::stalled;
        const RunResult run = RunWith(stalled);
        EXPECT_PRED_FORMAT2(SameText, run.output.substr(0, kPrompts.size()), kPrompts);
        EXPECT_EQ(run.errors, kReadError);
        EXPECT_EQ(run.status, 1);
    }
}

// Input that is all there before the reads stall is no error.
TEST(IoFailureTest, AStallAfterTheWholeInputIsNoError)
{
    Launch whole;
    whole.input = kExample;
    whole.from = Source::stalled;
    const RunResult run = RunWith(whole);
    EXPECT_PRED_FORMAT2(SameText, run.output, RunProgram(kExample).output);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

// Input that cannot be read at all, or output that cannot be written: the
// run goes on to its end, and reports the stream that failed, each with the
// reason its own failing call gave, when both fail.
struct StreamFailureCase : NamedCase<StreamFailureCase> {
    Source from;
    Sink to;
    const char* errors;
};

using StreamFailureTest = testing::TestWithParam<StreamFailureCase>;

TEST_P(StreamFailureTest, IsReportedWithItsOwnReason)
{
    const StreamFailureCase& c = GetParam();
    Launch launch;
    launch.input = kExample;
    launch.from = c.from;
    launch.to = c.to;
    const RunResult run = RunWith(launch);
    if (c.to == Sink::pipe) {
        // Nothing is read: the first matrix stays zeros, and z 10 by 10 zeros.
        const std::string expected =
            RunOutput({{0, 0, 0, 0}, WrittenMatrix{ZeroWalk(100), ZeroForm(10, 10)}});
        EXPECT_PRED_FORMAT2(SameText, run.output, expected);
    }
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.status, 1);
}

const StreamFailureCase kStreamFailureCases[] = {
    {"InputADirectory", Source::directory, Sink::pipe,
     "matrixoszlopfelsor: standard input: read error: Is a directory\n"},
    {"InputClosed", Source::closed, Sink::pipe,
     "matrixoszlopfelsor: standard input: read error: Bad file descriptor\n"},
    {"OutputToTheFullDevice", Source::file, Sink::full,
     "matrixoszlopfelsor: standard output: write error: No space left on device\n"},
    {"OutputClosed", Source::file, Sink::closed,
     "matrixoszlopfelsor: standard output: write error: Bad file descriptor\n"},
    {"InputADirectoryOutputToTheFullDevice", Source::directory, Sink::full,
     "matrixoszlopfelsor: standard input: read error: Is a directory\n"
     "matrixoszlopfelsor: standard output: write error: No space left on device\n"},
    {"InputADirectoryOutputClosed", Source::directory, Sink::closed,
     "matrixoszlopfelsor: standard input: read error: Is a directory\n"
     "matrixoszlopfelsor: standard output: write error: Bad file descriptor\n"},
    {"InputClosedOutputToTheFullDevice", Source::closed, Sink::full,
     "matrixoszlopfelsor: standard input: read error: Bad file descriptor\n"
     "matrixoszlopfelsor: standard output: write error: No space left on device\n"},
    {"InputAndOutputClosed", Source::closed, Sink::closed,
     "matrixoszlopfelsor: standard input: read error: Bad file descriptor\n"
     "matrixoszlopfelsor: standard output: write error: Bad file descriptor\n"},
};

INSTANTIATE_TEST_SUITE_P(Streams, StreamFailureTest, testing::ValuesIn(kStreamFailureCases),
                         testing::PrintToStringParamName());

// The input fails first, and the output later, once the file it goes to has
// filled: each stream is named with the reason its own failing call gave,
// though the output's failure comes last. The watcher has to look at both
// streams on each turn from reading to writing for the input to keep its
// reason.
struct InputFirstCase : NamedCase<InputFirstCase> {
    Source from;
    std::string input;
    std::size_t fileSizeLimit; // where the output fails
    const char* inputError;
};

using InputFailsFirstTest = testing::TestWithParam<InputFirstCase>;

TEST_P(InputFailsFirstTest, TheInputKeepsItsOwnReason)
{
    const InputFirstCase& c = GetParam();
    Launch launch;
    launch.input = c.input;
    launch.from = c.from;
    launch.to = Sink::file;
    launch.fileSizeLimit = c.fileSizeLimit;
    const RunResult run = RunWith(launch);
    EXPECT_PRED_FORMAT2(SameText, run.output,
                        RunProgram(c.input).output.substr(0, c.fileSizeLimit));
    EXPECT_EQ(run.errors, std::string("matrixoszlopfelsor: standard input: read error: ") +
                              c.inputError +
                              "\nmatrixoszlopfelsor: standard output: write error: File too "
                              "large\n");
    EXPECT_EQ(run.status, 1);
}

// Each row names the input's failure, then where the output fills.
const InputFirstCase kInputFirstCases[] = {
    {"DirectoryThenFullInTheSecondPrompt", Source::directory, "", 40, "Is a directory"},
    {"ClosedThenFullInTheSecondPrompt", Source::closed, "", 40, "Bad file descriptor"},
    {"StalledAtOnceThenFullInTheSecondPrompt", Source::stalled, "", 40,
     "Resource temporarily unavailable"},
    {"StalledAfterTheAnswersThenFullInTheThirdWalkLine", Source::stalled, "5 6 7 8\n", 140,
     "Resource temporarily unavailable"},
    {"StalledAfterTheAnswersThenFullInTheWritingForm", Source::stalled, "5 6 7 8\n", 340,
     "Resource temporarily unavailable"},
};

INSTANTIATE_TEST_SUITE_P(Streams, InputFailsFirstTest, testing::ValuesIn(kInputFirstCases),
                         testing::PrintToStringParamName());

// A shape within the limits that the memory at hand cannot hold: the lines
// written before it stand whole, and the run ends with one line that says
// so, and exit status 1.
struct OutOfMemoryCase : NamedCase<OutOfMemoryCase> {
    const char* counts;
    std::size_t memoryLimit;
};

using ShapeOutOfMemoryTest = testing::TestWithParam<OutOfMemoryCase>;

TEST_P(ShapeOutOfMemoryTest, EndsTheRunWithOneLineAfterTheLinesBefore)
{
    if (kShadowMemory) {
        GTEST_SKIP() << "the sanitizer needs more address space than any cap here leaves";
    }
    if (kEmulated) {
        GTEST_SKIP() << kUnderEmulator;
    }
    const OutOfMemoryCase& c = GetParam();
    const RunResult run = RunProgram(std::string("1 2 3 4\n") + c.counts + "\n", c.memoryLimit);
    EXPECT_PRED_FORMAT2(SameText, run.output, RunOutput({{1, 2, 3, 4}, std::nullopt}));
    EXPECT_EQ(run.errors, "matrixoszlopfelsor: out of memory\n");
    EXPECT_EQ(run.status, 1);
}

const OutOfMemoryCase kOutOfMemoryCases[] = {
    {"FourMillionShortRows", "4194304 4", std::size_t{128} << 20},
    {"AFewThousandLongRows", "4096 4096", std::size_t{64} << 20},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeOutOfMemoryTest, testing::ValuesIn(kOutOfMemoryCases),
                         testing::PrintToStringParamName());

// Whether a run under a cap on the address space ended before the program's
// own code could do anything about it: the program could not be loaded
// (status 127, from the loader or from exec), or the runtime could not
// allocate even the exception that says memory ran out, and called
// std::terminate with no exception: an abort with nothing written that names
// no thrown exception.
bool EndedOutOfTheProgramsReach(const RunResult& run)
{
    if (!run.output.empty()) {
        return false;
    }
    if (run.status == 127) {
        return true;
    }
    return run.status == 128 + SIGABRT && run.errors.find("bad_alloc") == std::string::npos &&
           run.errors.find("throwing") == std::string::npos &&
           run.errors.find("uncaught") == std::string::npos;
}

// Caps on the address space from just above the lowest at which README's
// example completes, down a page a step through the start-up (the standard
// streams take their buffers there, and the watcher is set up): no run
// aborts. Each completes, or writes a prefix of the whole output and ends
// with the out-of-memory line and exit status 1. The sweep stops at the
// first cap out of the program's reach: below it the program cannot be
// loaded, or the runtime cannot allocate the exception for running out of
// memory and ends the process before any handler of the program's runs.
TEST(OutOfMemoryTest, NoCapOnTheAddressSpaceAbortsTheRun)
{
    if (kShadowMemory) {
        GTEST_SKIP() << "the sanitizer needs more address space than any cap here leaves";
    }
    if (kEmulated) {
        GTEST_SKIP() << kUnderEmulator;
    }
    constexpr std::size_t kPage = 4096;
    const std::string full = RunProgram(kExample).output;
    const auto completes = [&full](std::size_t cap) {
        const RunResult run = RunProgram(kExample, cap);
        return run.output == full && run.errors.empty() && run.status == 0;
    };

    // The lowest cap at which the run completes, to a page, by halving.
    std::size_t low = kPage;
    std::size_t high = std::size_t{1} << 30;
    ASSERT_TRUE(completes(high));
    while (high - low > kPage) {
        const std::size_t middle = (low + high) / 2 / kPage * kPage;
        (completes(middle) ? high : low) = middle;
    }

    int outOfMemory = 0;
    for (std::size_t cap = high + 64 * kPage; cap >= kPage; cap -= kPage) {
        const RunResult run = RunProgram(kExample, cap);
        if (run.output == full && run.errors.empty() && run.status == 0) {
            continue;
        }
        if (EndedOutOfTheProgramsReach(run)) {
            break;
        }
        SCOPED_TRACE(testing::Message() << "a cap of " << cap / 1024 << " KiB");
        ASSERT_EQ(run.errors, "matrixoszlopfelsor: out of memory\n");
        ASSERT_EQ(run.status, 1);
        ASSERT_PRED_FORMAT2(SameText, run.output, full.substr(0, run.output.size()))
            << "the output is not a prefix of the whole output";
        ++outOfMemory;
    }
    EXPECT_GT(outOfMemory, 0) << "no cap below " << high / 1024
                              << " KiB ran out of memory within the program's reach";
}

// Each prompt has to reach the pipe before the program waits for its answer:
// the test reads every prompt first and only then types the answer. So do
// the two walk lines before the program waits for the matrix read whole.
TEST(InteractiveTest, EachPromptArrivesBeforeItsAnswerIsTyped)
{
    constexpr int kTimeoutMs = 10000;
    Session program;
    std::string output;
    const char* answers[] = {"5\n", "6\n", "7\n", "8\n"};
    for (int h = 0; h < 4; ++h) {
        const std::string line = program.ReadLine(kTimeoutMs);
        ASSERT_EQ(line, Prompt(h / 2, h % 2)) << "prompt " << h << " was not flushed";
        output += line;
        program.Write(answers[h]);
    }
    for (int n = 1; n <= 2; ++n) {
        const std::string line = program.ReadLine(kTimeoutMs);
        ASSERT_NE(line, "") << "walk line " << n << " was not flushed";
        output += line;
    }

    program.Write("1 2 ");
    program.Write("3 4\n");
    program.CloseInput();
    output += program.ReadRest();
    // z is the 1 by 2 matrix 3 4.
    const std::string expected =
        RunOutput({{5, 6, 7, 8}, WrittenMatrix{WalkLine({3, 4}), "1,2\n3,4\n"}});
    EXPECT_PRED_FORMAT2(SameText, output, expected);
    EXPECT_EQ(program.Wait(), 0);
}

// --help and --version, whose outputs are the whole-run cases Help and
// Version: the first of the two among the arguments decides, and standard
// input, a directory here, is not read (a read would be reported).
std::string CaseOutput(const std::string& name)
{
    std::string text;
    ReadOutput(std::filesystem::path(MATRIX_CASES) / (name + ".out"), text);
    return text;
}

struct OptionCase : NamedCase<OptionCase> {
    std::vector<std::string> arguments;
    const char* decides; // the whole-run case whose output the run writes
};

using OptionTest = testing::TestWithParam<OptionCase>;

TEST_P(OptionTest, TheFirstOfHelpAndVersionDecidesAndNothingIsRead)
{
    const OptionCase& c = GetParam();
    const std::string output = CaseOutput(c.decides);
    ASSERT_FALSE(output.empty()) << "no output for the case " << c.decides;
    Launch launch;
    launch.arguments = c.arguments;
    launch.from = Source::directory;
    const RunResult run = RunWith(launch);
    EXPECT_PRED_FORMAT2(SameText, run.output, output);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

const OptionCase kOptionCases[] = {
    {"Help", {"--help"}, "Help"},
    {"Version", {"--version"}, "Version"},
    {"HelpThenVersion", {"--help", "--version"}, "Help"},
    {"VersionThenHelp", {"--version", "--help"}, "Version"},
    {"VersionAmongOthers", {"-h", "input.txt", "--version", "-", "--help"}, "Version"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, OptionTest, testing::ValuesIn(kOptionCases),
                         testing::PrintToStringParamName());

// Every other argument is passed over: the run is the same to the byte as
// one without arguments.
struct OtherArgumentsCase : NamedCase<OtherArgumentsCase> {
    std::vector<std::string> arguments;
};

using OtherArgumentsTest = testing::TestWithParam<OtherArgumentsCase>;

TEST_P(OtherArgumentsTest, ArePassedOver)
{
    const RunResult plain = RunProgram(kExample);
    Launch launch;
    launch.arguments = GetParam().arguments;
    launch.input = kExample;
    const RunResult run = RunWith(launch);
    EXPECT_PRED_FORMAT2(SameText, run.output, plain.output);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

const OtherArgumentsCase kOtherArgumentsCases[] = {
    {"ShortOption", {"-h"}},
    {"FileName", {"input.txt"}},
    {"EmptyArgument", {""}},
    {"NearMisses", {"--helps", "-help", "--Version", "--help=yes", "-", "--"}},
};

INSTANTIATE_TEST_SUITE_P(Arguments, OtherArgumentsTest, testing::ValuesIn(kOtherArgumentsCases),
                         testing::PrintToStringParamName());

// Output that cannot be written is reported as on any other run.
struct OptionWriteCase : NamedCase<OptionWriteCase> {
    const char* option;
    Sink to;
    const char* errors;
};

using OptionWriteErrorTest = testing::TestWithParam<OptionWriteCase>;

TEST_P(OptionWriteErrorTest, IsReportedWithItsReason)
{
    const OptionWriteCase& c = GetParam();
    Launch launch;
    launch.arguments = {c.option};
    launch.to = c.to;
    const RunResult run = RunWith(launch);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.status, 1);
}

const char* const kFull =
    "matrixoszlopfelsor: standard output: write error: No space left on device\n";
const char* const kClosed =
    "matrixoszlopfelsor: standard output: write error: Bad file descriptor\n";

const OptionWriteCase kOptionWriteCases[] = {
    {"HelpToTheFullDevice", "--help", Sink::full, kFull},
    {"HelpToAClosedOutput", "--help", Sink::closed, kClosed},
    {"VersionToTheFullDevice", "--version", Sink::full, kFull},
    {"VersionToAClosedOutput", "--version", Sink::closed, kClosed},
};

INSTANTIATE_TEST_SUITE_P(Arguments, OptionWriteErrorTest, testing::ValuesIn(kOptionWriteCases),
                         testing::PrintToStringParamName());

#if defined(MATRIX_FAIL_ALLOCATION_LIBRARY)
// Every allocation of a run failing in turn, the Nth alone and then the Nth
// with every later one, on --version, on README's example and on the example
// with a long first answer, until the run no longer gets as far as N
// (tests/fail_allocation.cpp, preloaded, fails them). Each run completes
// byte for byte, or writes a prefix of its whole output, then the
// out-of-memory line alone on standard error, and exits 1: so also when
// memory runs out as the standard streams take their buffers, before
// anything is written.
TEST(OutOfMemoryTest, EveryAllocationOfARunFailingInTurnEndsItWithTheLine)
{
    if (kAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer replaces operator new itself";
    }
    const std::filesystem::path mark =
        std::filesystem::temp_directory_path() / ("matrix-allocation-" + std::to_string(getpid()));
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
    };
    // A first answer of 48 digits is more than libc++'s `>>` reads without
    // allocating; the prompt's answer is read without.
    const Case cases[] = {
        {"--version", {"--version"}, ""},
        {"the example", {}, kExample},
        {"a first answer of 48 digits", {}, std::string(48, '9') + kExample.substr(1)},
    };
    int outOfMemory = 0;
    for (const Case& c : cases) {
        Launch launch;
        launch.arguments = c.arguments;
        launch.input = c.input;
        const RunResult whole = RunWith(launch);
        ASSERT_EQ(whole.status, 0) << c.name;
        for (const char* const later : {"", "+"}) {
            for (long long n = 1;; ++n) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", allocation " << n << later << " failing");
                launch.environment = {std::string("LD_PRELOAD=") + MATRIX_FAIL_ALLOCATION_LIBRARY,
                                      "MATRIX_FAIL_ALLOCATION=" + std::to_string(n) + later,
                                      "MATRIX_FAIL_MARK=" + mark.string()};
                const RunResult run = RunWith(launch);
                std::error_code error;
                const bool reached = std::filesystem::remove(mark, error);
                const bool completes =
                    run.output == whole.output && run.errors.empty() && run.status == 0;
                if (!reached) {
                    EXPECT_TRUE(completes) << run.errors;
                    break;
                }
                if (completes) {
                    continue;
                }
                ++outOfMemory;
                EXPECT_EQ(run.errors, "matrixoszlopfelsor: out of memory\n");
                EXPECT_EQ(run.status, 1);
                EXPECT_PRED_FORMAT2(SameText, run.output, whole.output.substr(0, run.output.size()))
                    << "the output is not a prefix of the whole output";
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
    // libc++ allocates nothing for --version; the example allocates with
    // either library.
    EXPECT_GT(outOfMemory, 0) << "no failing allocation ended a run";
}
#endif

} // namespace
