// The error watcher: how the program tells a failed standard stream from
// input that is merely not a number.
//
// A reader of the demonstrations may pass this file by. The demonstrations
// never look at a stream's state, and the enumerator only to stop reading:
// input that is not a number, or that ends early, is not an error, and the
// run goes on. But a stream that fails (a read error on standard input, a
// full disk on standard output) should not end in exit status 0, so the
// watcher notes each failed standard stream, with the reason its own failing
// call gave, and reports it at the end of the run. It changes nothing that
// the demonstrations read or write, and knows nothing of them.

#ifndef HIBAFIGYELO_H
#define HIBAFIGYELO_H

#include <cstdio>
#include <ios>
#include <ostream>
#include <streambuf>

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
    // failing call left it, then sets errno to 0, so that the next reason
    // noted is a later call's.
    void Figyel();

    // Writes a line for each failed stream, then one for what ended the
    // run early, if something did; the exit status of the run.
    int Jelent(const char* megszakadt = nullptr);

    // Writes the line for what ended the run early, the program's name and
    // `miert`, on standard error; the exit status 1. It needs no watcher.
    //
    // The line goes through C stdio, which needs no memory for it and
    // stands whatever state the C++ streams are in: when memory runs out
    // in sync_with_stdio, as the standard streams take their buffers,
    // std::cerr may be left on a buffer that is gone, and write nothing.
    static int Megszakit(const char* miert);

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
    // 2. OlvasasElott, as each read begins (an element prompt's answer, or
    //    the whole of `>>` of a matrix, which flushes the tied stream
    //    before its first number), flushes standard output (as input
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

#endif
