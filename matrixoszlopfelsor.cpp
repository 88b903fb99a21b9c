// The enumerator, in the order a reader meets it:
// - the constructors, then the walk (First, Next, Current, End) and Feltolt;
// - copies and moves;
// - the standard's rule for stream failures, which both text forms keep;
// - the reading form, >>, with its number reader;
// - the writing form, <<, with its line writer;
// - the element prompt, Elembeker.

#include "matrixoszlopfelsor.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <iostream>
#include <locale>
#include <new>
#include <streambuf>
#include <utility>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

// Indices are ints throughout, like the counts they run up to; a count is
// never negative, so an index below it is a valid position.

matrixoszlopfelsor::matrixoszlopfelsor() : matrixoszlopfelsor(10, 10) {}

// Each row is sized on its own, so that no row is made when there are none:
// 0 rows of a huge column count hold nothing.
matrixoszlopfelsor::matrixoszlopfelsor(int s, int o)
    : _oszlop(std::max(o, 0)), _sor(std::max(s, 0)), m(_sor)
{
    for (int k = 0; k < _sor; ++k) {
        m[k].resize(_oszlop);
    }
}

matrixoszlopfelsor::matrixoszlopfelsor(const matrix& t)
    : matrixoszlopfelsor(static_cast<int>(t.size()), t.empty() ? 0 : static_cast<int>(t[0].size()))
{
    for (int k = 0; k < _sor; ++k) {
        // A row shorter than row 0 is copied as far as it goes.
        const int hossz = std::min(_oszlop, static_cast<int>(t[k].size()));
        for (int g = 0; g < hossz; ++g) {
            m[k][g] = t[k][g];
        }
    }
}

// ---------------------------------------------------------------------------
// The walk
// ---------------------------------------------------------------------------

void matrixoszlopfelsor::First()
{
    i = 0;
    j = 0;
}

void matrixoszlopfelsor::Next()
{
    if (End()) {
        return;
    }
    if (i < _sor - 1) {
        ++i;
    } else {
        ++j;
        i = 0;
    }
}

int matrixoszlopfelsor::Current() const
{
    return m[i][j];
}

bool matrixoszlopfelsor::End() const
{
    // The cursor never goes below 0, and Next stops at the first position
    // past the matrix. With no rows there is no element in any column.
    return i >= _sor || j >= _oszlop;
}

void matrixoszlopfelsor::Feltolt()
{
    for (int k = 0; k < _sor; ++k) {
        for (int g = 0; g < _oszlop; ++g) {
            Elembeker(m[k][g], k, g);
        }
    }
}

// ---------------------------------------------------------------------------
// Copies and moves
// ---------------------------------------------------------------------------

// The copy is made beside the old matrix and only then takes its place, so
// that running out of memory part way leaves the target whole.
matrixoszlopfelsor& matrixoszlopfelsor::operator=(const matrixoszlopfelsor& t)
{
    if (this != &t) {
        matrixoszlopfelsor masolat(t);
        *this = std::move(masolat);
    }
    return *this;
}

// The moves are written out because defaulted ones would copy the counts and
// the cursor, and leave them in the source beside its emptied m: a source
// that says it has rows it does not hold. Here the counts and the cursor go
// with the matrix and the source is left 0 by 0.
//
// A vector that a move constructs from is left empty, so the constructor
// needs no clear; after a move assignment a vector is only valid and
// unspecified in general, so the assignment clears it.
matrixoszlopfelsor::matrixoszlopfelsor(matrixoszlopfelsor&& t) noexcept
    : _oszlop(std::exchange(t._oszlop, 0)), _sor(std::exchange(t._sor, 0)),
      i(std::exchange(t.i, 0)), j(std::exchange(t.j, 0)), m(std::move(t.m))
{
}

matrixoszlopfelsor& matrixoszlopfelsor::operator=(matrixoszlopfelsor&& t) noexcept
{
    if (this != &t) {
        _oszlop = std::exchange(t._oszlop, 0);
        _sor = std::exchange(t._sor, 0);
        i = std::exchange(t.i, 0);
        j = std::exchange(t.j, 0);
        m = std::move(t.m);
        t.m.clear();
    }
    return *this;
}

