// Fuzz target for the reading form: whatever the bytes, the enumerator read
// from them must be a well-formed matrix within the limits, its writing form
// must describe it exactly, and its walk must visit exactly its elements in
// column order. Anything else aborts.

#include "matrixoszlopfelsor.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

// Takes a decimal int ending at `stop` off the front of `text`.
int TakeNumber(std::string_view& text, char stop)
{
    const std::size_t end = text.find(stop);
    Check(end != std::string_view::npos && end > 0);
    int value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + end, value);
    Check(error == std::errc() && rest == text.data() + end);
    text.remove_prefix(end + 1);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    matrixoszlopfelsor f;
    in >> f;

    std::ostringstream out;
    out << f;
    const std::string form = out.str();
    std::string_view text = form;

    const int rows = TakeNumber(text, ',');
    const int columns = TakeNumber(text, '\n');
    Check(rows >= 0 && columns >= 0);
    Check(rows <= matrixoszlopfelsor::maxsor);
    Check(static_cast<long long>(rows) * columns <= matrixoszlopfelsor::maxelem);

    std::vector<int> elements; // row by row
    elements.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int k = 0; k < rows; ++k) {
        if (columns == 0) {
            Check(!text.empty() && text.front() == '\n');
            text.remove_prefix(1);
        }
        for (int g = 0; g < columns; ++g) {
            elements.push_back(TakeNumber(text, g < columns - 1 ? ',' : '\n'));
        }
    }
    Check(text.empty());

    std::size_t visited = 0;
    for (f.First(); !f.End(); f.Next()) {
        Check(visited < elements.size());
        const std::size_t k = visited % static_cast<std::size_t>(rows);
        const std::size_t g = visited / static_cast<std::size_t>(rows);
        Check(f.Current() == elements[k * static_cast<std::size_t>(columns) + g]);
        ++visited;
    }
    Check(visited == elements.size());
    return 0;
}
