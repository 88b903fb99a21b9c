// The stream engine: how the program reads and writes its numbers.
//
// A reader of the enumerator may pass this file by. The enumerator's two text
// forms, the demonstrations' walk lines and the element prompt's answer read
// and write their numbers through it, and it knows nothing of matrices. On a
// plain stream the number reader (szamolvaso) takes the characters straight
// from the stream buffer, and the line writer (sorkiiro) formats each line
// itself and hands it to the stream in one write and a flush (a line longer
// than its buffer in several writes); elsewhere (another stream, or a writer
// without memory for its buffer, moved from, or after a manipulator other
// than std::endl) they call `>>` and `<<`. Each class's comment says what it
// gives and what it asks of its caller; neither changes a flag of any
// stream. What it buys the program is measured by the benchmark (README's
// design goals give the figures). It pays where one writer writes many
// numbers: a writer made for each short line is slower than `<<`, because
// each allocates its 64 KiB buffer.

#ifndef FOLYAMMOTOR_H
#define FOLYAMMOTOR_H

#include <charconv>
#include <climits>
#include <cstddef>
#include <istream>
#include <locale>
#include <memory>
#include <new>
#include <ostream>
#include <streambuf>
#include <utility>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

namespace folyammotor {

// Whether the facets F... of `hely` are the classic locale's own, the ones
// under which the engine does `<<` and `>>` of an int itself. Telling facets
// apart by their address allocates nothing; == on locales may.
//
// It sees the stream's locale, getloc(). With libstdc++, a stream whose
// ios_base part alone was imbued (static_cast<std::ios_base&>(s).imbue)
// keeps the facets of its former locale for `<<` and `>>`: such a stream
// is not told apart.
template <typename... F>
bool KlasszikusFacetek(const std::locale& hely)
{
    const std::locale& klasszikus = std::locale::classic();
    return ((&std::use_facet<F>(hely) == &std::use_facet<F>(klasszikus)) && ...);
}

// ---------------------------------------------------------------------------
// The number reader's rule for stream failures
// ---------------------------------------------------------------------------

// A thread ended inside the stream (pthread_exit, or a cancellation at a
// read) unwinds its stack with an exception that every handler must let go
// on. libstdc++ names it abi::__forced_unwind; elsewhere it has no name, and
// szalvege is a placeholder that nothing throws. libstdc++'s runtime binds
// no object to a handler of it, so UndefinedBehaviorSanitizer's check of
// references against null, and only that, is turned off
// (FOLYAMMOTOR_NULLT_NEM_ELLENORIZ) on each function that holds or inlines
// that handler: GCC makes the check where the handler ends up.
#if defined(__GLIBCXX__)
using szalvege = abi::__forced_unwind;
constexpr bool szalvegeNevvel = true;
#define FOLYAMMOTOR_NULLT_NEM_ELLENORIZ __attribute__((no_sanitize("null")))
#else
struct szalvege {
};
constexpr bool szalvegeNevvel = false;
#define FOLYAMMOTOR_NULLT_NEM_ELLENORIZ
#endif

// Turns on `bitek` without the report that the mask asks for (clear sets
// the state before it throws that report): the caller goes on with the
// exception it is handling.
inline void CsendbenAllit(std::ios& s, std::ios_base::iostate bitek)
{
    try {
        s.setstate(bitek);
    } catch (...) {
        // The report of the bits is not the caller's exception.
    }
}

// SzabalySzerint's handler of every exception but a named thread's end: it
// does what the rule, stated at SzabalySzerint below, says of them.
void ElnyelVagyTovabbad(std::ios& s);

// Runs `muvelet`, a use of the stream's buffer, its tied stream or `>>` on
// it, under the standard's rule for formatted input, and says whether it
// ran to its end (false when what it threw was swallowed):
// - a thread's end sets badbit and goes on; without libstdc++, an exception
//   that std::current_exception cannot hold, one that is not C++'s, is
//   taken for one;
// - an exception with the state meeting the mask is the library's own
//   report (failbit with failbit in the mask, say, or the buffer's exception
//   that `>>` has handled by the rule), and goes on unchanged: a state that
//   meets the mask never lets a call get as far as the buffer or the tied
//   stream;
// - any other (the buffer's or the tie's, or one that the library let by
//   without the rule: libc++'s `>>` lets the tie's and the buffer's out
//   while it skips white space) sets badbit, and goes on only when the mask
//   holds badbit.
// docs/streams-and-memory.md says where each library's own `>>` departs
// from the rule.
//
// It is inline, and so are the hot paths that use it: a try block costs
// nothing while nothing throws. It is always inlined (GCC and clang read
// gnu::always_inline, and others pass it by): a number's steps run inside
// it, and a call of it for each cost about 4% of a large matrix's run.
template <typename Muvelet>
[[gnu::always_inline]] FOLYAMMOTOR_NULLT_NEM_ELLENORIZ inline bool SzabalySzerint(std::ios& s,
                                                                                  Muvelet muvelet)
{
    try {
        muvelet();
        return true;
    } catch (const szalvege&) {
        CsendbenAllit(s, std::ios_base::badbit);
        throw;
    } catch (...) {
        ElnyelVagyTovabbad(s);
    }
    return false;
}

// ---------------------------------------------------------------------------
// The number reader
// ---------------------------------------------------------------------------

// The reader's bounds and the writer's longest number are those of a
// 32-bit int: a magnitude stops growing once it is 2^32 or more, past both
// bounds, -2^31 and 2^31 - 1 are where a number is clamped, and
// "-2147483648" is the longest in decimal.
static_assert(sizeof(int) * CHAR_BIT == 32, "the engine's bounds are a 32-bit int's");

// Reads ints from a stream as `s >> x` does: white space skipped, an
// optional sign and the decimal digits that follow taken, a number out of
// range clamped with the stream failed, anything else stored as 0 with the
// stream failed, and nothing stored once the stream is no longer good. A
// failure of the buffer or the tied stream is held to the rule above
// (SzabalySzerint).
//
// It looks at the stream's locale once, as it is made, and asks of its
// caller that the locale stay as it was for the reader's life; the flags it
// reads as each number begins. With the classic locale's facets (num_get,
// numpunct and ctype), skipws and a decimal basefield it allocates nothing,
// and it takes the characters straight from the stream buffer; otherwise a
// number is read with `s >> x`. On that fast path it flushes a tied stream
// before the first number that finds one, and again before each later
// number that finds the tied stream no longer good (after a flush that
// failed, say), where `>>` flushes it before every number: a tied stream
// whose flush succeeds is flushed once per reader. A flush that leaves the
// stream without a buffer fails the number, as libc++'s `>>` does. (A
// pending width changes nothing here: `>>` of an int does not read it.)
class szamolvaso
{
public:
    explicit szamolvaso(std::istream& s)
        : _s(s), _ct(std::use_facet<std::ctype<char>>(s.getloc())),
          _klasszikus(KlasszikusFacetek<std::num_get<char>, std::numpunct<char>, std::ctype<char>>(
              s.getloc()))
    {
    }