// ---------------------------------------------------------------------------
// The standard's rule for stream failures, which the reading and the writing
// form both keep: a failure of a stream's buffer or tied stream sets badbit,
// and the exception goes on only when the stream's mask holds badbit.
// ---------------------------------------------------------------------------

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

// A thread ended inside the stream (pthread_exit, or a cancellation at a
// read or write) unwinds its stack with an exception that every handler must
// let go on. libstdc++ names it abi::__forced_unwind, and its own operators
// catch it by that name, set badbit and let it go on; so do the handlers
// here, ahead of the handler of every other exception. Every other
// exception, one of another language's runtime included, follows the rule.
// Elsewhere the thread's end has no name: see Elkapva.
#if defined(__GLIBCXX__)
using szalvege = abi::__forced_unwind;
#else
struct szalvege {
};
#endif

// A handler of a thread's end binds a reference that libstdc++'s runtime
// leaves null: it hands no object for a thread's end, to the handlers of its
// own operators either, and the reference is never read. So the functions
// that hold such a handler are left out of UndefinedBehaviorSanitizer's
// check of references against null, and only of that.
#if defined(__GLIBCXX__) && defined(__GNUC__)
#define SZALVEGET_ELKAPJA __attribute__((no_sanitize("null")))
#else
#define SZALVEGET_ELKAPJA
#endif

// The handler of a thread's end: badbit is set, and the end goes on.
[[noreturn]] void Veget(std::ios& s)
{
    RosszraAllit(s);
    throw;
}

// Called from the handler of any other exception thrown by a use of a
// stream's buffer or tied stream, it applies the standard's rule for
// formatted input and output: badbit is set, and the exception goes on only
// when the stream's mask holds badbit.
//
// The fast paths that read and write numbers hold their try blocks and
// handlers in place, in each function of theirs, rather than hand each use
// to a wrapper as Szabvannyal takes a call: they run once per number, and a
// try block costs nothing while nothing throws, where a wrapper would add a
// call and a closure to every number that the compiler did not inline.
//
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
SZALVEGET_ELKAPJA bool Szabvannyal(std::ios& s, Muvelet muvelet)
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

// ---------------------------------------------------------------------------
// The reading form and its number reader
// ---------------------------------------------------------------------------

// The reader's bounds are those of a 32-bit int: a magnitude stops growing at
// 2^32, and -2^31 and 2^31 - 1 are where a number is clamped.
static_assert(sizeof(int) * CHAR_BIT == 32, "the number reader's bounds are a 32-bit int's");

// Reads ints from a stream as `s >> x` does: white space skipped, an
// optional sign and the decimal digits that follow taken, a number out of
// range clamped with the stream failed, anything else stored as 0 with the
// stream failed, and nothing stored once the stream is no longer good. It
// takes the characters straight from the stream buffer, so a matrix of
// millions of numbers is read several times faster. A stream whose locale or
// flags would make `s >> x` read otherwise is read with `s >> x`.
//
// A failure of the buffer or the tied stream follows the standard's rule for
// formatted input (see Elkapva), on the path through `>>` too. libc++'s own
// `>>` departs from it where its sentry flushes the tied stream or skips
// white space: an exception there escapes with badbit clear. The tied stream
// is flushed once, before the first number: nothing is written to it in
// between.
class szamolvaso
{
public:
    explicit szamolvaso(std::istream& s)
        : _s(s), _ct(std::use_facet<std::ctype<char>>(s.getloc())),
          _gyors(s.getloc() == std::locale::classic() &&
                 (s.flags() & (std::ios_base::basefield | std::ios_base::skipws)) ==
                     (std::ios_base::dec | std::ios_base::skipws))
    {
    }

    void Olvas(int& x)
    {
        if (!_gyors) {
            Atvesz(x);
        } else if (Elokeszit()) {
            Szamot(x);
        }
    }

private:
    using jel = std::char_traits<char>;

