// The stream engine: how the program reads and writes its numbers.
//
// A reader of the enumerator may pass this file by. The enumerator's two
// text forms, the demonstrations' walk lines and the element prompt's answer
// read and write their numbers through it, and it gives them what `s >> x`,
// `s << x`, `s << c` and `s << std::endl` would give, only faster: on a
// plain stream it takes the characters straight from the stream buffer and
// collects each line before handing it over, which makes a matrix of
// millions of numbers go several times faster. Where a stream is not plain,
// it calls those operators themselves. It changes no flag of any stream, and
// knows nothing of matrices.
//
// What it promises:
// - the bytes written, the values stored, the state bits left and the
//   exceptions are those of the standard operators, with two departures on
//   a fast path: a tied stream whose flush succeeds is flushed once per
//   reader and once per piece the writer hands over, and a buffer that
//   takes part of a piece without failing, or reports taking what it was
//   not given, is left with what it took;
// - a failure of the stream's buffer or of its tied stream follows the
//   standard's rule for formatted input and output (see Kezel): badbit is
//   set, and the exception goes on only when the stream's exception mask
//   holds badbit. That holds on the paths through the library's own `>>`
//   and `<<` too, where a library lets such an exception by;
// - a thread ended inside the stream (a forced unwind) sets badbit and goes
//   on ending;
// - they hold while the caller leaves the stream to the line writer as
//   sorkiiro says: a build with the project's assertions checks it.
// docs/streams-and-memory.md says where each library departs from the rule,
// and what that costs a caller.

#ifndef FOLYAMMOTOR_H
#define FOLYAMMOTOR_H

#include <charconv>
#include <climits>
#include <cstddef>
#include <istream>
#include <locale>
#include <memory>
#include <ostream>
#include <streambuf>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

