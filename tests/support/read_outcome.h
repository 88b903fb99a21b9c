#ifndef READ_OUTCOME_H
#define READ_OUTCOME_H

// What reading the reading form does, told twice: once by the enumerator's
// own reader, and once by a reference that reads every number with
// `std::istream >> int`. The two must agree on the matrix read, the
// stream's state bits, what was thrown and the input left over.

#include "matrixoszlopfelsor.h"

#include <istream>
#include <ostream>
#include <string>

struct ReadOutcome {
    std::string form; // the writing form of what was read
    // The three state bits, each for itself: fail() also holds for badbit
    // alone, so it cannot tell a stream bad and failed from one only bad.
    bool fail; // failbit
    bool eof;
    bool bad;
    std::string escaped; // what was thrown out of the read, if anything
    std::string rest;    // the input left over
    std::string problem; // what is inconsistent in the enumerator read
};

bool operator==(const ReadOutcome& a, const ReadOutcome& b);
std::ostream& operator<<(std::ostream& out, const ReadOutcome& o);

// What every element holds before it is read.
constexpr int kUntouched = 77;

// What an enumerator of one row of `columns` elements, each kUntouched,
// holds after reading `in`, and what the read did to `in`.
ReadOutcome ByEnumerator(std::istream& in, int columns);

// The same read done number by number with `>>`, from the same start.
ReadOutcome ByExtraction(std::istream& in, int columns);

#endif
