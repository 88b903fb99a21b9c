// Three column-major walks: of a 2 x 2 matrix typed in at the console, of the
// same matrix generated, and of a matrix read whole from standard input.
//
// Bejar, first below, writes each walk; Bemutatok shows the three, in order;
// Adatbeker fills the first matrix through the element prompt (elembeker.h,
// part of the lesson too), and Adateloallit the second. A reader of the
// lesson may pass by Futtat (futas.h), which sets the run up around the
// three, answers --help and --version, and ends it, and the stream engine
// (folyammotor.h), which writes the walk lines fast.

#include "elembeker.h"
#include "folyammotor.h"
#include "futas.h"
#include "matrixoszlopfelsor.h"

#include <iostream>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

void Bejar(matrixoszlopfelsor& f);
void Bemutatok();
void Adatbeker(matrix& x);
void Adateloallit(matrix& x);

// Writes the walk of f as one line, every element followed by a comma.
void Bejar(matrixoszlopfelsor& f)
{
    // ki writes the bytes of `std::cout <<`, a line at a time and faster,
    // and a walk line may hold millions of numbers. A copy of it ends each
    // line with std::endl, which hands the line over; the rest of what ki
    // gives and asks is the comment above folyammotor::sorkiiro.
    folyammotor::sorkiiro ki(std::cout);
    for (f.First(); !f.End(); f.Next()) {
        ki << f.Current() << ',';
    }
    ki << std::endl;
}

int main(int argc, char* argv[])
{
    return Futtat(argc, argv, Bemutatok);
}

// The three demonstrations: a matrix typed in, the same matrix generated,
// and a matrix read whole, each walked; the last is written back too.
void Bemutatok()
{
    matrix t1(2, std::vector<int>(2));
    Adatbeker(t1);

    matrixoszlopfelsor d(t1);
    Bejar(d);

    Adateloallit(t1);
    matrixoszlopfelsor s(t1);
    Bejar(s);

    matrixoszlopfelsor z;
    std::cin >> z;
    Bejar(z);
    std::cout << z << std::endl;
}

// Asks for and reads every element of x, row by row.
void Adatbeker(matrix& x)
{
    if (x.empty()) {
        return;
    }
    const int sor = static_cast<int>(x.size());
    const int oszlop = static_cast<int>(x[0].size());
    for (int k = 0; k < sor; ++k) {
        for (int g = 0; g < oszlop; ++g) {
            konzol::Elembeker(x[k][g], k, g);
        }
    }
}

// Overwrites the elements of x with 0, 1, 2, ... row by row.
void Adateloallit(matrix& x)
{
    if (x.empty()) {
        return;
    }
    const int sor = static_cast<int>(x.size());
    const int oszlop = static_cast<int>(x[0].size());
    int h = 0;
    for (int k = 0; k < sor; ++k) {
        for (int g = 0; g < oszlop; ++g) {
            x[k][g] = h;
            ++h;
        }
    }
}
