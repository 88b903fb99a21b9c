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

// One int read with `>>`, held to the rule for formatted input. libc++'s
// sentry lets an exception from the buffer or the tied stream escape without
// a mark on the stream; the rule, which libstdc++ follows and the reader
// keeps, is that the stream goes bad, the exception goes on only when the
// mask holds badbit, and then the failed sentry fails the stream.
void Extract(std::istream& in, int& v);

// The same read done number by number with `>>` (Extract), from the same
// start.
ReadOutcome ByExtraction(std::istream& in, int columns);

#endif
