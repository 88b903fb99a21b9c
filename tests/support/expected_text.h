#ifndef EXPECTED_TEXT_H
#define EXPECTED_TEXT_H

// Text that the class and the program write, spelled once for the tests
// that expect it.

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

// The prompt for the element in row k, column g, with its line end, as the
// console fill writes it: "kerem a(z) K. sor,G. elemet:".
std::string Prompt(int k, int g);

// The prompts for every element of a rows by columns matrix, row by row.
std::string Prompts(int rows, int columns);

// The writing form of a rows by columns matrix of zeros: the counts line,
// then a line of zeros between commas for each row.
std::string ZeroForm(int rows, int columns);

// The walk line that main.cpp's Bejar writes, with its line end: the
// elements in the walk's order, each followed by the walk line's separator,
// a comma ("1,3,2,4,"). The separator is spelled here alone for the tests.
std::string WalkLine(std::initializer_list<int> elements);

// The walk line of n zeros, each followed by the separator.
std::string ZeroWalk(int n);

// A matrix as the program writes it: its walk line and its writing form.
struct WrittenMatrix {
    std::string walk; // as WalkLine and ZeroWalk give it
    std::string form; // as ZeroForm gives it, or spelled
};

// What a run's input leaves in the matrices that the demonstrations read.
struct RunMatrices {
    // The 2 by 2 matrix typed in at the prompts, row by row, as the answers
    // leave it (an element no answer was stored in stays 0).
    std::array<int, 4> typedIn{};
    // The matrix read whole, as the program writes it; none where the run
    // ends as it reads it, out of memory.
    std::optional<WrittenMatrix> readWhole;
};

// A run's whole standard output: the lines of each of the demonstrations
// that main.cpp's Bemutatok shows, in its order, up to the one the run ends
// in. expected_text.cpp lists them, in the one list of the demonstrations'
// lines; a change of the demonstrations changes that list with them.
std::string RunOutput(const RunMatrices& run);

#endif
