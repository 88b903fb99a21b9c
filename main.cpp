// Three column-major walks: of a 2 x 2 matrix typed in at the console, of the
// same matrix generated, and of a matrix read whole from standard input,
// which may hold up to 2^24 elements.
//
// main() runs the demonstrations; it comes after the walk helpers and the
// outline of the error watcher, whose workings are at the end of the file.
// The watcher only reports standard streams that failed; it changes nothing
// that the demonstrations read or write.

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
//
// It writes what `std::cout << f.Current() << ','` for each element and then
// `std::cout << std::endl` would, byte for byte and flush for flush; the
// line writer hands the line over in one piece rather than one insertion at
// a time.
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
// on output, and reports them at the end of the run.
//
// Neither stops the run; at its end each failed stream is named on standard
// error with the reason its own failing call gave, and the exit status says
// the run failed. The end of input and text that is not a number are not
// errors.
class Hibafigyelo
{
public:
    // Ties standard input to the watcher (step 1 below).
    Hibafigyelo();
    // Gives standard input its tie back and unties standard output.
    ~Hibafigyelo();

    Hibafigyelo(const Hibafigyelo&) = delete;
    Hibafigyelo& operator=(const Hibafigyelo&) = delete;
    Hibafigyelo(Hibafigyelo&&) = delete;
    Hibafigyelo& operator=(Hibafigyelo&&) = delete;

    // Notes a stream that has failed since the last look, with errno as its
    // failing call left it.
    void Figyel();

    // Writes a line for each failed stream, then one for what ended the
    // run early, if something did; the exit status of the run.
    int Jelent(const char* megszakadt = nullptr);

private:
    struct Allapot {
        bool eldolt = false; // the stream is no longer good, and was looked at
        bool hiba = false;   // it failed
        int hibakod = 0;     // errno when it was seen to fail; 0 when not known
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

    // How the watcher looks. The reason is errno as the failing call left
    // it; a stream that has failed makes no more calls, so errno keeps that
    // reason until the other stream is used, and the watcher looks at both
    // streams each time the program turns from one to the other. Every use
    // of a stream begins by flushing the stream it is tied to, and that is
    // where it looks:
    // 1. The constructor ties standard input to _olvasasElott, a stream whose
    //    buffer runs OlvasasElott when it is flushed.
    // 2. OlvasasElott, before each read, flushes standard output (as input
    //    tied to output would be), looks, and ties standard output to
    //    _irasElott, whose buffer runs IrasElott.
    // 3. IrasElott, before the first write after a read, unties standard
    //    output and looks once more.
    // So a long run of lines costs no look per line.
    void OlvasasElott();
    void IrasElott();

    static void Megjegyez(Allapot& a, const std::ios& s, std::FILE* c);
    static void Kiir(const Allapot& a, const char* mi);

    std::ostream* _elozoKotes;
    Orszem _olvasasOrszem{*this, &Hibafigyelo::OlvasasElott};
    Orszem _irasOrszem{*this, &Hibafigyelo::IrasElott};
    std::ostream _olvasasElott{&_olvasasOrszem}; // standard input is tied to it
    std::ostream _irasElott{&_irasOrszem};       // standard output, after a read
    Allapot _bemenet;
    Allapot _kimenet;
};

// The text the first of --help and --version among the arguments asks for,
// or null when neither is there. Every other argument is passed over.
const char* Kerdes(int argc, char* argv[]);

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

        // A shape within the limits that the machine cannot hold, or any
        // other std::exception thrown, ends the demonstrations; what they
        // hold is released before the report. Only std::exception and what
        // derives from it is caught: nothing in the program throws another
        // kind, and one would end the program uncaught.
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

// ---------------------------------------------------------------------------
// The watcher's workings, and the texts of --help and --version
// ---------------------------------------------------------------------------

namespace {

Hibafigyelo::Hibafigyelo() : _elozoKotes(std::cin.tie())
{
    errno = 0;
    std::cin.tie(&_olvasasElott);
}

Hibafigyelo::~Hibafigyelo()
{
    std::cin.tie(_elozoKotes);
    std::cout.tie(nullptr);
}

void Hibafigyelo::Figyel()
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

int Hibafigyelo::Jelent(const char* megszakadt)
{
    Figyel();
    Kiir(_bemenet, "standard input: read error");
    Kiir(_kimenet, "standard output: write error");
    if (megszakadt != nullptr) {
        std::cerr << "matrixoszlopfelsor: " << megszakadt << std::endl;
    }
    return _bemenet.hiba || _kimenet.hiba || megszakadt != nullptr ? 1 : 0;
}

// Step 2: before each read.
void Hibafigyelo::OlvasasElott()
{
    std::cout.flush();
    Figyel();
    std::cout.tie(&_irasElott);
}

// Step 3: before the first write after a read.
void Hibafigyelo::IrasElott()
{
    std::cout.tie(nullptr);
    Figyel();
}

void Hibafigyelo::Megjegyez(Allapot& a, const std::ios& s, std::FILE* c)
{
    if (a.eldolt || s.good()) {
        return;
    }
    a.eldolt = true;
    if (s.bad() || std::ferror(c) != 0) {
        a.hiba = true;
        a.hibakod = errno;
    }
}

void Hibafigyelo::Kiir(const Allapot& a, const char* mi)
{
    if (!a.hiba) {
        return;
    }
    // The reason is had before anything is written: should memory run
    // out for it, no line is left half written.
    const std::string indok =
        a.hibakod != 0 ? ": " + std::generic_category().message(a.hibakod) : std::string();
    std::cerr << "matrixoszlopfelsor: " << mi << indok << std::endl;
}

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
