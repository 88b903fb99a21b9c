// A user's program: walks a 2 x 3 matrix, written in braces, column by
// column, then writes it in its writing form; then walks it again by
// iterators, as a function that takes it as const, copies the walk into a
// vector beside its size(), walks it backwards and jumps into it, and gives
// its shape, an element and what == says. Its whole output is expected.out.
//
// The program has a `matrix` of its own, declared before the header: the
// header adds no global name but the class and its operators.
struct matrix {
};

#include "matrixoszlopfelsor.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <numeric>
#include <vector>

namespace {

// A range-for over an enumerator that cannot be changed.
void Write(const matrixoszlopfelsor& f)
{
    for (int x : f) {
        std::cout << x << ',';
    }
    std::cout << '\n';
}

} // namespace

int main()
{
    matrixoszlopfelsor f{{1, 2, 3}, {4, 5, 6}};
    for (f.First(); !f.End(); f.Next()) {
        std::cout << f.Current() << ',';
    }
    std::cout << '\n' << f;

    Write(f);
    const std::vector<int> walk(f.begin(), f.end());
    std::cout << walk.size() << " of " << f.size() << " elements walked, sum "
              << std::accumulate(walk.begin(), walk.end(), 0) << ", 5 at "
              << std::distance(f.begin(), std::find(f.begin(), f.end(), 5)) << '\n';
    for (auto it = std::make_reverse_iterator(f.end()); it != std::make_reverse_iterator(f.begin());
         ++it) {
        std::cout << *it << ',';
    }
    std::cout << " backwards; begin()[4] is " << f.begin()[4] << ", *(end() - 5) is "
              << *(f.end() - 5) << ", end() - begin() is " << f.end() - f.begin() << '\n';
    std::cout << f.Sorok() << " rows, " << f.Oszlopok() << " columns, row 1 column 2 is "
              << f.Elem(1, 2) << '\n';
    const matrixoszlopfelsor g(matrixoszlopfelsor::matrix{{1, 2, 3}, {4, 5, 6}});
    const matrixoszlopfelsor tall = {{1}, {4}, {2}, {5}, {3}, {6}};
    std::cout << std::boolalpha << (f == g) << ' ' << (f != tall) << '\n';
    return std::cout.flush() ? 0 : 1;
}
