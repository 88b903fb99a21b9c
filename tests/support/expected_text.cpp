#include "expected_text.h"

#include <cstddef>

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