namespace folyammotor {

// ---------------------------------------------------------------------------
// The rule for stream failures
// ---------------------------------------------------------------------------

// A thread ended inside the stream (pthread_exit, or a cancellation at a
// read or write) unwinds its stack with an exception that every handler must
// let go on. libstdc++ names it abi::__forced_unwind, and its own operators
// catch it by that name, set badbit and let it go on; so does Szabaly, ahead
// of its handler of every other exception. With libstdc++, every other
// exception, one of another language's runtime included, is held to the
// rule (Kezel). Elsewhere the thread's end has no name, and szalvege is a
// placeholder that nothing throws: Kezel tells the thread's end apart there.
//
// The thread's end is told apart by its handler's type, not by throwing it
// again inside a handler of every exception: libstdc++ counts an exception
// of another runtime thrown again among std::uncaught_exceptions() for good.
//
// That handler binds a reference that libstdc++'s runtime leaves null: it
// hands no object for a thread's end, to the handlers of its own operators
// either, and the reference is never read. So Szabaly, which holds that
// handler, every function it is inlined into, and the writer's destructor
// are left out of UndefinedBehaviorSanitizer's check of references against
// null (FOLYAMMOTOR_SZALVEGET_ELKAPJA, on the declaration), and only of
// that: GCC makes the check where the handler ends up. A function that
// inlines Szabaly without it fails the sanitize preset's tests of a thread
// ended in the stream, where they reach it.
#if defined(__GLIBCXX__)
using szalvege = abi::__forced_unwind;
constexpr bool szalvegeNevvel = true;
#define FOLYAMMOTOR_SZALVEGET_ELKAPJA __attribute__((no_sanitize("null")))
#else
struct szalvege {
};
constexpr bool szalvegeNevvel = false;
#define FOLYAMMOTOR_SZALVEGET_ELKAPJA
#endif

// Szabaly is always inlined: a number's steps run inside it, and a call of
// it for each of them would cost more than the number's own work.
#if defined(__GNUC__)
#define FOLYAMMOTOR_MINDIG_BELE __attribute__((always_inline))
#else
#define FOLYAMMOTOR_MINDIG_BELE
#endif

// Whether the facets F... of `hely` are the classic locale's own, in which
// `<<` and `>>` of an int do as to_chars and from_chars. Telling facets
// apart by their address allocates nothing; == on locales may.
template <typename... F>
bool KlasszikusFacetek(const std::locale& hely)
{
    const std::locale& klasszikus = std::locale::classic();
    return ((&std::use_facet<F>(hely) == &std::use_facet<F>(klasszikus)) && ...);
}

// Called in the handler of a thread's end: badbit is set, and the end goes
// on.
[[noreturn]] void Veget(std::ios& s);

// Called in a handler of any other exception thrown by a use of a stream's
// buffer or tied stream, or let out by a standard operator:
// - an exception with the state meeting the mask is the library's own
//   report (failbit with failbit in the mask, say, or the buffer's exception
//   that the library has handled by the rule), and goes on unchanged;
// - any other sets badbit, and goes on only when the mask holds badbit, or
//   never when `csendben`.
// Without libstdc++ (libc++, Microsoft's library) an exception that
// std::current_exception cannot hold, one that is not C++'s, is taken for a
// thread's end.
void Kezel(std::ios& s, bool csendben = false);

// Runs `muvelet`, a use of the stream's buffer, its tied stream or a
// standard operator on it, under the rule: a thread's end goes to Veget, any
// other exception to Kezel (`csendben` as there). Whether it ran to its end;
// false when Kezel swallowed what it threw.
//
// It is inline, and so are the hot paths that use it: a try block costs
// nothing while nothing throws.
template <typename Muvelet>
FOLYAMMOTOR_SZALVEGET_ELKAPJA FOLYAMMOTOR_MINDIG_BELE inline bool
Szabaly(std::ios& s, Muvelet muvelet, bool csendben = false)
{
    try {
        muvelet();
        return true;
    } catch (const szalvege&) {
        Veget(s);
    } catch (...) {
        Kezel(s, csendben);
    }
    return false;
}

// ---------------------------------------------------------------------------
// The number reader
// ---------------------------------------------------------------------------

// The reader's bounds are those of a 32-bit int: a magnitude stops growing
// once it reaches 2^32, past both bounds, and -2^31 and 2^31 - 1 are where a
// number is clamped.
static_assert(sizeof(int) * CHAR_BIT == 32, "the number reader's bounds are a 32-bit int's");

// Reads ints from a stream as `s >> x` does: white space skipped, an
// optional sign and the decimal digits that follow taken, a number out of
// range clamped with the stream failed, anything else stored as 0 with the
// stream failed, and nothing stored once the stream is no longer good.
//
// On a stream with the classic locale's facets (num_get, numpunct and
// ctype), skipws and a decimal basefield it allocates nothing, and it
// takes the characters straight from the stream buffer. There it flushes
// the tied stream before its first number, and again before each later
// number that finds the tied stream no longer good (after a flush that
// failed, say), where `>>` flushes it before every number: a tied stream
// whose flush succeeds is flushed once per reader. (A pending width changes
// nothing here: `>>` of an int does not read it.) A stream with other facets
// or other of those flags is read with `s >> x`.
class szamolvaso
{
public:
    explicit szamolvaso(std::istream& s)
        : _s(s), _ct(std::use_facet<std::ctype<char>>(s.getloc())),
          _gyors(KlasszikusFacetek<std::num_get<char>, std::numpunct<char>, std::ctype<char>>(
                     s.getloc()) &&
                 (s.flags() & (std::ios_base::basefield | std::ios_base::skipws)) ==
                     (std::ios_base::dec | std::ios_base::skipws))
    {
    }

    // As `s >> x`. The hot path, one call per number, is inline.
    void Olvas(int& x)
    {
        if (!_gyors) {
            KonyvtarralOlvas(x);
        } else if (Elokeszit()) {
            Szamot(x);
        }
    }

    // Olvas, written as `>>`: `be >> x >> y`.
    szamolvaso& operator>>(int& x)
    {
        Olvas(x);
        return *this;
    }

private:
    using jel = std::char_traits<char>;

    // One number read with `>>`: the cold path, out of line.
    FOLYAMMOTOR_SZALVEGET_ELKAPJA void KonyvtarralOlvas(int& x);

