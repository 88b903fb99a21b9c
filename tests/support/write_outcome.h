#ifndef WRITE_OUTCOME_H
#define WRITE_OUTCOME_H

// What writing the writing form does, told twice: once by the enumerator's
// own writer, and once by a reference that writes every number, comma and
// line end with `<<` and std::endl. The two must agree on the bytes the
// buffer takes, the points at which it is flushed, the stream's state bits
// and what was thrown.

#include "matrixoszlopfelsor.h"
#include "test_buffers.h"

#include <functional>
#include <ios>
#include <ostream>
#include <string>
#include <vector>

struct WriteOutcome {
    std::string taken;
    std::vector<std::string> flushed;
    bool fail;
    bool bad;
    std::string escaped; // what was thrown out of the write, if anything
};

bool operator==(const WriteOutcome& a, const WriteOutcome& b);
std::ostream& operator<<(std::ostream& out, const WriteOutcome& o);

// Runs `write` on a stream over a copy of `model`, with exception mask
// `mask`, and describes the result.
WriteOutcome WriteOutcomeOf(const RecordingSink& model, std::ios_base::iostate mask,
                            const std::function<void(std::ostream&)>& write);

// The writing form of `source` done with `<<`, ',' and std::endl, each
// insertion held to the standard's rule for formatted output.
void WriteByInsertion(std::ostream& out, const matrixoszlopfelsor::matrix& source);

// One insertion into `out` (`insertion` makes it), held to the standard's
// rule for formatted output: libstdc++'s sentry lets an exception from the
// tied stream escape without a mark on the stream, and the rule, which
// libc++ follows and the writer keeps, has the stream go bad and the
// exception go on only when the mask holds badbit.
void InsertByTheRule(std::ostream& out, const std::function<void()>& insertion);

#endif
