// The options --help and --version; what they are for is at the top of
// kapcsolok.h.

#include "kapcsolok.h"

#include <string_view>

namespace {

// What --help prints.
const char* const sugo =
    "Usage: matrixoszlopfelsor [--help | --version]\n"
    "Walks integer matrices column by column: three demonstrations of a matrix\n"
    "column enumerator, on standard input and standard output.\n"
    "\n"
    "  1. Four prompts \"kerem a(z) K. sor,G. elemet:\" (\"please enter row K,\n"
    "     element G\") read a 2 x 2 matrix; its walk is written as one line.\n"
    "  2. The same matrix refilled with 0 1 / 2 3 is walked: 0,2,1,3,\n"
    "  3. A matrix is read with no prompt: the row count, the column count,\n"
    "     then the elements row by row, all separated by white space. Its walk\n"
    "     is written, then the matrix as \"rows,columns\" and one line per row.\n"
    "\n"
    "Input that is not a number, or that ends early, is not an error.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "Other arguments are ignored.\n"
    "\n"
    "The exit status, and what bad input does, are told in docs/running.md\n"
    "beside README.md (in share/doc/matrixoszlopfelsor once installed).\n";

// What --version prints: the project's version, which the build gives from
// the project's VERSION in CMakeLists.txt, the one place the build reads it
// (CHANGELOG.md spells each version too, in its heading). A compile of the
// sources alone, without it, says so.
#ifdef MATRIXOSZLOPFELSOR_VERSION
const char* const verzio = "matrixoszlopfelsor " MATRIXOSZLOPFELSOR_VERSION "\n";
#else
const char* const verzio = "matrixoszlopfelsor (built without a version number)\n";
#endif

} // namespace

const char* Kerdes(int argc, char* argv[])
{
    for (int h = 1; h < argc; ++h) {
        const std::string_view argumentum(argv[h]);
        if (argumentum == "--help") {
            return sugo;
        }
        if (argumentum == "--version") {
            return verzio;
        }
    }
    return nullptr;
}
