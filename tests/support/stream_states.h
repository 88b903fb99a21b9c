#ifndef STREAM_STATES_H
#define STREAM_STATES_H

// Stream states that send the text forms down each of their paths: the
// default one, and ones that the forms leave to the standard operators; and
// how the references mark a stream bad as the standard operators do.

#include <ios>
#include <ostream>
#include <vector>

struct StreamState {
    const char* name;
    void (*prepare)(std::ios& s);
};

// The default state, another locale object (one that behaves as the classic
// one), showpos, unitbuf, basefield cleared and a width. Each is named in
// one CamelCase word, so that a table of tests over the states can name its
// rows after them.
const std::vector<StreamState>& StreamStates();

// What GoogleTest prints of a state, and so the name of its row: its name.
void PrintTo(const StreamState& state, std::ostream* out);

// Turns on badbit in s without throwing for it: the exception mask is
// cleared, the bit set, and the mask set back without the report that the
// mask meeting the state would throw. That is how a standard operator marks
// its stream when the buffer throws, before it decides, by the mask, whether
// the exception goes on.
void SetBadQuietly(std::ios& s);

// Called from the handler of an exception that a standard operator let out,
// holds it to the standard's rule for formatted input and output. An
// exception that left s bad, or that is the mask's own report of the state,
// was handled by the library: it goes on as it is. Any other one escaped the
// operator's sentry without a mark on the stream: s goes bad, and the
// exception goes on only when the mask holds badbit. Returns when it was
// swallowed.
void HoldToTheRule(std::ios& s);

#endif
