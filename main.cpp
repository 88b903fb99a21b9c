// Three column-major walks of small matrices: one typed in at the console,
// one generated, and one read whole from standard input.

#include "matrixoszlopfelsor.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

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
    matrixoszlopfelsor_belso::sorkiiro ki(std::cout);
    for (f.First(); !f.End(); f.Next()) {
        ki.Szam(f.Current());
        ki.Jel(',');
    }
    ki.Sorvege();
}

namespace {

// Watches the standard streams for a read error on input and a write error
// on output. Neither stops the run; at its end each failed stream is named
// on standard error with the reason its own failing call gave, and the exit
// status says the run failed. The end of input and text that is not a
// number are not errors.
//
// The reason is errno as the failing call left it. A stream that has failed
// makes no more calls, so errno keeps that reason until the other stream is
// used; so the watcher looks at both streams each time the program turns
// from one to the other. Every use of a stream begins by flushing the stream
// it is tied to, and that is where the watcher looks: standard input is tied
// to a stream of the watcher's, which flushes standard output (as input tied
// to output would be), looks, and ties standard output to another, which
// looks once more before the next write and unties it again. So a long run
// of lines costs no look per line.
class Hibafigyelo
{
public:
    Hibafigyelo() : _elozoKotes(std::cin.tie())
    {
        errno = 0;
        std::cin.tie(&_olvasasElott);
    }

    ~Hibafigyelo()
    {
        std::cin.tie(_elozoKotes);
        std::cout.tie(nullptr);
    }

    Hibafigyelo(const Hibafigyelo&) = delete;
    Hibafigyelo& operator=(const Hibafigyelo&) = delete;
    Hibafigyelo(Hibafigyelo&&) = delete;
    Hibafigyelo& operator=(Hibafigyelo&&) = delete;

    // Notes a stream that has failed since the last look, with errno as its
    // failing call left it.
    void Figyel()
    {
        // A read error leaves cin bad where its buffer throws for it, and
        // leaves the C stream's error mark where the buffer reads through C
        // stdio. A write error leaves cout bad. Either way the stream is no
        // longer good, and once it is not, it is looked at closely just once:
        // it makes no more calls after that.
        Megjegyez(_bemenet, std::cin, stdin);
        Megjegyez(_kimenet, std::cout, stdout);
        errno = 0;
    }

    // Writes a line for each failed stream, then one for what ended the
    // run early, if something did; the exit status of the run.
    int Jelent(const char* megszakadt = nullptr)
    {
        Figyel();
        Kiir(_bemenet, "standard input: read error");
        Kiir(_kimenet, "standard output: write error");
        if (megszakadt != nullptr) {
            std::cerr << "matrixoszlopfelsor: " << megszakadt << std::endl;
        }
        return _bemenet.hiba || _kimenet.hiba || megszakadt != nullptr ? 1 : 0;
    }

private:
    struct Allapot {
        bool eldolt = false; // the stream is no longer good, and was looked at
        bool hiba = false;   // it failed
        int ok = 0;          // errno when it was seen to fail; 0 when not known
    };

    // A stream buffer that runs one of the watcher's steps when it is
    // flushed.
    class Orszem : public std::streambuf
    {
    public:
        Orszem(Hibafigyelo& figyelo, void (Hibafigyelo::*lepes)())
            : _figyelo(figyelo), _lepes(lepes)
        {
        }

    protected:
        int sync() override
        {
            (_figyelo.*_lepes)();
            return 0;
        }

    private:
        Hibafigyelo& _figyelo;
        void (Hibafigyelo::*_lepes)();
    };

    // Before each read.
    void OlvasasElott()
    {
        std::cout.flush();
        Figyel();
        std::cout.tie(&_irasElott);
    }

    // Before the first write after a read.
    void IrasElott()
    {
        std::cout.tie(nullptr);
        Figyel();
    }

    static void Megjegyez(Allapot& a, const std::ios& s, std::FILE* c)
    {
        if (a.eldolt || s.good()) {
            return;
        }
        a.eldolt = true;
        if (s.bad() || std::ferror(c) != 0) {
            a.hiba = true;
            a.ok = errno;
        }
    }

    static void Kiir(const Allapot& a, const char* mi)
    {
        if (!a.hiba) {
            return;
        }
        // The reason is had before anything is written: should memory run
        // out for it, no line is left half written.
        const std::string ok =
            a.ok != 0 ? ": " + std::generic_category().message(a.ok) : std::string();
        std::cerr << "matrixoszlopfelsor: " << mi << ok << std::endl;
    }

    std::ostream* _elozoKotes;
    Orszem _olvasasOrszem{*this, &Hibafigyelo::OlvasasElott};
    Orszem _irasOrszem{*this, &Hibafigyelo::IrasElott};
    std::ostream _olvasasElott{&_olvasasOrszem}; // standard input is tied to it
    std::ostream _irasElott{&_irasOrszem};       // standard output, after a read
    Allapot _bemenet;
    Allapot _kimenet;
};

// What --help prints.
const char* const sugo =
    "Usage: matrixoszlopfelsor [--help | --version]\n"
    "Walks integer matrices column by column: three demonstrations of a matrix\n"
    "column enumerator, on standard input and standard output.\n"
    "\n"
    "  1. Four prompts \"kerem a(z) K. sor,G. elemet:\" (\"please enter row K,\n"
    "     element G\") read a 2 x 2 matrix; its walk is written as one line.\n"
    "  2. The same matrix refilled with 0 1 / 2 3 is walked: 0,2,1,3,\n"
    "  3. A matrix is read with no prompt: the row count, the column count,\n"
    "     then the elements row by row, all separated by white space. Its walk\n"
    "     is written, then the matrix as \"rows,columns\" and one line per row.\n"
    "\n"
    "Input that is not a number, or that ends early, is not an error.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "Other arguments are ignored.\n"
    "\n"
    "Exit status: 0 when the run completes; 1 when standard input or standard\n"
    "output fails or memory runs out, with a line on standard error.\n";

// What --version prints: the project's version, which the build gives; a
// compile of the sources alone gets the same here.
#ifdef MATRIXOSZLOPFELSOR_VERSION
const char* const verzio = "matrixoszlopfelsor " MATRIXOSZLOPFELSOR_VERSION "\n";
#else
const char* const verzio = "matrixoszlopfelsor 1.0.0\n";
#endif

// The text the first of --help and --version among the arguments asks for,
// or null when neither is there. Every other argument is passed over.
const char* Kerdes(int argc, char* argv[])
{
    for (int h = 1; h < argc; ++h) {
        const std::string_view argumentum(argv[h]);
        if (argumentum == "--help") {
            return sugo;
        }
        if (argumentum == "--version") {
            return verzio;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    // Running out of memory ends the run where it happens, after the lines
    // written so far, with one line that says so and exit status 1: while
    // the standard streams take their buffers and the watcher is set up, in
    // a demonstration, and while the run's end is reported. Below a certain
    // cap the runtime cannot allocate the exception itself, and no program
    // gets a say.
    try {
        // The program's own output and input use no C stdio, so the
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

        // A shape within the limits that the machine cannot hold, or
        // anything else thrown, ends the demonstrations; what they hold is
        // released before the report.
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
        std::cerr << "matrixoszlopfelsor: out of memory" << std::endl;
        return 1;
    }
}
