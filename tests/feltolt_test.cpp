/*
 * Checks Feltolt, which prompts on std::cout and reads from std::cin, without a real console. A
 * fixture swaps string stream buffers in behind both streams, so a test types its input first,
 * then calls Feltolt and compares the recorded prompts and the resulting elements. The
 * parameterized cases cover good, bad, short and missing input; the separate tests cover unread
 * input, the default shape and the cursor.
 */
#include "enumerator_check.h"
#include "expected_text.h"
#include "matrixoszlopfelsor.h"
#include "named_case.h"

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

namespace {

// Puts string streams behind std::cin and std::cout for the length of a test,
// then gives the real buffers back with a clean state.
class ConsoleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedIn_ = std::cin.rdbuf(input_.rdbuf());
        savedOut_ = std::cout.rdbuf(output_.rdbuf());
    }

    void TearDown() override
    {
        // The string buffers die with the fixture, so the global streams must let go of them here.
        std::cin.rdbuf(savedIn_);
        std::cout.rdbuf(savedOut_);
        std::cin.clear();
        std::cout.clear();
    }

    // Starts over with `text` as the console's input and nothing written.
    void Type(const std::string& text)
    {
        // std::cin keeps error flags of its own, apart from those of input_, so both are cleared.
        std::cin.clear();
        input_.clear();
        input_.str(text);
        output_.str("");
    }

    std::string Written() const
    {
        return output_.str();
    }

private:
    std::istringstream input_;
    std::ostringstream output_;
    std::streambuf* savedIn_ = nullptr;
    std::streambuf* savedOut_ = nullptr;
};

struct FillCase : NamedCase<FillCase> {
    matrix start;
    std::string input;
    std::string prompts;
    std::vector<int> walk; // what the filled enumerator holds, in column order
};

class FeltoltTest : public ConsoleTest, public testing::WithParamInterface<FillCase>
{
};

TEST_P(FeltoltTest, PromptsRowByRowAndReadsEachElement)
{
    const FillCase& c = GetParam();
    Type(c.input);
    matrixoszlopfelsor f(c.start);
    f.Feltolt();
    EXPECT_EQ(Written(), c.prompts);
    EXPECT_EQ(Walk(f), c.walk);
}

const std::string kAllFour = Prompt(0, 0) + Prompt(0, 1) + Prompt(1, 0) + Prompt(1, 1);

// Walks go down the columns, so answers 1 2 3 4 come out as 1, 3, 2, 4. Once an extraction fails,
// the later elements keep their start values though their prompts still appear: "1 x 3 4" over 5 6
// / 7 8 stores 0 for the x and leaves 7 and 8.
const FillCase kFillCases[] = {
    {"OneAnswerALine", {{0, 0}, {0, 0}}, "1\n2\n3\n4\n", kAllFour, {1, 3, 2, 4}},
    {"AllAnswersOnOneLine", {{0, 0}, {0, 0}}, "1 2 3 4", kAllFour, {1, 3, 2, 4}},
    {"LetterPartWayThrough", {{5, 6}, {7, 8}}, "1 x 3 4", kAllFour, {1, 7, 0, 8}},
    {"InputEndsPartWayThrough", {{5, 6}, {7, 8}}, "-1", kAllFour, {-1, 7, 6, 8}},
    {"AnswerTooLarge", {{5, 6}, {7, 8}}, "2147483648 1 1 1", kAllFour, {2147483647, 7, 6, 8}},
    {"OneRow", {{0, 0, 0}}, "7 8 9", Prompt(0, 0) + Prompt(0, 1) + Prompt(0, 2), {7, 8, 9}},
    {"NoColumns", {{}, {}}, "1 2", "", {}},
    {"NoRows", {}, "1 2", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Answers, FeltoltTest, testing::ValuesIn(kFillCases),
                         testing::PrintToStringParamName());

TEST_F(ConsoleTest, FeltoltReadsNothingWhenThereIsNothingToFill)
{
    Type("1 2 3");
    matrixoszlopfelsor f(0, 4);
    f.Feltolt();
    int next = 0;
    std::cin >> next;
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Written(), "");
}

TEST_F(ConsoleTest, FeltoltAsksADefaultEnumeratorOneHundredTimes)
{
    std::string input;
    std::string prompts;
    std::vector<int> walk(100);
    for (int k = 0; k < 10; ++k) {
        for (int g = 0; g < 10; ++g) {
            input += std::to_string(10 * k + g) + " ";
            prompts += Prompt(k, g);
            // Row k, column g is at 10 * g + k in column order: row 2, column 3 holds 23 at index
            // 32.
            walk.at(static_cast<std::size_t>(10 * g) + static_cast<std::size_t>(k)) = 10 * k + g;
        }
    }
    Type(input);
    matrixoszlopfelsor f;
    f.Feltolt();
    EXPECT_EQ(Written(), prompts);
    EXPECT_EQ(Walk(f), walk);
}

TEST_F(ConsoleTest, FeltoltKeepsTheShapeAndTheCursor)
{
    Type("1 2 3 4 5 6");
    matrixoszlopfelsor f(2, 3);
    f.First();
    f.Next();
    f.Feltolt();
    // One step from the first element is row 1, column 0, which now holds the fourth answer.
    EXPECT_EQ(f.Current(), 4);
    std::ostringstream form;
    form << f;
    EXPECT_EQ(form.str(), "2,3\n1,2,3\n4,5,6\n");
}

} // namespace
