#ifndef ENUMERATOR_CHECK_H
#define ENUMERATOR_CHECK_H

// Checks an enumerator against the invariant its users rely on, using only
// its public face: the writing form must be well formed and describe a shape
// within the reading form's limits, and the walk must visit exactly the
// elements of that form, in column order, and then end.

#include "matrixoszlopfelsor.h"

#include <string>
#include <vector>

struct Shape {
    int rows = 0;
    int columns = 0;
    std::vector<int> elements; // row by row, as the writing form lists them
};

// What is wrong with f, or an empty string when nothing is. The shape its
// writing form gives goes to `shape` when that form is well formed.
std::string Inconsistency(matrixoszlopfelsor& f, Shape* shape = nullptr);

#endif
