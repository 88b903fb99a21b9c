// A user's program: walks a 2 x 3 matrix column by column, then writes it
// in its writing form. Its whole output is expected.out.
#include "matrixoszlopfelsor.h"

#include <iostream>

int main()
{
    matrixoszlopfelsor f(matrix{{1, 2, 3}, {4, 5, 6}});
    for (f.First(); !f.End(); f.Next()) {
        std::cout << f.Current() << ',';
    }
    std::cout << '\n' << f;
    return std::cout.flush() ? 0 : 1;
}