    // As `s >> x`, but for the tied stream's flush (see the class comment).
    // The hot path, one call per number, is always inlined, as SzabalySzerint
    // is.
    [[gnu::always_inline]] szamolvaso& operator>>(int& x)
    {
        if (!_klasszikus || (_s.flags() & (std::ios_base::basefield | std::ios_base::skipws)) !=
                                (std::ios_base::dec | std::ios_base::skipws)) {
            KonyvtarralOlvas(x);
        } else if (!_s.good()) {
            _s.setstate(std::ios_base::failbit);
        } else {
            Beolvas(x);
        }
        return *this;
    }

private:
    using jel = std::char_traits<char>;

    // One number read with `>>`: the cold path, out of line.
    FOLYAMMOTOR_NULLT_NEM_ELLENORIZ void KonyvtarralOlvas(int& x);

    // One number on a good stream. First what the stream's sentry does: the
    // tied stream is flushed (see the class comment) and white space
    // skipped; the end of input there, no buffer, a stream no longer good,
    // or an exception that the rule swallows fails the stream. Then the sign
    // and the digits: x is stored only once the number has ended, so a
    // buffer that throws part way leaves it as it was.
    FOLYAMMOTOR_NULLT_NEM_ELLENORIZ void Beolvas(int& x)
    {
        std::ios_base::iostate allapot = std::ios_base::goodbit;
        bool szamban = false;
        SzabalySzerint(_s, [this, &x, &allapot, &szamban] {
            std::ostream* kotes = _s.tie();
            if (kotes != nullptr && (!_kotottUritve || !kotes->good())) {
                _kotottUritve = true;
                kotes->flush();
            }
            std::streambuf* b = _s.rdbuf();
            jel::int_type c = b != nullptr ? b->sgetc() : jel::eof();
            while (!jel::eq_int_type(c, jel::eof()) &&
                   _ct.is(std::ctype_base::space, jel::to_char_type(c))) {
                c = b->snextc();
            }
            const bool vege = jel::eq_int_type(c, jel::eof());
            if (vege || !_s.good()) {
                allapot = vege ? std::ios_base::eofbit : std::ios_base::goodbit;
                return;
            }
            szamban = true;
            const bool negativ = jel::to_char_type(c) == '-';
            if (negativ || jel::to_char_type(c) == '+') {
                c = b->snextc();
            }
            // Past 2^32 the number is out of range either way, and the
            // magnitude stops growing there. The end of input, taken as a
            // char, is no digit.
            constexpr unsigned long long tullepve = 1ULL << 32;
            unsigned long long ertek = 0;
            bool vanSzamjegy = false;
            for (char d = jel::to_char_type(c); d >= '0' && d <= '9'; d = jel::to_char_type(c)) {
                vanSzamjegy = true;
                if (ertek < tullepve) {
                    ertek = ertek * 10 + static_cast<unsigned long long>(d - '0');
                }
                c = b->snextc();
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
        if (!szamban) {
            allapot |= std::ios_base::failbit;
        }
        if (allapot != std::ios_base::goodbit) {
            _s.setstate(allapot);
        }
    }

    std::istream& _s;
    const std::ctype<char>& _ct;
    bool _klasszikus;
    bool _kotottUritve = false;
};

// ---------------------------------------------------------------------------
// The line writer
// ---------------------------------------------------------------------------

// Writes lines of ints and chars to a stream, a whole line at a time:
//
//     folyammotor::sorkiiro ki(s);
//     ki << 1 << ',' << 2 << std::endl;
//
// What it gives:
// - On a plain stream (Sima), each line's text, newline included, goes over
//   as `s.write(text, n)` and then `s.flush()`: the library's two calls,
//   with nothing around them, so what they set and throw is what the caller
//   gets. A line of at most puffermeret bytes, its newline among them, goes
//   in one write, whatever the lengths of its numbers. A longer one goes in
//   several, each of what the buffer holds when the next insertion does not
//   fit, with the flush after the last.
// - On any other stream, and without memory for the buffer, each insertion
//   is `s << x`, with nothing around it.
// - A manipulator other than std::endl (std::flush, say): the buffer is let
//   go before anything can throw, what it held of the line is written, and
//   then the manipulator and every later insertion are `s << x`.
// - A line not ended with std::endl when the writer goes: what the buffer
//   holds is dropped, and what has gone already (a longer line's first
//   writes, or every insertion that went to `<<`) stays. A build with
//   FOLYAMMOTOR_ELLENORZES (MATRIX_ASSERTIONS) aborts where it drops
//   anything, with a message, unless an exception is in flight.
// - A moved-from writer holds nothing: its insertions go to `<<`.
// What is written with `s` itself while the writer holds part of a line
// comes out before that part. The writer looks at the stream's format once,
// as it is made, and asks of its caller that the format stay as it was
// while the writer holds the stream; a build with FOLYAMMOTOR_ELLENORZES
// checks, as each buffered write begins, that the stream is still plain (a
// locale equal to the classic one passes) and aborts with a message if not.
// The stream's state, buffer and tie may change at any time: the next write
// meets them.
class sorkiiro
{
public:
    // The most that the writer holds of a line before it hands it over.
    static constexpr std::size_t puffermeret = std::size_t{1} << 16;

    // The buffer is asked for on a plain stream alone, and without throwing:
    // `<<` needs no memory, and without the buffer every insertion goes to it.
    explicit sorkiiro(std::ostream& s)
        : _s(s), _puffer(Sima(s) ? new (std::nothrow) char[puffermeret] : nullptr)
    {
    }
    sorkiiro(sorkiiro&& t) noexcept
        : _s(t._s), _puffer(std::move(t._puffer)), _hossz(std::exchange(t._hossz, 0))
    {
    }
    ~sorkiiro();

    // An insertion collects inline while the buffer has room for the longest
    // of its kind; the rest, and what goes to `<<`, is out of line.
    sorkiiro& operator<<(int x)
    {
        if (_puffer && puffermeret - _hossz >= maxszam) {
            char* eleje = _puffer.get();
            _hossz = static_cast<std::size_t>(
                std::to_chars(eleje + _hossz, eleje + puffermeret, x).ptr - eleje);
        } else {
            Hozzaad(x);
        }
        return *this;
    }

    sorkiiro& operator<<(char c)
    {
        if (_puffer && _hossz < puffermeret) {
            _puffer[_hossz++] = c;
        } else {
            Hozzaad(c);
        }
        return *this;
    }

    // std::endl ends the line. Another manipulator of its type cannot be
    // told from it as the code compiles: it lets the buffer go (see above).
    using manipulator = std::ostream& (*)(std::ostream&);
    sorkiiro& operator<<(manipulator fv)
    {
        if (_puffer && fv == static_cast<manipulator>(std::endl)) {
            *this << '\n';
            Atad(_puffer.get());
            _s.flush();
        } else {
            Elenged(fv);
        }
        return *this;
    }

    // Nothing else compiles: a bool, a signed char or an unsigned char would
    // become an int here, where `<<` writes the char as a character and the
    // bool, under boolalpha, as a word; any other type, and a manipulator of
    // another type (std::hex, std::setw), is not the writer's to write.
    template <typename T>
    sorkiiro& operator<<(const T& /*ertek*/)
    {
        static_assert(sizeof(T*) == 0,
                      "sorkiiro writes an int, a char or std::endl: write any other type (bool, "
                      "signed char, long...) and apply std::hex or any other manipulator with "
                      "the stream's own <<, before the writer is made or once it is gone");
        return *this;
    }

private:
    // The longest int in decimal, "-2147483648".
    static constexpr std::size_t maxszam = 11;

    // Whether `<<` on s would give what the writer gives: the bytes that the
    // buffer collects, flushed only where the writer flushes. That is width
    // 0, a decimal basefield, no showpos, no unitbuf (which flushes after
    // every insertion) and the classic locale's num_put, numpunct and ctype
    // (or, where `egyenlot` asks, a locale equal to the classic one, a test
    // that may allocate).
    static bool Sima(const std::ostream& s, bool egyenlot = false);

    // An insertion that the buffer may have no room for: what the buffer
    // holds is written first, unless the insertion fits after it. Without
    // the buffer, `<<`.
    void Hozzaad(int x);
    void Hozzaad(char c);
    // Writes what `puffer`, the line's buffer, holds, and empties it.
    void Atad(const char* puffer);
    // Lets the buffer go, writes what it held of the line, then applies fv.
    void Elenged(manipulator fv);

    std::ostream& _s;
    // Where the line is collected, off the stack; none when every insertion
    // goes to `<<`.
    std::unique_ptr<char[]> _puffer;
    std::size_t _hossz = 0;
};

} // namespace folyammotor

#endif
