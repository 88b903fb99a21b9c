// The stream engine's out-of-line parts: the rule for stream failures, the
// number reader's path through `>>`, and what the line writer does as a
// line goes over or to `<<`. What the engine is for is at the top of
// folyammotor.h.

#include "folyammotor.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>
#include <utility>

namespace folyammotor {

// The state tells the library's own report from an exception that it let by
// without the rule (libstdc++'s output sentry lets the tied stream's flush
// throw through, libc++'s `>>` that and the buffer's while white space is
// skipped): a report leaves the state meeting the mask, and a state that
// meets the mask never lets a call get as far as the buffer or the tied
// stream (the sentry fails it first, and that throws). Any other exception
// sets badbit; either goes on once the state meets the mask.
void Kezel(std::ios& s)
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
// that sentry failed, and so the stream: badbit and failbit, as the library's
// own `>>` leaves a stream whose buffer threw.
void szamolvaso::KonyvtarralOlvas(int& x)
{
    if (!Vegrehajt(_s, [this, &x] { _s >> x; })) {
        _s.setstate(std::ios_base::failbit);
    }
}

// ---------------------------------------------------------------------------
// The line writer
// ---------------------------------------------------------------------------

bool sorkiiro::Sima(const std::ostream& s)
{
    return s.width() == 0 &&
           (s.flags() & (std::ios_base::basefield | std::ios_base::showpos |
                         std::ios_base::unitbuf)) == std::ios_base::dec &&
           KlasszikusFacetek<std::num_put<char>, std::numpunct<char>, std::ctype<char>>(s.getloc());
}

template <typename T>
void sorkiiro::Beszur(T ertek)
{
    if (_puffer) {
        Atad();
        Gyujt(ertek);
    } else {
        Vegrehajt(_s, [this, ertek] { _s << ertek; });
    }
}

template void sorkiiro::Beszur(int);
template void sorkiiro::Beszur(char);
template void sorkiiro::Beszur(manipulator);

void sorkiiro::Lezar()
{
    Atad();
    Vegrehajt(_s, [this] { _s.flush(); });
}

void sorkiiro::Atad()
{
#if defined(FOLYAMMOTOR_ELLENORZES)
    if (!Sima(_s)) {
        static_cast<void>(std::fputs(
            "folyammotor::sorkiiro: the stream's format changed while "
            "the writer held it: change it before the writer is made or once it is gone\n",
            stderr));
        std::abort();
    }
#endif
    const auto n = static_cast<std::streamsize>(std::exchange(_hossz, 0));
    Vegrehajt(_s, [this, n] { _s.write(_puffer.get(), n); });
}

void sorkiiro::Elenged()
{
    if (_hossz != 0) {
        Atad();
    }
    _puffer.reset();
}

} // namespace folyammotor
