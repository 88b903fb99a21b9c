// The stream engine's out-of-line parts: the rule for stream failures, the
// paths through the library's own operators, and the beginning and the
// hand-over of the line writer's pieces. What the engine is for is at the
// top of folyammotor.h.

#include "folyammotor.h"

#include <exception>
#include <ostream>
#include <utility>

namespace folyammotor {

namespace {

// Runs `muvelet` with the stream's exception mask cleared, so that nothing
// it does to the state throws, then sets the mask back without the report
// that a mask meeting the state would throw. The mask is set back when
// `muvelet` throws, too. Only a failure comes here: the mask of a stream that
// works is never touched.
template <typename Muvelet>
void MaszkNelkul(std::ios& s, Muvelet muvelet)
{
    const std::ios_base::iostate maszk = s.exceptions();
    const auto visszaallit = [&s, maszk] {
        try {
            s.exceptions(maszk);
        } catch (const std::ios_base::failure&) {
            // That failure is reported, if at all, by the caller, as the
            // standard operators report it.
        }
    };
    s.exceptions(std::ios_base::goodbit);
    try {
        muvelet();
    } catch (...) {
        visszaallit();
        throw;
    }
    visszaallit();
}

// Turns on badbit without throwing for it.
void RosszraAllit(std::ios& s)
{
    MaszkNelkul(s, [&s] { s.setstate(std::ios_base::badbit); });
}

// What a buffer that took only the first `atvett` bytes of the piece
// `darab` leaves, as the insertion that the first byte not taken belongs to
// leaves it: libstdc++'s `<<` sets badbit; libc++'s `<<` of a number or a
// character sets failbit beside it, and its put of std::endl's newline
// badbit alone. Either way the report goes on only when the mask holds
// badbit: libc++ sets the bits inside the handler that swallows any other.
void RovidenAtvett(std::ios& s, const char* darab, std::streamsize atvett)
{
    std::ios_base::iostate bitek = std::ios_base::badbit;
#if defined(_LIBCPP_VERSION)
    if (darab[atvett] != '\n') {
        bitek |= std::ios_base::failbit;
    }
#else
    static_cast<void>(darab);
    static_cast<void>(atvett);
#endif
    MaszkNelkul(s, [&s, bitek] { s.setstate(bitek); });
    if ((s.exceptions() & std::ios_base::badbit) != 0) {
        s.setstate(std::ios_base::badbit);
    }
}

} // namespace

void Veget(std::ios& s)
{
    RosszraAllit(s);
    throw;
}

// The state tells the library's own report from an exception that it let by
// without the rule (libstdc++'s `<<` lets the tied stream's flush throw
// through its sentry, libc++'s `>>` that and the buffer's while white space
// is skipped): a report leaves the state meeting the mask, and a state that
// meets the mask never lets a call get as far as the buffer or the tied
// stream (the sentry fails it first, and that throws).
//
// Without libstdc++ the thread's end has no type to catch it by: it is told
// apart by std::current_exception, which holds nothing for an exception that
// is not C++'s. So there an exception of another language's runtime is taken
// for a thread's end too.
void Elkapva(std::ios& s)
{
    if ((s.rdstate() & s.exceptions()) != 0) {
        throw;
    }
    bool tovabb = (s.exceptions() & std::ios_base::badbit) != 0;
#if !defined(__GLIBCXX__)
    tovabb = tovabb || !std::current_exception();
#endif
    RosszraAllit(s);
    if (tovabb) {
        throw;
    }
}

// ---------------------------------------------------------------------------
// The number reader's path through `>>`
// ---------------------------------------------------------------------------

// An exception that the sentry of `>>` let out and the rule swallowed leaves
// that sentry failed, and so the stream: badbit and failbit, as the library's
// own `>>` leaves a stream whose buffer threw.
FOLYAMMOTOR_SZALVEGET_ELKAPJA void szamolvaso::KonyvtarralOlvas(int& x)
{
    if (!Szabaly(_s, [this, &x] { _s >> x; })) {
        _s.setstate(std::ios_base::failbit);
    }
}

// ---------------------------------------------------------------------------
// The line writer
// ---------------------------------------------------------------------------

// Without memory for the buffer each number goes through `<<` too, which
// needs none.
sorkiiro::sorkiiro(std::ostream& s) : _s(s), _kivetelek(std::uncaught_exceptions())
{
    if (s.width() == 0 &&
        (s.flags() & (std::ios_base::basefield | std::ios_base::showpos |
                      std::ios_base::unitbuf)) == std::ios_base::dec &&
        s.getloc() == std::locale::classic()) {
        _puffer.reset(new (std::nothrow) char[puffermeret]);
    }
}

// At a normal scope exit, what a line left unfinished holds goes over as its
// insertions would have put it there. Nothing but a thread's end may leave
// the destructor, so a failure is left in the stream's state alone,
// whatever the mask asks for, and a thread ended in the hand-over goes on
// from here as from the insertions. While an exception leaves the scope,
// nothing may leave the destructor at all, not even a thread's end: so
// nothing is handed over then. (A thread's end, or an exception of another
// language's runtime, is not counted among the exceptions in flight: one
// that leaves the scope finds the line handed over, with a failure there
// left in the state; a buffer that ends the thread once more there ends the
// process, as in any destructor that the unwinding runs.)
sorkiiro::~sorkiiro() noexcept(false)
{
    if (_hossz == 0 || std::uncaught_exceptions() != _kivetelek) {
        return;
    }
    MaszkNelkul(_s, [this] { Atad(); });
}

// The sentry of an insertion flushes the tied stream only on a good stream,
// and a stream that is not good fails every insertion from then on: that
// one, and all that follow, are left to `<<`, whose sentry fails them as the
// library's does. A flush that throws, and that the rule swallows, ends that
// insertion there: its sentry failed.
FOLYAMMOTOR_SZALVEGET_ELKAPJA bool sorkiiro::Kezd()
{
    if (_hossz != 0) {
        Atad();
    }
    if (!_s.good()) {
        _puffer.reset();
        return false;
    }
    std::ostream* kotes = _s.tie();
    if (kotes == nullptr) {
        return true;
    }
    if (!Szabaly(_s, [kotes] { kotes->flush(); })) {
        _maradek = maradek::semmi;
        _puffer.reset();
        return false;
    }
    if (kotes->good()) {
        return true;
    }
    _maradek = maradek::kozvetlen;
    return false;
}

template <typename Beszuras>
sorkiiro::maradek sorkiiro::Maradek(const Beszuras& beszuras)
{
    const maradek volt = std::exchange(_maradek, maradek::egesz);
    if (volt == maradek::kozvetlen) {
        beszuras();
        Elenged();
    }
    return volt;
}

void sorkiiro::Elenged()
{
    if (_hossz != 0) {
        Atad();
    }
    _puffer.reset();
}

FOLYAMMOTOR_SZALVEGET_ELKAPJA void sorkiiro::Egyenkent(int x)
{
    const auto bajtjai = [this, x] {
        char* eleje = _puffer.get();
        _hossz = static_cast<std::size_t>(
            std::to_chars(eleje + _hossz, eleje + puffermeret, x).ptr - eleje);
    };
    if (Maradek(bajtjai) == maradek::egesz) {
        Szabaly(_s, [this, x] { _s << x; });
    }
}

FOLYAMMOTOR_SZALVEGET_ELKAPJA void sorkiiro::Egyenkent(char c)
{
    if (Maradek([this, c] { _puffer[_hossz++] = c; }) == maradek::egesz) {
        Szabaly(_s, [this, c] { _s << c; });
    }
}

// std::endl is a put and a flush; a put whose sentry failed by an exception
// leaves the flush unmade. The flush after a newline handed over directly
// is the library's, which flushes the tied stream again.
FOLYAMMOTOR_SZALVEGET_ELKAPJA void sorkiiro::Egyenkent(sorveg /*unused*/)
{
    switch (Maradek([this] { _puffer[_hossz++] = '\n'; })) {
    case maradek::egesz:
        Szabaly(_s, [this] { _s << std::endl; });
        break;
    case maradek::kozvetlen:
        Szabaly(_s, [this] { _s.flush(); });
        break;
    case maradek::semmi:
        break;
    }
}

// A line that did not go over whole leaves the stream bad; the line still
// ends with the stream's own flush, which finds the state as std::endl's
// flush would.
FOLYAMMOTOR_SZALVEGET_ELKAPJA void sorkiiro::Lezar()
{
    if (Atad()) {
        Urit();
    } else {
        Szabaly(_s, [this] { _s.flush(); });
    }
}

// A manipulator may change what `<<` does (a caller's own may set the
// basefield, say), so the writer leaves the rest to `<<`.
FOLYAMMOTOR_SZALVEGET_ELKAPJA void sorkiiro::Alkalmaz(std::ostream& (*manipulator)(std::ostream&))
{
    if (_puffer) {
        Elenged();
    }
    Szabaly(_s, [this, manipulator] { manipulator(_s); });
}

// Kezd begins a piece only on a good stream, and nothing in the writer
// fails it before the piece goes over; the sentry's check stands here for a
// caller that changed the stream's state between two insertions.
FOLYAMMOTOR_SZALVEGET_ELKAPJA bool sorkiiro::Atad()
{
    const auto n = static_cast<std::streamsize>(_hossz);
    _hossz = 0;
    if (!_s.good()) {
        Szabaly(_s, [this] { const std::ostream::sentry rendben(_s); });
        return false;
    }
    std::streamsize atvett = 0;
    if (!Szabaly(_s, [this, n, &atvett] { atvett = _s.rdbuf()->sputn(_puffer.get(), n); })) {
        return false;
    }
    if (atvett != n) {
        RovidenAtvett(_s, _puffer.get(), atvett < 0 ? 0 : atvett);
        return false;
    }
    return true;
}

FOLYAMMOTOR_SZALVEGET_ELKAPJA void sorkiiro::Urit()
{
    bool urult = true;
    Szabaly(_s, [this, &urult] { urult = _s.rdbuf()->pubsync() != -1; });
    if (!urult) {
        _s.setstate(std::ios_base::badbit);
    }
}

} // namespace folyammotor
