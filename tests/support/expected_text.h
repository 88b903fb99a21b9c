#ifndef EXPECTED_TEXT_H
#define EXPECTED_TEXT_H

// Text that the class and the program write, spelled once for the tests
// that expect it.

#include <string>

// The prompt for the element in row k, column g, with its line end, as the
// console fill writes it: "kerem a(z) K. sor,G. elemet:".
std::string Prompt(int k, int g);

// The writing form of a rows by columns matrix of zeros: the counts line,
// then a line of zeros between commas for each row.
std::string ZeroForm(int rows, int columns);

#endif
