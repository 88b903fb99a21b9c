// The stream engine's cold paths: the rule for stream failures, the paths
// through the library's own operators, the line writer's hand-over and the
// element prompt. What the engine is for is at the top of folyammotor.h.

#include "folyammotor.h"

#include <exception>
#include <iostream>
#include <new>

namespace folyammotor {

namespace {

// Runs `muvelet` with the stream's exception mask cleared, so that nothing
// it does to the state throws, then sets the mask back without the report
// that a mask meeting the state would throw. The mask is set back when
// `muvelet` throws, too.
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

// Runs one call of a standard operator (`>>`, `<<`, std::endl, flush), the
// path of a stream that the fast paths leave to the library, and holds what
// the call lets out to the same rule. Two kinds of exception get out of it:
// - the library's own: its report, an ios_base::failure for a state that
//   meets the mask (failbit with failbit in the mask, say), or an exception
//   of the buffer that the library has handled by the rule (badbit set, and
//   in the mask). It goes on unchanged, with no badbit added;
// - one that the library lets by without the rule, from the tied stream's
//   flush or from the buffer while white space is skipped, in its sentry
//   (libstdc++'s `<<`, libc++'s `>>`). It goes to Elkapva.
// The state tells them apart: the first leaves it meeting the mask, the
// second leaves it as it was, and a state that meets the mask never lets a
// call get as far as the buffer or the tied stream (the sentry fails it
// first, and that throws). Whether the second kind was swallowed; the
// sentry that let it by has then failed.
template <typename Muvelet>
FOLYAMMOTOR_SZALVEGET_ELKAPJA bool Szabvannyal(std::ios& s, Muvelet muvelet)
{
    try {
        muvelet();
    } catch (const szalvege&) {
        Veget(s);
    } catch (...) {
        if ((s.rdstate() & s.exceptions()) != 0) {
            throw;
        }
        Elkapva(s);
        return true;
    }
    return false;
}

// What a buffer that took only the first `atvett` bytes of the piece
// `darab` leaves in the state, as the insertion that the first byte not
// taken belongs to leaves it: libstdc++'s `<<` sets badbit; libc++'s `<<` of
// a number or a character sets failbit beside it, and its put of
// std::endl's newline badbit alone.
std::ios_base::iostate Rovidre(const char* darab, std::streamsize atvett)
{
#if defined(_LIBCPP_VERSION)
    if (darab[atvett] != '\n') {
        return std::ios_base::badbit | std::ios_base::failbit;
    }
#else
    static_cast<void>(darab);
    static_cast<void>(atvett);
#endif
    return std::ios_base::badbit;
}

} // namespace

void Veget(std::ios& s)
{
    RosszraAllit(s);
    throw;
}

// Without libstdc++ (libc++, Microsoft's library) the thread's end has no
// type to catch it by: it is told apart by std::current_exception, which
// holds nothing for an exception that is not C++'s. So there an exception
// of another language's runtime is taken for a thread's end too, and goes
// on whatever the mask.
void Elkapva(std::ios& s)
{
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
void szamolvaso::Atvesz(int& x)
{
    if (Szabvannyal(_s, [this, &x] { _s >> x; })) {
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

// The line goes over under one sentry, and the stream buffer is flushed
// right after it, with the outcomes of the insertions and std::endl that
// they stand for: a tall matrix is a million lines of one number each, and
// the stream's own overhead per line is what its run costs.
//
// Atad returns false when the line did not go over whole, which leaves the
// stream bad, and also when its sentry found the stream not good, merely
// failed say, and handed nothing over. Either way the line ends with the
// stream's own flush, which finds the state as std::endl's flush would.
void sorkiiro::Sorvege()
{
    if (!_puffer) {
        // std::endl, in the two calls it makes.
        if (Konyvtarral([this] { _s.put(_s.widen('\n')); })) {
            Konyvtarral([this] { _s.flush(); });
        }
        return;
    }
    Jel('\n');
    if (Atad()) {
        Urit();
    } else {
        Szabvannyal(_s, [this] { _s.flush(); });
    }
}

// Hands what is collected to the stream buffer as write does, under a
// sentry that flushes the tied stream; whether all of it went.
//
// Atad and Urit stand in for write and flush so that the standard's rule
// holds where libstdc++ departs from it: its sentry, in write as in `<<`,
// lets an exception from the tied stream's flush escape with badbit clear.
// Here the sentry is made inside the try block, and that exception follows
// the rule like any other.
FOLYAMMOTOR_SZALVEGET_ELKAPJA bool sorkiiro::Atad()
{
    const auto n = static_cast<std::streamsize>(_hossz);
    _hossz = 0;
    bool atment = false;
    try {
        const std::ostream::sentry rendben(_s);
        if (rendben) {
            const std::streamsize atvett = _s.rdbuf()->sputn(_puffer.get(), n);
            atment = atvett == n;
            if (!atment) {
                _s.setstate(Rovidre(_puffer.get(), atvett < 0 ? 0 : atvett));
            }
        }
    } catch (const szalvege&) {
        Veget(_s);
    } catch (...) {
        Elkapva(_s);
    }
    return atment;
}

// Flushes the stream buffer as flush does; it runs right after Atad, whose
// sentry has flushed the tied stream.
FOLYAMMOTOR_SZALVEGET_ELKAPJA void sorkiiro::Urit()
{
    bool urult = false;
    try {
        urult = _s.rdbuf()->pubsync() != -1;
    } catch (const szalvege&) {
        Veget(_s);
    } catch (...) {
        Elkapva(_s);
        return;
    }
    if (!urult) {
        _s.setstate(std::ios_base::badbit);
    }
}

// The insertions of a stream that the writer leaves to `<<`: the cold path,
// out of line, so that the inline Szam and Jel stay small.
void sorkiiro::Beszur(int x)
{
    Konyvtarral([this, x] { _s << x; });
}

void sorkiiro::Beszur(char c)
{
    Konyvtarral([this, c] { _s << c; });
}

namespace {

// The flush that the sentry of an insertion makes as it ends, on a unitbuf
// stream, when no exception is in flight: on a stream that is still good,
// as the standard and libc++ have it, and on one gone bad too, as libstdc++ 12
// has it. It fails as the standard says: badbit is set, whatever the mask,
// and nothing goes on but a thread's end. Whether it failed.
FOLYAMMOTOR_SZALVEGET_ELKAPJA bool OrszemUrit(std::ostream& s)
{
#if defined(__GLIBCXX__)
    const bool urit = s.rdbuf() != nullptr;
#else
    const bool urit = s.rdbuf() != nullptr && s.good();
#endif
    if (!urit || std::uncaught_exceptions() != 0) {
        return false;
    }
    bool urult = false;
    try {
        urult = s.rdbuf()->pubsync() != -1;
    } catch (const szalvege&) {
        Veget(s);
    } catch (...) {
        MaszkNelkul(s, [&s] { Elkapva(s); });
        return true;
    }
    if (!urult) {
        RosszraAllit(s);
    }
    return !urult;
}

} // namespace

// One use of the stream by the library, held to the rule by Szabvannyal. On
// a unitbuf stream it is made with unitbuf off, and the flush that its
// sentry would make as it ends is made here, where the sentry was made and
// ended normally: not after an exception. What the writer stands for goes
// on unless an exception was swallowed, or that flush failed, which ends
// the writer.
template <typename Muvelet>
bool sorkiiro::Konyvtarral(Muvelet muvelet)
{
    if (_megakadt) {
#if defined(__GLIBCXX__)
        // libstdc++'s sentry fails a stream that is no longer good; the
        // failbit is set quietly here, as the failed flush that ended the
        // writer lets nothing out.
        MaszkNelkul(_s, [this] { _s.setstate(std::ios_base::failbit); });
#endif
        return false;
    }
    if ((_s.flags() & std::ios_base::unitbuf) == 0) {
        return !Szabvannyal(_s, muvelet);
    }
    _s.unsetf(std::ios_base::unitbuf);
    bool elnyelve = false;
    try {
        elnyelve = Szabvannyal(_s, muvelet);
    } catch (...) {
        _s.setf(std::ios_base::unitbuf);
        throw;
    }
    _s.setf(std::ios_base::unitbuf);
    _megakadt = !elnyelve && OrszemUrit(_s);
    return !elnyelve && !_megakadt;
}

// ---------------------------------------------------------------------------
// The element prompt
// ---------------------------------------------------------------------------

void Elembeker(int& x, int k, int g)
{
    std::cout << "kerem a(z) " << k << ". sor," << g << ". elemet:" << std::endl;
    std::cin >> x;
}

} // namespace folyammotor
