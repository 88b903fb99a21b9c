// A user's program: walks a 2 x 3 matrix column by column, then writes it
// in its writing form. Its whole output is expected.out.
//
// The program has a `matrix` of its own, declared before the header: the
// header adds no global name but the class and its two stream operators.
struct matrix {
};

#include "matrixoszlopfelsor.h"

#include <iostream>

int main()
{
    matrixoszlopfelsor f(matrixoszlopfelsor::matrix{{1, 2, 3}, {4, 5, 6}});
    for (f.First(); !f.End(); f.Next()) {
        std::cout << f.Current() << ',';
    }
    std::cout << '\n' << f;
    return std::cout.flush() ? 0 : 1;
}
