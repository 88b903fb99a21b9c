#ifndef STREAM_STATES_H
#define STREAM_STATES_H

// Stream states that send the text forms down each of their paths: the
// default one, and ones that the forms leave to the standard operators.

#include <ios>
#include <vector>

struct StreamState {
    const char* name;
    void (*prepare)(std::ios& s);
};

// The default state, another locale object (one that behaves as the classic
// one), showpos, unitbuf, basefield cleared and a width.
const std::vector<StreamState>& StreamStates();

#endif
