// Three column-major walks of small matrices: one typed in at the console,
// one generated, and one read whole from standard input.

#include "matrixoszlopfelsor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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

namespace {

// Watches the standard streams for a read error on input and a write error
// on output. Neither stops the run; at its end each failed stream is named
// on standard error with the system's reason as it stood when the failure
// was first seen, and the exit status says the run failed. The end of input
// and text that is not a number are not errors.
class Hibafigyelo
{
public:
    Hibafigyelo()
    {
        errno = 0;
    }

    // Looks at both streams; called after each demonstration and at the end.
    void Figyel()
    {
        // A read error leaves cin bad where its buffer throws for it, and
        // leaves the C stream's error mark where the buffer reads through C
        // stdio. A write error leaves cout bad.
        Megjegyez(_bemenet, std::cin.bad() || std::ferror(stdin) != 0);
        Megjegyez(_kimenet, std::cout.fail() || std::ferror(stdout) != 0);
        errno = 0;
    }

    // Writes a line for each failed stream; the exit status of the run.
    int Jelent() const
    {
        Kiir(_bemenet, "standard input: read error");
        Kiir(_kimenet, "standard output: write error");
        return _bemenet.volt || _kimenet.volt ? 1 : 0;
    }

private:
    struct Hiba {
        bool volt = false;
        int ok = 0; // errno when it was first seen; 0 when not known
    };

    static void Megjegyez(Hiba& h, bool most)
    {
        if (most && !h.volt) {
            h.volt = true;
            h.ok = errno;
        }
    }

    static void Kiir(const Hiba& h, const char* mi)
    {
        if (!h.volt) {
            return;
        }
        std::cerr << "matrixoszlopfelsor: " << mi;
        if (h.ok != 0) {
            std::cerr << ": " << std::strerror(h.ok);
        }
        std::cerr << std::endl;
    }

    Hiba _bemenet;
    Hiba _kimenet;
};

} // namespace

int main()
{
    // The program's own output and input use no C stdio, so the standard
    // streams may keep buffers of their own; every line still ends with a
    // flush.
    std::ios_base::sync_with_stdio(false);
    Hibafigyelo figyelo;

    matrix t1(2, std::vector<int>(2));
    Adatbeker(t1);

    matrixoszlopfelsor d(t1);
    Bejar(d);
    figyelo.Figyel();

    Adateloallit(t1);
    matrixoszlopfelsor s(t1);
    Bejar(s);
    figyelo.Figyel();

    matrixoszlopfelsor z;
    std::cin >> z;
    Bejar(z);
    figyelo.Figyel();
    std::cout << z << std::endl;
    figyelo.Figyel();
    return figyelo.Jelent();
}
