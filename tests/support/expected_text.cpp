#include "expected_text.h"

#include <cstddef>

namespace {

// What Bejar writes after each element of a walk line.
constexpr char kWalkSeparator = ',';

} // namespace

std::string Prompt(int k, int g)
{
    return "kerem a(z) " + std::to_string(k) + ". sor," + std::to_string(g) + ". elemet:\n";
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
