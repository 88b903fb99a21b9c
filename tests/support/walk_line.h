#ifndef WALK_LINE_H
#define WALK_LINE_H

// The program's walk line, as main.cpp's Bejar writes it, for the tests that
// write one to a stream of their own. It uses the stream engine: a target
// that includes this header links matrixoszlopfelsor_motor.

#include "folyammotor.h"
#include "matrixoszlopfelsor.h"

#include <ostream>

// Writes the walk of f to out as one line, every element followed by a
// comma, through the engine's line writer.
inline void WriteWalkLine(std::ostream& out, matrixoszlopfelsor& f)
{
    folyammotor::sorkiiro ki(out);
    for (f.First(); !f.End(); f.Next()) {
        ki << f.Current() << ',';
    }
    ki << std::endl;
}

#endif
