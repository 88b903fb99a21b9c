#ifndef WRITE_OUTCOME_H
#define WRITE_OUTCOME_H

// What a write does, told of the line writer and of a reference: the bytes
// the buffer takes, the points at which it is flushed, the stream's state
// bits and what was thrown. The references write each line with the
// stream's own write and flush, as the writer does on a plain stream, or
// every number, comma and line end with `<<`, as it does on any other: the
// library's calls alone, so that what one throws ends the reference there.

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

// The writing form of `source` done with `<<`, ',' and std::endl.
void WriteByInsertion(std::ostream& out, const matrixoszlopfelsor::matrix& source);

// The writing form of `source`, line by line, each with its newline.
std::vector<std::string> FormLines(const matrixoszlopfelsor::matrix& source);

// Writes each of `lines` as the line writer does on a plain stream: one
// out.write of the line's text, then out.flush().
void WriteLines(std::ostream& out, const std::vector<std::string>& lines);

#endif
