// Fuzz target for the reading form: whatever the bytes, the enumerator read
// from them must be a well-formed matrix within the limits, its writing form
// must describe it exactly, and its walk must visit exactly its elements in
// column order. Anything else aborts.
//
// Shapes of more than a few thousand rows or elements are passed over, so
// that every input runs in microseconds; the end-to-end tests read shapes at
// and past the limits.

#include "enumerator_check.h"
#include "matrixoszlopfelsor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr long long kLargest = 4096; // rows, or elements, worth reading here

// Whether the shape that reading `text` settles on is small: the counts as
// `>>` reads them into a default enumerator, and what the limits make of
// them.
bool Small(const std::string& text)
{
    std::istringstream in(text);
    int rows = 10;
    int columns = 10;
    in >> rows;
    if (rows < 0 || rows > matrixoszlopfelsor::maxsor) {
        return true; // no rows are made
    }
    in >> columns;
    if (columns < 0 || static_cast<long long>(rows) * columns > matrixoszlopfelsor::maxelem) {
        columns = 0;
    }
    return rows <= kLargest && static_cast<long long>(rows) * columns <= kLargest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!Small(text)) {
        return 0;
    }
    std::istringstream in(text);
    matrixoszlopfelsor f;
    in >> f;
    const std::string problem = Inconsistency(f);
    if (!problem.empty()) {
        std::cerr << problem << '\n';
        std::abort();
    }
    return 0;
}
