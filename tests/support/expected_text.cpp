#include "expected_text.h"

#include <cstddef>

namespace {

// What Bejar writes after each element of a walk line.
constexpr char kWalkSeparator = ',';

// The lines that one demonstration writes, from what the run's input left
// in the matrices; none where the run ends in it.
using Demonstration = std::optional<std::string> (*)(const RunMatrices& run);

// The demonstrations of Bemutatok (main.cpp), in its order, each with the
// lines it writes: a run's output is theirs in turn (RunOutput).
const Demonstration kDemonstrations[] = {
    // A 2 by 2 matrix typed in: a prompt for each element, then its walk.
    [](const RunMatrices& run) -> std::optional<std::string> {
        const std::array<int, 4>& t = run.typedIn;
        return Prompts(2, 2) + WalkLine({t[0], t[2], t[1], t[3]});
    },
    // The same matrix generated, 0 1 / 2 3: its walk.
    [](const RunMatrices&) -> std::optional<std::string> {
        return WalkLine({0, 2, 1, 3});
    },
    // A matrix read whole: its walk, its writing form and an empty line.
    [](const RunMatrices& run) -> std::optional<std::string> {
        if (!run.readWhole) {
            return std::nullopt;
        }
        return run.readWhole->walk + run.readWhole->form + "\n";
    },
};

} // namespace

std::string Prompt(int k, int g)
{
    return "kerem a(z) " + std::to_string(k) + ". sor," + std::to_string(g) + ". elemet:\n";
}

std::string Prompts(int rows, int columns)
{
    std::string prompts;
    for (int k = 0; k < rows; ++k) {
        for (int g = 0; g < columns; ++g) {
            prompts += Prompt(k, g);
        }
    }
    return prompts;
}

std::string ZeroForm(int rows, int columns)
{
    // With no rows, no row is made: the column count may be the largest int.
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

std::string WalkLine(std::initializer_list<int> elements)
{
    std::string line;
    for (const int element : elements) {
        line += std::to_string(element) + kWalkSeparator;
    }
    return line + "\n";
}

std::string ZeroWalk(int n)
{
    std::string line;
    line.reserve(2 * static_cast<std::size_t>(n) + 1);
    for (int h = 0; h < n; ++h) {
        line += '0';
        line += kWalkSeparator;
    }
    return line + "\n";
}

std::string RunOutput(const RunMatrices& run)
{
    std::string output;
    for (const Demonstration demonstration : kDemonstrations) {
        const std::optional<std::string> lines = demonstration(run);
        if (!lines) {
            break;
        }
        output += *lines;
    }
    return output;
}