    // One number read with `>>`. An exception that its sentry let out and
    // the rule swallowed leaves the sentry failed, and so the stream.
    void Atvesz(int& x)
    {
        if (Szabvannyal(_s, [this, &x] { _s >> x; })) {
            _s.setstate(std::ios_base::failbit);
        }
    }

    // What the stream's sentry does before a number: a stream that is not
    // good only fails; otherwise the tied stream is flushed and white space
    // skipped, and the end of input there fails the stream. Whether a number
    // may follow.
    SZALVEGET_ELKAPJA bool Elokeszit()
    {
        if (!_s.good()) {
            _s.setstate(std::ios_base::failbit);
            return false;
        }
        std::ios_base::iostate allapot = std::ios_base::goodbit;
        try {
            if (!_kotottUritve) {
                // The tied stream is flushed before the first read; nothing
                // can be written to it between this read and the next.
                _kotottUritve = true;
                if (_s.tie() != nullptr) {
                    _s.tie()->flush();
                }
            }
            std::streambuf& b = *_s.rdbuf();
            jel::int_type c = b.sgetc();
            while (!jel::eq_int_type(c, jel::eof()) &&
                   _ct.is(std::ctype_base::space, jel::to_char_type(c))) {
                c = b.snextc();
            }
            if (jel::eq_int_type(c, jel::eof())) {
                allapot = std::ios_base::eofbit;
            }
        } catch (const szalvege&) {
            Veget(_s);
        } catch (...) {
            Elkapva(_s);
        }
        if (_s.good() && allapot == std::ios_base::goodbit) {
            return true;
        }
        _s.setstate(allapot | std::ios_base::failbit);
        return false;
    }

    // The sign and digits of one number. x is stored only once the number
    // has ended, so a buffer that throws part way leaves it as it was.
    SZALVEGET_ELKAPJA void Szamot(int& x)
    {
        std::ios_base::iostate allapot = std::ios_base::goodbit;
        try {
            std::streambuf& b = *_s.rdbuf();
            jel::int_type c = b.sgetc();
            const auto karakter = [&c] {
                return jel::eq_int_type(c, jel::eof()) ? '\0' : jel::to_char_type(c);
            };
            const bool negativ = karakter() == '-';
            if (negativ || karakter() == '+') {
                c = b.snextc();
            }
            // The magnitude stops growing once it is out of range either way.
            constexpr unsigned long long tullepve = 1ULL << 32;
            unsigned long long ertek = 0;
            bool vanSzamjegy = false;
            for (char d = karakter(); d >= '0' && d <= '9'; d = karakter()) {
                vanSzamjegy = true;
                if (ertek < tullepve) {
                    ertek = ertek * 10 + static_cast<unsigned long long>(d - '0');
                }
                c = b.snextc();
            }

            if (jel::eq_int_type(c, jel::eof())) {
                allapot = std::ios_base::eofbit;
            }
            if (!vanSzamjegy) {
                x = 0;
                allapot |= std::ios_base::failbit;
            } else if (negativ) {
                if (ertek > 1ULL << 31) {
                    x = INT_MIN;
                    allapot |= std::ios_base::failbit;
                } else {
                    x = static_cast<int>(-static_cast<long long>(ertek));
                }
            } else {
                if (ertek > INT_MAX) {
                    x = INT_MAX;
                    allapot |= std::ios_base::failbit;
                } else {
                    x = static_cast<int>(ertek);
                }
            }
        } catch (const szalvege&) {
            Veget(_s);
        } catch (...) {
            Elkapva(_s);
        }
        if (allapot != std::ios_base::goodbit) {
            _s.setstate(allapot);
        }
    }

    std::istream& _s;
    const std::ctype<char>& _ct;
    bool _gyors;
    bool _kotottUritve = false;
};

} // namespace

