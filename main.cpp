// Three column-major walks: of a 2 x 2 matrix typed in at the console, of the
// same matrix generated, and of a matrix read whole from standard input.
//
// The file runs in the order of the demonstrations: Adatbeker fills the
// first matrix, Adateloallit the second, Bejar writes each walk, and main()
// runs the three. What stands beside them, in files of their own, may be
// passed by: the stream engine (folyammotor.h) reads and writes the numbers
// fast, the error watcher (hibafigyelo.h) reports a standard stream that
// failed, and kapcsolok.h answers --help and --version.

#include "folyammotor.h"
#include "hibafigyelo.h"
#include "kapcsolok.h"
#include "matrixoszlopfelsor.h"

#include <exception>
#include <iostream>
#include <new>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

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
            folyammotor::Elembeker(x[k][g], k, g);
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

// Writes the walk of f as one line, every element followed by a comma.
//
// It writes what `std::cout << f.Current() << ','` for each element and then
// `std::cout << std::endl` would, byte for byte and flush for flush, through
// the stream engine's line writer.
void Bejar(matrixoszlopfelsor& f)
{
    folyammotor::sorkiiro ki(std::cout);
    for (f.First(); !f.End(); f.Next()) {
        ki.Szam(f.Current());
        ki.Jel(',');
    }
    ki.Sorvege();
}

int main(int argc, char* argv[])
{
    // Running out of memory ends the run where it happens, after the lines
    // written so far, with one line that says so and exit status 1. Below a
    // certain cap the runtime cannot allocate the exception itself, and no
    // program gets a say.
    try {
        // The program uses no C stdio for its input and output, so the
        // standard streams may keep buffers of their own; every line still
        // ends with a flush.
        std::ios_base::sync_with_stdio(false);
        Hibafigyelo figyelo;

        // --help and --version read nothing; a write error is reported as
        // on any other run.
        if (const char* valasz = Kerdes(argc, argv)) {
            std::cout << valasz << std::flush;
            return figyelo.Jelent();
        }

        // A shape within the limits that the machine cannot hold, or any
        // other std::exception thrown, ends the demonstrations; what they
        // hold is released before the report.
        try {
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
        } catch (const std::bad_alloc&) {
            return figyelo.Jelent("out of memory");
        } catch (const std::exception& e) {
            return figyelo.Jelent(e.what());
        }
        return figyelo.Jelent();
    } catch (const std::bad_alloc&) {
        // Before the watcher stands: as the standard streams take their
        // buffers, say, which can leave std::cerr with none.
        return Hibafigyelo::Megszakit("out of memory");
    }
}
