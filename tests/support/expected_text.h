#ifndef EXPECTED_TEXT_H
#define EXPECTED_TEXT_H

// Text that the class and the program write, spelled once for the tests
// that expect it.

#include <initializer_list>
#include <string>

// The prompt for the element in row k, column g, with its line end, as the
// console fill writes it: "kerem a(z) K. sor,G. elemet:".
std::string Prompt(int k, int g);

// The writing form of a rows by columns matrix of zeros: the counts line,
// then a line of zeros between commas for each row.
std::string ZeroForm(int rows, int columns);

// The walk line that main.cpp's Bejar writes, with its line end: the
// elements in the walk's order, each followed by the walk line's separator,
// a comma ("1,3,2,4,"). The separator is spelled here alone for the tests.
std::string WalkLine(std::initializer_list<int> elements);

// The walk line of n zeros, each followed by the separator.
std::string ZeroWalk(int n);

#endif
