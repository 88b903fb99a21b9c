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
// - the bytes written, the values stored and the state bits left are those
//   of the standard operators, with the two departures of a fast path that
//   sorkiiro and szamolvaso describe: a tied stream whose flush succeeds is
//   flushed once per read or piece, and a buffer that takes part of a piece
//   without failing is left with that part;
// - a failure of the stream's buffer or of its tied stream follows the
//   standard's rule for formatted input and output (see Elkapva): badbit is
//   set, and the exception goes on only when the stream's exception mask
//   holds badbit. That holds on the paths through the library's own `>>`
//   and `<<` too, where a library lets such an exception by;
// - a thread ended inside the stream (a forced unwind) sets badbit and goes
//   on ending.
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
// exception, one of another language's runtime included, goes to Elkapva.
// Elsewhere the thread's end has no name, and szalvege is a placeholder that
// nothing throws: Elkapva tells the thread's end apart there.
#if defined(__GLIBCXX__)
using szalvege = abi::__forced_unwind;
#else
struct szalvege {
};
#endif

// A handler of a thread's end binds a reference that libstdc++'s runtime
// leaves null: it hands no object for a thread's end, to the handlers of its
// own operators either, and the reference is never read. So Szabaly, which
// holds that handler, and every function it is inlined into, are left out of
// UndefinedBehaviorSanitizer's check of references against null, and only
// of that: GCC makes the check where the handler ends up.
#if defined(__GLIBCXX__) && defined(__GNUC__)
#define FOLYAMMOTOR_SZALVEGET_ELKAPJA __attribute__((no_sanitize("null")))
#else
#define FOLYAMMOTOR_SZALVEGET_ELKAPJA
#endif

// Szabaly is always inlined: a number's steps run inside it, and a call of
// it for each of them would cost more than the number's own work.
#if defined(__GNUC__)
#define FOLYAMMOTOR_MINDIG_BELE __attribute__((always_inline))
#else
#define FOLYAMMOTOR_MINDIG_BELE
#endif

// The handler of a thread's end: badbit is set, and the end goes on.
[[noreturn]] void Veget(std::ios& s);

// The handler of any other exception thrown by a use of a stream's buffer
// or tied stream, or let out by a standard operator:
// - an exception with the state meeting the mask is the library's own
//   report (failbit with failbit in the mask, say, or the buffer's exception
//   that the library has handled by the rule), and goes on unchanged;
// - any other sets badbit, and goes on only when the mask holds badbit.
//   Without libstdc++ (libc++, Microsoft's library) an exception that
//   std::current_exception cannot hold, one that is not C++'s, is taken for
//   a thread's end, and goes on whatever the mask.
void Elkapva(std::ios& s);

