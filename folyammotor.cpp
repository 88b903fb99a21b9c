// The stream engine's out-of-line parts: the reader's handler of a stream
// failure and its path through `>>`, and what the line writer does as a line
// goes over or to `<<`. What the engine is for is at the top of
// folyammotor.h.

#include "folyammotor.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <locale>
#include <memory>
#include <ostream>
#include <utility>

namespace folyammotor {

void ElnyelVagyTovabbad(std::ios& s)
{
    if ((s.rdstate() & s.exceptions()) == 0) {
        CsendbenAllit(s, std::ios_base::badbit);
    }
    if ((s.rdstate() & s.exceptions()) != 0 || (!szalvegeNevvel && !std::current_exception())) {
        throw;
    }
}

// ---------------------------------------------------------------------------
// The number reader's path through `>>`
// ---------------------------------------------------------------------------

// An exception that the sentry of `>>` let out and the rule swallowed leaves
// that sentry failed, and so the stream: badbit and failbit, as libstdc++'s
// `>>` leaves a stream whose buffer or tied stream threw in its sentry.
void szamolvaso::KonyvtarralOlvas(int& x)
{
    if (!SzabalySzerint(_s, [this, &x] { _s >> x; })) {
        _s.setstate(std::ios_base::failbit);
    }
}

// ---------------------------------------------------------------------------
// The line writer
// ---------------------------------------------------------------------------

bool sorkiiro::Sima(const std::ostream& s, bool egyenlot)
{
    return s.width() == 0 &&
           (s.flags() & (std::ios_base::basefield | std::ios_base::showpos |
                         std::ios_base::unitbuf)) == std::ios_base::dec &&
           (KlasszikusFacetek<std::num_put<char>, std::numpunct<char>, std::ctype<char>>(
                s.getloc()) ||
            (egyenlot && s.getloc() == std::locale::classic()));
}

#if defined(FOLYAMMOTOR_ELLENORZES)
namespace {
// The check build's stop: what the caller did, on standard error.
[[noreturn]] void Megall(const char* miert)
{
    static_cast<void>(std::fputs(miert, stderr));
    std::abort();
}
} // namespace
#endif

sorkiiro::~sorkiiro()
{
#if defined(FOLYAMMOTOR_ELLENORZES)
    if (_hossz != 0 && std::uncaught_exceptions() == 0) {
        Megall("folyammotor::sorkiiro: the writer went holding a line, which is dropped: end "
               "each line with std::endl\n");
    }
#endif
}

void sorkiiro::Hozzaad(int x)
{
    if (!_puffer) {
        _s << x;
        return;
    }
    char szam[maxszam];
    char* const vege = std::to_chars(szam, szam + maxszam, x).ptr;
    if (puffermeret - _hossz < static_cast<std::size_t>(vege - szam)) {
        Atad(_puffer.get());
    }
    _hossz =
        static_cast<std::size_t>(std::copy(szam, vege, _puffer.get() + _hossz) - _puffer.get());
}

// Only a full buffer has no room for a char.
void sorkiiro::Hozzaad(char c)
{
    if (!_puffer) {
        _s << c;
        return;
    }
    Atad(_puffer.get());
    _puffer[_hossz++] = c;
}

void sorkiiro::Atad(const char* puffer)
{
#if defined(FOLYAMMOTOR_ELLENORZES)
    if (!Sima(_s, true)) {
        Megall("folyammotor::sorkiiro: the stream's format changed while the writer held it: "
               "change it before the writer is made or once it is gone\n");
    }
#endif
    _s.write(puffer, static_cast<std::streamsize>(std::exchange(_hossz, 0)));
}

// The buffer is the function's from its first line: whatever the write or
// the manipulator throws, the writer holds nothing.
void sorkiiro::Elenged(manipulator fv)
{
    const std::unique_ptr<char[]> puffer = std::move(_puffer);
    if (_hossz != 0) {
        Atad(puffer.get());
    }
    _s << fv;
}

} // namespace folyammotor
