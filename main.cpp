// Three column-major walks of small matrices: one typed in at the console,
// one generated, and one read whole from standard input.

#include "matrixoszlopfelsor.h"

#include <iostream>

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
            Elembeker(x[k][g], k, g);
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
void Bejar(matrixoszlopfelsor& f)
{
    sorkiiro ki(std::cout);
    for (f.First(); !f.End(); f.Next()) {
        ki.Szam(f.Current());
        ki.Jel(',');
    }
    ki.Sorvege();
}

int main()
{
    // The program uses no C stdio, so the standard streams may keep buffers
    // of their own; every line still ends with a flush.
    std::ios_base::sync_with_stdio(false);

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
    return 0;
}