    // What the stream's sentry does before a number: a stream that is not
    // good only fails; otherwise the tied stream is flushed (see the class
    // comment) and white space skipped, and the end of input there fails the
    // stream. Whether a number may follow.
    FOLYAMMOTOR_SZALVEGET_ELKAPJA bool Elokeszit()
    {
        if (!_s.good()) {
            _s.setstate(std::ios_base::failbit);
            return false;
        }
        std::ios_base::iostate allapot = std::ios_base::goodbit;
        Szabaly(_s, [this, &allapot] {
            std::ostream* kotes = _s.tie();
            if (kotes != nullptr && (!_kotottUritve || !kotes->good())) {
                _kotottUritve = true;
                kotes->flush();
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
        });
        if (_s.good() && allapot == std::ios_base::goodbit) {
            return true;
        }
        _s.setstate(allapot | std::ios_base::failbit);
        return false;
    }

    // The sign and digits of one number. x is stored only once the number
    // has ended, so a buffer that throws part way leaves it as it was.
    FOLYAMMOTOR_SZALVEGET_ELKAPJA void Szamot(int& x)
    {
        std::ios_base::iostate allapot = std::ios_base::goodbit;
        Szabaly(_s, [this, &x, &allapot] {
            std::streambuf& b = *_s.rdbuf();
            jel::int_type c = b.sgetc();
            const auto karakter = [&c] {
                return jel::eq_int_type(c, jel::eof()) ? '\0' : jel::to_char_type(c);
            };
            const bool negativ = karakter() == '-';
            if (negativ || karakter() == '+') {
                c = b.snextc();
            }
            // Past 2^32 the number is out of range either way, and the
            // magnitude stops growing there.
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
            } else if (ertek > (negativ ? 1ULL << 31 : INT_MAX)) {
                x = negativ ? INT_MIN : INT_MAX;
                allapot |= std::ios_base::failbit;
            } else {
                x = static_cast<int>(negativ ? -static_cast<long long>(ertek)
                                             : static_cast<long long>(ertek));
            }
        });
        if (allapot != std::ios_base::goodbit) {
            _s.setstate(allapot);
        }
    }

    std::istream& _s;
    const std::ctype<char>& _ct;
    bool _gyors;
    bool _kotottUritve = false;
};

// ---------------------------------------------------------------------------
// The line writer
// ---------------------------------------------------------------------------

// Writes lines of ints and chars to a stream, with the bytes, the flushes,
// the state bits and the exceptions of `s << x`, `s << c` and
// `s << std::endl`, but for the two departures that the top of this file
// names.
//
// On a plain stream (Sima) it formats the numbers itself and collects each
// line in a buffer of puffermeret bytes, handed over in one sputn as the
// line ends (a longer line in pieces, cut where the next number might not
// fit). The tied stream is flushed once, as a piece begins. Once that flush
// leaves the tie failed, or a piece finds the stream not good, what is held
// goes over and every later insertion is left to `<<`; so it is on a stream
// that is not plain, or when the buffer cannot be had.
//
// While it collects, the stream's format is the writer's; while it holds a
// piece (from the piece's first insertion to its hand-over) the stream is
// the writer's alone: nothing else changes its state, buffer or tie, or
// writes to it. A build with FOLYAMMOTOR_ELLENORZES (MATRIX_ASSERTIONS)
// checks the format, the state, the buffer and the tie at each insertion
// and as it hands an unfinished line over, and aborts with a message that
// says whether the format or the rest changed; a write to the stream it
// cannot see.
class sorkiiro
{
public:
    // What the writer collects before it hands a piece over.
    static constexpr std::size_t puffermeret = std::size_t{1} << 16;

    explicit sorkiiro(std::ostream& s);
    // Leaving its scope normally, the writer hands over what an unfinished
    // line holds; a failure there sets the bits that the insertions would
    // have set, and nothing but a thread's end goes on from here. Left by an
    // exception, it drops what it holds: the exception is what the caller
    // hears of.
    FOLYAMMOTOR_SZALVEGET_ELKAPJA ~sorkiiro() noexcept(false);
    sorkiiro(const sorkiiro&) = delete;
    sorkiiro& operator=(const sorkiiro&) = delete;
    sorkiiro(sorkiiro&&) = delete;
    sorkiiro& operator=(sorkiiro&&) = delete;

    // As `s << x`. The three insertions collect inline; what begins a
    // piece, and the paths through `<<`, are out of line.
    sorkiiro& operator<<(int x)
    {
        Ellenoriz();
        Fer(maxszam) ? Gyujt(x) : Beszur(x);
        return *this;
    }

    // As `s << c`.
    sorkiiro& operator<<(char c)
    {
        Ellenoriz();
        Fer(1) ? Gyujt(c) : Beszur(c);
        return *this;
    }

    // As `s << std::endl`, which ends the line. Another manipulator
    // (std::flush, say) is applied to the stream once what is held has gone
    // over, and every later insertion is left to `<<`.
    sorkiiro& operator<<(std::ostream& (*manipulator)(std::ostream&))
    {
        Ellenoriz();
        if (manipulator != static_cast<std::ostream& (*)(std::ostream&)>(std::endl)) {
            Alkalmaz(manipulator);
        } else if (Fer(1)) {
            Gyujt('\n');
            Lezar();
        } else {
            Beszur('\n', true);
        }
        return *this;
    }

