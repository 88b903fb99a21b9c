// A user's program that takes the project in by add_subdirectory and writes
// a walk line as the demonstration's Bejar does, through the stream engine's
// line writer: the engine's header is the library's, whatever the library
// was built with (MATRIX_ASSERTIONS among them). Its output is the line
// 1,4,2,5,3,6,

#include "folyammotor.h"
#include "matrixoszlopfelsor.h"

#include <iostream>

int main()
{
    matrixoszlopfelsor f{{1, 2, 3}, {4, 5, 6}};
    folyammotor::sorkiiro ki(std::cout);
    for (f.First(); !f.End(); f.Next()) {
        ki << f.Current() << ',';
    }
    ki << std::endl;
}