// Here and in << the loops run over i and j, the operator's own indices of
// row and column; the cursor's fields t.i and t.j are left alone.
std::istream& operator>>(std::istream& s, matrixoszlopfelsor& t)
{
    szamolvaso be(s);

    // The counts are read into locals and each is checked as soon as it is
    // read, before anything is allocated; only a checked shape, with its
    // matrix, is stored. So the enumerator keeps its invariant even when the
    // stream throws, and a count that is not read keeps its earlier value.
    int sor = t._sor;
    be.Olvas(sor);
    if (sor < 0 || sor > matrixoszlopfelsor::maxsor) {
        sor = 0;
        s.setstate(std::ios_base::failbit);
    }
    int oszlop = t._oszlop;
    be.Olvas(oszlop);
    if (oszlop < 0 || static_cast<long long>(sor) * oszlop > matrixoszlopfelsor::maxelem) {
        oszlop = 0;
        s.setstate(std::ios_base::failbit);
    }

    try {
        t.m.resize(sor);
        for (int i = 0; i < sor; ++i) {
            t.m[i].resize(oszlop);
        }
    } catch (...) {
        // Out of memory part way, some rows may have the new width and some
        // the old: the one shape sure to be the matrix's is the empty one,
        // and its memory is given back.
        t.m = matrix();
        t._sor = 0;
        t._oszlop = 0;
        throw;
    }
    t._sor = sor;
    t._oszlop = oszlop;

    for (int i = 0; i < t._sor; ++i) {
        for (int j = 0; j < t._oszlop; ++j) {
            if (!s.good()) {
                // No read stores anything now; each would only fail the
                // stream, so the first of them stands for all.
                s.setstate(std::ios_base::failbit);
                return s;
            }
            be.Olvas(t.m[i][j]);
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// The writing form and its line writer
// ---------------------------------------------------------------------------

// The loops' i and j are the operator's own, as in >>.
std::ostream& operator<<(std::ostream& s, const matrixoszlopfelsor& t)
{
    matrixoszlopfelsor_belso::sorkiiro ki(s);
    ki.Szam(t._sor);
    ki.Jel(',');
    ki.Szam(t._oszlop);
    ki.Sorvege();
    for (int i = 0; i < t._sor; ++i) {
        for (int j = 0; j < t._oszlop; ++j) {
            ki.Szam(t.m[i][j]);
            if (j < t._oszlop - 1) {
                ki.Jel(',');
            }
        }
        ki.Sorvege();
    }
    return s;
}

namespace matrixoszlopfelsor_belso {

// `<<` writes an int as to_chars does only in decimal, with no plus sign,
// no padding and the classic locale's digits and grouping; and without
// unitbuf, which has every insertion flush on its own. Without memory for
// the buffer each number goes through `<<` too, which needs none.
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

// The line goes over and is flushed under one sentry, with the outcomes of
// the insertions and std::endl that it stands for: a tall matrix is a
// million lines of one number each, and the stream's own overhead per line
// is what its run costs.
//
// Atad returns false when the line did not go over whole, which leaves the
// stream bad, and also when its sentry found the stream not good, merely
// failed say, and handed nothing over. Either way the line ends with the
// stream's own flush, which finds the state as std::endl's flush would.
void sorkiiro::Sorvege()
{
    if (!_puffer) {
        Szabvannyal(_s, [this] { _s << std::endl; });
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
SZALVEGET_ELKAPJA bool sorkiiro::Atad()
{
    const auto n = static_cast<std::streamsize>(_hossz);
    _hossz = 0;
    bool atment = false;
    try {
        const std::ostream::sentry rendben(_s);
        if (rendben) {
            atment = _s.rdbuf()->sputn(_puffer.get(), n) == n;
            if (!atment) {
                _s.setstate(std::ios_base::badbit);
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
SZALVEGET_ELKAPJA void sorkiiro::Urit()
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
    Szabvannyal(_s, [this, x] { _s << x; });
}

void sorkiiro::Beszur(char c)
{
    Szabvannyal(_s, [this, c] { _s << c; });
}

} // namespace matrixoszlopfelsor_belso

// ---------------------------------------------------------------------------
// The element prompt
// ---------------------------------------------------------------------------

void Elembeker(int& x, int k, int g)
{
    std::cout << "kerem a(z) " << k << ". sor," << g << ". elemet:" << std::endl;
    std::cin >> x;
}