    // Nothing else compiles. A bool, signed char or unsigned char would
    // become an int here, where `<<` writes a word or a character; a wider
    // integer, a floating-point number, a string, or a manipulator of
    // std::ios_base (std::hex) or with an argument (std::setw) is not the
    // writer's to write.
    template <typename T>
    sorkiiro& operator<<(const T& /*ertek*/)
    {
        static_assert(sizeof(T*) == 0,
                      "sorkiiro writes int, char, std::endl and ostream manipulators alone: a "
                      "bool or a signed or unsigned char would come out as a number, where `<<` "
                      "writes a word or a character; write any other type with the stream's <<");
        return *this;
    }

private:
    // The longest int in decimal, "-2147483648", for an int of 32 bits.
    static_assert(sizeof(int) * CHAR_BIT == 32, "maxszam is the length of a 32-bit int");
    static constexpr std::size_t maxszam = 11;

    // What the writer does: `ures`, it collects and holds nothing, so that
    // the next insertion begins a piece; `tart`, it holds a piece of _hossz
    // bytes, whose last insertion begins at _utolso; `konyvtar`, it leaves
    // every insertion to `<<`.
    enum class mod { ures, tart, konyvtar };

    // What Kezd leaves of the insertion that begins a piece: `gyujt`, it is
    // collected; `konyvtarra`, all of it goes to `<<`; `kozvetlenul`, its
    // sentry's part is done (the tie's flush failed it) and its bytes go
    // over at once; `elmarad`, nothing (its sentry failed by an exception).
    enum class folytatas { gyujt, konyvtarra, kozvetlenul, elmarad };

    // Whether `<<` writes an int on s as to_chars does: width 0, a decimal
    // basefield, no showpos, no unitbuf, and the classic locale's facets.
    static bool Sima(const std::ostream& s);

    // Whether a piece is held, with room for `n` more bytes.
    bool Fer(std::size_t n) const
    {
        return _mod == mod::tart && puffermeret - _hossz >= n;
    }

    // Collects an insertion, noting where it begins.
    void Gyujt(int x)
    {
        char* eleje = _puffer.get();
        _utolso = _hossz;
        _hossz = static_cast<std::size_t>(
            std::to_chars(eleje + _hossz, eleje + puffermeret, x).ptr - eleje);
    }
    void Gyujt(char c)
    {
        _utolso = _hossz;
        _puffer[_hossz++] = c;
    }

    // An insertion that the buffer cannot take as it stands: it begins a
    // piece (Kezd), or goes to `<<`. `sorveggel`: it is std::endl, whose
    // newline `ertek` is.
    template <typename T>
    FOLYAMMOTOR_SZALVEGET_ELKAPJA void Beszur(T ertek, bool sorveggel = false);
    // Hands over what is held, then, on a stream that is still good, makes
    // the flush of the tied stream that the sentry of the insertion to come
    // makes; what is left of that insertion. A stream that is not good, or a
    // flush that fails, leaves every later insertion to `<<`.
    FOLYAMMOTOR_SZALVEGET_ELKAPJA folytatas Kezd();
    // Hands over what is held and leaves every later insertion to `<<`;
    // `sorveggel` as for Atad.
    void Elenged(bool sorveggel = false);
    // Ends a collected line: hands it over, then flushes the stream buffer
    // as flush does, but for the flush of the tied stream that flush's
    // sentry makes: that was made as the piece began.
    FOLYAMMOTOR_SZALVEGET_ELKAPJA void Lezar();
    // Applies a manipulator other than std::endl (see operator<<).
    FOLYAMMOTOR_SZALVEGET_ELKAPJA void Alkalmaz(std::ostream& (*manipulator)(std::ostream&));
    // Hands what is held to the stream buffer; whether all of it went over.
    // A failure leaves the bits, and the report, of the insertions it stands
    // for. `sorveggel`: the piece ends with std::endl's newline.
    FOLYAMMOTOR_SZALVEGET_ELKAPJA bool Atad(bool sorveggel);

#if defined(FOLYAMMOTOR_ELLENORZES)
    // Aborts when the stream changed as the class comment forbids.
    void Ellenoriz() const;
    // The stream's buffer and tie as the piece held began.
    std::streambuf* _darabPuffere = nullptr;
    std::ostream* _darabKotese = nullptr;
#else
    void Ellenoriz() const {}
#endif

    std::ostream& _s;
    // Where the numbers are collected, off the stack; none when the writer
    // leaves the stream to `<<`, or no memory was left for it.
    std::unique_ptr<char[]> _puffer;
    mod _mod = mod::konyvtar;
    std::size_t _hossz = 0;
    std::size_t _utolso = 0;
    // How many exceptions were in flight when the writer was made.
    int _kivetelek;
};

} // namespace folyammotor

#endif
