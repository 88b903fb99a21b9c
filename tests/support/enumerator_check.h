#ifndef ENUMERATOR_CHECK_H
#define ENUMERATOR_CHECK_H

// What the tests see of an enumerator through its public face: its walk, its
// writing form, and the check of the invariant its users rely on.

#include "matrixoszlopfelsor.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// The elements a walk visits, in order. Gives up after `limit` + 1 elements so
// that a walk that never ends fails the test instead of hanging it. The walk
// is f's own: it leaves f's cursor where it stopped, at the end when it ended.
std::vector<int> Walk(matrixoszlopfelsor& f, std::size_t limit = 100000);

// What the writing form writes of f.
std::string Written(const matrixoszlopfelsor& f);

// How GoogleTest prints an enumerator in a failure: its writing form in
// quotes, each newline as \n, so the shape stands before the elements where
// GoogleTest would otherwise list the walk alone.
void PrintTo(const matrixoszlopfelsor& f, std::ostream* out);

struct Shape {
    int rows = 0;
    int columns = 0;
    std::vector<int> elements; // row by row, as the writing form lists them
};

// Checks f against the invariant: the writing form must be well formed and
// describe a shape within the reading form's limits, and the walk must visit
// exactly the elements of that form, in column order, and then end. What is
// wrong with f, or an empty string when nothing is.
//
// The shape the writing form gives goes to `shape` only when nothing at all
// is inconsistent: with any problem, in the form or in the walk, `shape` is
// left as it was. Once the form is found well formed the check walks f
// itself, and so moves f's cursor: to the end when f is consistent, to where
// the walk went wrong otherwise. A caller that must keep the cursor where it
// is checks a copy.
std::string Inconsistency(matrixoszlopfelsor& f, Shape* shape = nullptr);

// The counts on the first line of f's writing form. The writing is cut
// short a few KiB past that line, so that a shape of any size costs about
// what a small one does. What is wrong with them, as Inconsistency says it,
// or an empty string when nothing is; the counts, as far as they could be
// read, go to `shape`, its elements left as they are.
std::string CountsInconsistency(const matrixoszlopfelsor& f, Shape& shape);

#endif
