// The stream engine: how the program reads and writes its numbers.
//
// A reader of the enumerator may pass this file by. The enumerator's two
// text forms and the demonstrations' walk lines read and write every number
// through it, and it gives them exactly what `s >> x`, `s << x`, `s << c`
// and `s << std::endl` would give, only faster: on a plain stream it takes
// the characters straight from the stream buffer and collects each line
// before handing it over, which makes a matrix of millions of numbers go
// several times faster. It knows nothing of matrices.
//
// What it promises, in every stream state:
// - the bytes written, the values stored and the state bits left are those
//   of the standard operators;
// - a failure of the stream's buffer or of its tied stream follows the
//   standard's rule for formatted input and output: badbit is set, and the
//   exception goes on only when the stream's exception mask holds badbit.
//   That holds on every path, the paths through the library's own `>>` and
//   `<<` included, where a library departs from the rule;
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
// catch it by that name, set badbit and let it go on; so do the engine's
// handlers, ahead of the handler of every other exception. Every other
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
#define FOLYAMMOTOR_SZALVEGET_ELKAPJA __attribute__((no_sanitize("null")))
#else
#define FOLYAMMOTOR_SZALVEGET_ELKAPJA
#endif

// The handler of a thread's end: badbit is set, and the end goes on.
[[noreturn]] void Veget(std::ios& s);

// Called from the handler of any other exception thrown by a use of a
// stream's buffer or tied stream: badbit is set, and the exception goes on
// only when the stream's mask holds badbit.
void Elkapva(std::ios& s);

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
// On a stream with the classic locale, skipws and a decimal basefield it
// takes the characters straight from the stream buffer, and flushes the tied
// stream once, before its first number: nothing is written to the tied
// stream between two of its numbers. (A pending width changes nothing here:
// `>>` of an int does not read it.) A stream with another locale object or
// other of those flags is read with `s >> x`, which flushes the tied stream
// before every number.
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

    // As `s >> x`. The hot path, one call per number, is inline, with the
    // try blocks and handlers in place: a try block costs nothing while
    // nothing throws, where a wrapper would add a call and a closure to
    // every number.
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

    // One number read with `>>`: the cold path, out of line.
    void Atvesz(int& x);

    // What the stream's sentry does before a number: a stream that is not
    // good only fails; otherwise the tied stream is flushed (before the
    // first number only) and white space skipped, and the end of input there
    // fails the stream. Whether a number may follow.
    FOLYAMMOTOR_SZALVEGET_ELKAPJA bool Elokeszit()
    {
        if (!_s.good()) {
            _s.setstate(std::ios_base::failbit);
            return false;
        }
        std::ios_base::iostate allapot = std::ios_base::goodbit;
        try {
            if (!_kotottUritve) {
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
    FOLYAMMOTOR_SZALVEGET_ELKAPJA void Szamot(int& x)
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

// ---------------------------------------------------------------------------
// The line writer
// ---------------------------------------------------------------------------

// Writes lines of decimal numbers and single characters to a stream, with
// the bytes and the flushes of `s << x`, `s << c` and `s << std::endl`.
//
// Sorvege ends a line with a newline and a flush, as std::endl does; what a
// line holds is written by then. The numbers are formatted here with
// to_chars and collected in a buffer of puffermeret bytes, and each line
// is handed over in one sputn, a longer one in pieces of puffermeret bytes,
// each under one sentry: so the tied stream is flushed once per piece rather
// than once per insertion. That is done on a stream with no width, a
// decimal basefield, no showpos, no unitbuf and the classic locale, where
// `<<` writes an int as to_chars does (other flags, such as uppercase, left
// or boolalpha, do not change how `<<` writes a decimal int with no width).
// On any other stream, or when the buffer cannot be had, each number and
// character goes through `<<`, and each line ends with std::endl.
//
// On a unitbuf stream the sentry of each insertion flushes the stream as it
// ends, and the standard says that a flush there that returns -1 or throws
// sets badbit without propagating an exception. Neither library keeps to
// that: libstdc++'s sentry fails in a destructor that cannot let an
// exception out, which ends the process, and libc++'s swallows an exception
// there with the stream left good. So the writer makes those flushes itself,
// where and when the library's sentry would, and one that fails sets badbit,
// lets nothing out (but a thread's end), and ends what the writer writes.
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

    // Szam and Jel are the hot path, one call per number or character, and
    // are inline; Beszur, the path through `<<`, is the cold one, out of line.

    // As `s << x`.
    void Szam(int x)
    {
        if (!_puffer) {
            Beszur(x);
            return;
        }
        if (puffermeret - _hossz < maxszam) {
            Atad();
        }
        char* eleje = _puffer.get();
        _hossz = static_cast<std::size_t>(
            std::to_chars(eleje + _hossz, eleje + puffermeret, x).ptr - eleje);
    }

    // As `s << c`.
    void Jel(char c)
    {
        if (!_puffer) {
            Beszur(c);
            return;
        }
        if (_hossz == puffermeret) {
            Atad();
        }
        _puffer[_hossz++] = c;
    }

    // As `s << std::endl`.
    void Sorvege();

private:
    // The longest int in decimal, "-2147483648", for an int of 32 bits.
    static_assert(sizeof(int) * CHAR_BIT == 32, "maxszam is the length of a 32-bit int");
    static constexpr std::size_t maxszam = 11;

    bool Atad(); // hands what is collected to the stream, as write does
    void Urit(); // flushes the stream buffer, as flush does
    void Beszur(int x);
    void Beszur(char c);
    // One use of the stream by the library, `<<`, put or flush (see
    // folyammotor.cpp); whether the writer may go on with what it stands for.
    template <typename Muvelet>
    bool Konyvtarral(Muvelet muvelet);

    std::ostream& _s;
    // Where the numbers are collected, off the stack; none when the writer
    // leaves the stream to `<<` (see the class comment), or no memory was
    // left for it.
    std::unique_ptr<char[]> _puffer;
    std::size_t _hossz = 0;
    // How many exceptions were in flight when the writer was made.
    int _kivetelek;
    // A unitbuf stream's flush failed: the writer writes nothing more.
    bool _megakadt = false;
};

// ---------------------------------------------------------------------------
// The element prompt
// ---------------------------------------------------------------------------

// Writes the element prompt for row k, column g to standard output, then
// reads one integer from standard input into x.
void Elembeker(int& x, int k, int g);

} // namespace folyammotor

#endif
