// The error watcher's workings; what it is for is at the top of
// hibafigyelo.h.

#include "hibafigyelo.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <system_error>

namespace {

// Writes the line "matrixoszlopfelsor: ", `mi`, `indok` on standard error
// through C stdio, for the reasons that Megszakit gives, in one call, so that
// the line is written whole: standard error is unbuffered.
void Hibasor(const char* mi, const char* indok)
{
    static_cast<void>(std::fprintf(stderr, "matrixoszlopfelsor: %s%s\n", mi, indok));
}

} // namespace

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
        return Megszakit(megszakadt);
    }
    return _bemenet.hiba || _kimenet.hiba ? 1 : 0;
}

int Hibafigyelo::Megszakit(const char* miert)
{
    Hibasor(miert, "");
    return 1;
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
    Hibasor(mi, indok.c_str());
}
