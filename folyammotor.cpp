// The stream engine's out-of-line parts: the rule for stream failures, the
// paths through the library's own operators, and the beginning and the
// hand-over of the line writer's pieces. What the engine is for is at the
// top of folyammotor.h.

#include "folyammotor.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <ostream>
#include <utility>

namespace folyammotor {

namespace {

// Turns on `bitek` without the report that the mask asks for: clear sets
// the state before it throws that report.
void CsendbenAllit(std::ios& s, std::ios_base::iostate bitek)
{
    try {
        s.setstate(bitek);
    } catch (...) {
        // The caller reports the failure, if at all, as `<<` and `>>` do.
    }
}

} // namespace

void Veget(std::ios& s)
{
    CsendbenAllit(s, std::ios_base::badbit);
    throw;
}

// The state tells the library's own report from an exception that it let by
// without the rule (libstdc++'s `<<` lets the tied stream's flush throw
// through its sentry, libc++'s `>>` that and the buffer's while white space
// is skipped): a report leaves the state meeting the mask, and a state that
// meets the mask never lets a call get as far as the buffer or the tied
// stream (the sentry fails it first, and that throws).
void Kezel(std::ios& s, bool csendben)
{
    const bool jelentes = (s.rdstate() & s.exceptions()) != 0;
    const bool szalvegeLehet = !szalvegeNevvel && !std::current_exception();
    if (!jelentes) {
        CsendbenAllit(s, std::ios_base::badbit);
    }
    if (szalvegeLehet ||
        (!csendben && (jelentes || (s.exceptions() & std::ios_base::badbit) != 0))) {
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
    if (!Szabaly(_s, [this, &x] { _s >> x; })) {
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

// Without memory for the buffer every insertion goes to `<<`, which needs
// none.
sorkiiro::sorkiiro(std::ostream& s)
    : _s(s), _puffer(Sima(s) ? new (std::nothrow) char[puffermeret] : nullptr),
      _mod(_puffer ? mod::ures : mod::konyvtar), _kivetelek(std::uncaught_exceptions())
{
}

// While an exception leaves the scope nothing may leave the destructor, not
// even a thread's end, so nothing is handed over then. (A thread's end, or
// an exception of another language's runtime, is not counted among the
// exceptions in flight: one that leaves the scope finds the line handed
// over.) What the hand-over throws, but for a thread's end, is dropped,
// with the bits that it reports left set: the insertions would have stopped
// there.
sorkiiro::~sorkiiro() noexcept(false)
{
    if (_mod == mod::tart && std::uncaught_exceptions() == _kivetelek) {
        Ellenoriz();
        const auto atad = [this] { Atad(false); };
        Szabaly(_s, atad, true);
    }
}

// The sentry of an insertion flushes the tied stream only on a good stream,
// and a stream that is not good fails every insertion from then on: that
// one, and all that follow, go to `<<`, whose sentry fails them. A flush
// that throws, and that the rule swallows, leaves the stream bad: the
// insertion's sentry failed.
sorkiiro::folytatas sorkiiro::Kezd()
{
    if (_mod == mod::tart) {
        _mod = mod::ures;
        Atad(false);
    }
    if (_mod == mod::konyvtar || !_s.good()) {
        Elenged();
        return folytatas::konyvtarra;
    }
    std::ostream* kotes = _s.tie();
    if (kotes != nullptr && !Szabaly(_s, [kotes] { kotes->flush(); })) {
        Elenged();
        return folytatas::elmarad;
    }
    _mod = mod::tart;
#if defined(FOLYAMMOTOR_ELLENORZES)
    _darabPuffere = _s.rdbuf();
    _darabKotese = _s.tie(); // which the tie's flush may have changed
#endif
    return kotes == nullptr || kotes->good() ? folytatas::gyujt : folytatas::kozvetlenul;
}

// std::endl is a put and a flush. A newline that goes over at once is
// followed by the library's flush, which flushes the tied stream again; a
// put whose sentry failed by an exception leaves the flush unmade.
template <typename T>
void sorkiiro::Beszur(T ertek, bool sorveggel)
{
    switch (Kezd()) {
    case folytatas::gyujt:
        Gyujt(ertek);
        if (sorveggel) {
            Lezar();
        }
        break;
    case folytatas::kozvetlenul:
        Gyujt(ertek);
        Elenged(sorveggel);
        if (sorveggel) {
            Szabaly(_s, [this] { _s.flush(); });
        }
        break;
    case folytatas::konyvtarra:
        Szabaly(_s, [this, ertek, sorveggel] {
            sorveggel ? void(_s << std::endl) : void(_s << ertek);
        });
        break;
    case folytatas::elmarad:
        break;
    }
}

template void sorkiiro::Beszur(int, bool);
template void sorkiiro::Beszur(char, bool);

void sorkiiro::Elenged(bool sorveggel)
{
    if (std::exchange(_mod, mod::konyvtar) == mod::tart) {
        Atad(sorveggel);
    }
    _puffer.reset();
}

// A line that did not go over whole still ends with the stream's own flush,
// which finds the state as std::endl's flush would.
void sorkiiro::Lezar()
{
    _mod = mod::ures;
    if (!Atad(true)) {
        Szabaly(_s, [this] { _s.flush(); });
        return;
    }
    Szabaly(_s, [this] {
        if (_s.rdbuf()->pubsync() == -1) {
            _s.setstate(std::ios_base::badbit);
        }
    });
}

// A manipulator may change what `<<` does (a caller's own may set the
// basefield, say), so the writer leaves the rest to `<<`.
void sorkiiro::Alkalmaz(std::ostream& (*manipulator)(std::ostream&))
{
    Elenged();
    Szabaly(_s, [this, manipulator] { manipulator(_s); });
}

// A piece that does not end with std::endl goes over in two parts, its last
// insertion apart, so that a buffer that throws is known to throw in that
// insertion or before it. The first byte not taken belongs to the insertion
// that fails: it sets badbit, as the library's `<<` does, and with libc++
// failbit beside it unless that byte is std::endl's newline (its put sets
// badbit alone); libc++ sets both inside the handler that swallows any
// report but under a mask with badbit. An insertion that began after it
// fails at its sentry, which sets failbit with libstdc++ and nothing with
// libc++. A buffer that throws has the rule set badbit; what it took of
// its part is not known, so the insertion that the part begins with fails
// (a piece that ends with std::endl goes on to the stream's flush, whose
// sentry sets failbit with libstdc++ wherever it threw). A buffer that
// reports taking more than it was given took nothing that can be placed:
// the part's first insertion fails, as the library's `<<` fails where
// sputn does not report what it was given.
bool sorkiiro::Atad(bool sorveggel)
{
    const std::size_t n = std::exchange(_hossz, 0);
    std::size_t hol = 0;
    bool lefutott = true;
    for (const std::size_t vege : {sorveggel ? n : _utolso, n}) {
        const auto kert = static_cast<std::streamsize>(vege - hol);
        std::streamsize atvett = 0;
        lefutott = kert == 0 || Szabaly(_s, [this, hol, kert, &atvett] {
                       atvett = _s.rdbuf()->sputn(_puffer.get() + hol, kert);
                   });
        if (!lefutott || atvett != kert) {
            hol += static_cast<std::size_t>(atvett > 0 && atvett < kert ? atvett : 0);
            break;
        }
        hol = vege;
    }
    if (hol == n) {
        return true;
    }
#if defined(_LIBCPP_VERSION)
    if (lefutott) {
        CsendbenAllit(_s, sorveggel && hol + 1 == n
                              ? std::ios_base::badbit
                              : std::ios_base::badbit | std::ios_base::failbit);
        if ((_s.exceptions() & std::ios_base::badbit) != 0) {
            _s.setstate(std::ios_base::badbit);
        }
    }
#else
    if (lefutott) {
        _s.setstate(std::ios_base::badbit);
    }
    if (hol < _utolso) {
        _s.setstate(std::ios_base::failbit);
    }
#endif
    return false;
}

#if defined(FOLYAMMOTOR_ELLENORZES)
void sorkiiro::Ellenoriz() const
{
    const bool formaja = _mod != mod::konyvtar && !Sima(_s);
    if (formaja || (_mod == mod::tart &&
                    (!_s.good() || _s.rdbuf() != _darabPuffere || _s.tie() != _darabKotese))) {
        static_cast<void>(std::fprintf(
            stderr,
            "folyammotor::sorkiiro: the stream's %s changed while the writer held it (its "
            "format for the writer's life, the rest for a line's): change it before the writer "
            "is made, once it is gone, or after a manipulator such as std::flush\n",
            formaja ? "format" : "state, buffer or tie"));
        std::abort();
    }
}
#endif

} // namespace folyammotor