// Runs `muvelet`, a use of the stream's buffer, its tied stream or a
// standard operator on it, under the rule: a thread's end goes to Veget,
// any other exception to Elkapva. Whether it ran to its end; false when
// Elkapva swallowed what it threw.
//
// It is inline, and so are the hot paths that use it: a try block costs
// nothing while nothing throws.
template <typename Muvelet>
FOLYAMMOTOR_SZALVEGET_ELKAPJA FOLYAMMOTOR_MINDIG_BELE inline bool Szabaly(std::ios& s,
                                                                          Muvelet muvelet)
{
    try {
        muvelet();
        return true;
    } catch (const szalvege&) {
        Veget(s);
    } catch (...) {
        Elkapva(s);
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
// stream failed, and nothing stored once the stream is no longer good. It
// allocates nothing.
//
// On a stream with the classic locale, skipws and a decimal basefield it
// takes the characters straight from the stream buffer. There it flushes
// the tied stream before its first number, and again before each later
// number that finds the tied stream no longer good (after a flush that
// failed, say), where `>>` flushes it before every number: a tied stream
// whose flush succeeds is flushed once per reader. (A pending width changes nothing here: `>>` of
// an int does not read it.) A stream with another locale object or other of
// those flags is read with `s >> x`.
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
    void KonyvtarralOlvas(int& x);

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

// Writes lines of decimal numbers and single characters to a stream, with
// the bytes and the flushes of `s << x`, `s << c` and `s << std::endl`.
//
// Sorvege ends a line with a newline and a flush, as std::endl does; what a
// line holds is written by then. On a plain stream (no width, a decimal
// basefield, no showpos, no unitbuf and the classic locale, where `<<`
// writes an int as to_chars does; other flags, such as uppercase, left or
// boolalpha, do not change how `<<` writes a decimal int with no width) the
// numbers are formatted here with to_chars and collected in a buffer of
// puffermeret bytes. Each line is a piece, handed over in one sputn; a
// longer line is cut into pieces where the next number might not fit. The
// tied stream is flushed once, as a piece begins, where `<<` would flush it
// before each insertion. Once a flush has left the tied stream no longer
// good, the writer hands over what it holds and leaves every later
// insertion to `<<`, which flushes the tied stream where the library's
// sentry does; so it does with a stream that is no longer good as a piece
// begins, whose sentries fail.
//
// On any other stream, or when the buffer cannot be had, each number and
// character goes through `<<`, and each line ends with std::endl. On a
// unitbuf stream the library's sentry flushes the stream as each insertion
// ends, and what it does when that flush fails is the library's.
//
// A buffer whose xsputn takes less than it is given without failing (one
// over a single write or send may) is left with the first part of the piece
// and the stream bad, where `<<` would have handed it every byte in calls of
// its own.
class sorkiiro
{
public:
    // What the writer collects before it hands a piece over.
    static constexpr std::size_t puffermeret = std::size_t{1} << 16;

    explicit sorkiiro(std::ostream& s);
    // Leaving its scope normally, the writer hands over what a line left
    // unfinished holds.
    //
    // It leaves a failure in the stream's state alone, whatever the mask asks
    // for; only a thread's end goes on from there. Left by an exception, it
    // drops what it holds: the exception is what the caller hears of.
    ~sorkiiro() noexcept(false);
    sorkiiro(const sorkiiro&) = delete;
    sorkiiro& operator=(const sorkiiro&) = delete;
    sorkiiro(sorkiiro&&) = delete;
    sorkiiro& operator=(sorkiiro&&) = delete;

    // Szam, Jel and Sorvege collect inline; a piece's beginning and the
    // paths through `<<` are out of line.

    // As `s << x`.
    void Szam(int x)
    {
        if (!_puffer || ((_hossz == 0 || puffermeret - _hossz < maxszam) && !Kezd())) {
            Egyenkent(x);
            return;
        }
        char* eleje = _puffer.get();
        _hossz = static_cast<std::size_t>(
            std::to_chars(eleje + _hossz, eleje + puffermeret, x).ptr - eleje);
    }

    // As `s << c`.
    void Jel(char c)
    {
        if (!_puffer || ((_hossz == 0 || _hossz == puffermeret) && !Kezd())) {
            Egyenkent(c);
            return;
        }
        _puffer[_hossz++] = c;
    }

    // As `s << std::endl`.
    void Sorvege()
    {
        if (!_puffer || ((_hossz == 0 || _hossz == puffermeret) && !Kezd())) {
            Egyenkent(sorveg{});
            return;
        }
        _puffer[_hossz++] = '\n';
        Lezar();
    }

    // Szam, Jel and Sorvege, written as `<<`: `ki << x << ',' << std::endl`.
    sorkiiro& operator<<(int x)
    {
        Szam(x);
        return *this;
    }
    sorkiiro& operator<<(char c)
    {
        Jel(c);
        return *this;
    }
    // std::endl ends the line. Another manipulator of the stream (std::flush,
    // say) is applied to the stream once what is collected has gone over,
    // and every later insertion is left to `<<`.
    sorkiiro& operator<<(std::ostream& (*manipulator)(std::ostream&))
    {
        if (manipulator == static_cast<std::ostream& (*)(std::ostream&)>(std::endl)) {
            Sorvege();
        } else {
            Alkalmaz(manipulator);
        }
        return *this;
    }

private:
    // The longest int in decimal, "-2147483648", for an int of 32 bits.
    static_assert(sizeof(int) * CHAR_BIT == 32, "maxszam is the length of a 32-bit int");
    static constexpr std::size_t maxszam = 11;

    // std::endl, for Egyenkent.
    struct sorveg {
    };

    // What is left of the insertion that Kezd turned to `<<`.
    enum class maradek {
        egesz,     // all of it: `<<` makes it
        kozvetlen, // its sentry's part is done: its bytes go over directly
        semmi,     // nothing: its sentry failed by an exception
    };

    // Begins a piece: hands over what the last one holds, then makes the
    // flush of the tied stream that the sentry of the insertion to come
    // makes. Whether the insertion is collected; otherwise the writer leaves
    // it and every later one to `<<` (Egyenkent), and notes what is left of
    // this one.
    bool Kezd();
    // One insertion through `<<`, or what is left of it.
    void Egyenkent(int x);
    void Egyenkent(char c);
    void Egyenkent(sorveg);
    // What Kezd left of an insertion; the bytes of one whose sentry's part
    // is done, which `beszuras` collects, are handed over here.
    template <typename Beszuras>
    maradek Maradek(const Beszuras& beszuras);
    // Hands over what is collected and leaves every later insertion to `<<`.
    void Elenged();
    // Ends a collected line: hands it over, then flushes the stream buffer.
    void Lezar();
    // Applies a manipulator other than std::endl (see operator<<).
    void Alkalmaz(std::ostream& (*manipulator)(std::ostream&));
    // Hands what is collected to the stream buffer, the tied stream having
    // been flushed as the piece began; whether all of it went over. A short
    // take leaves the bits that `<<` of the insertion it stopped in leaves.
    bool Atad();
    // Flushes the stream buffer as flush does, but for the flush of the tied
    // stream that flush's sentry makes: that was made as the piece began.
    void Urit();

    std::ostream& _s;
    // Where the numbers are collected, off the stack; none when the writer
    // leaves the stream to `<<` (see the class comment), or no memory was
    // left for it.
    std::unique_ptr<char[]> _puffer;
    std::size_t _hossz = 0;
    maradek _maradek = maradek::egesz;
    // How many exceptions were in flight when the writer was made.
    int _kivetelek;
};

} // namespace folyammotor

#endif
