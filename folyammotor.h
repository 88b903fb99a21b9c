// The stream engine: how the program reads and writes its numbers.
//
// A reader of the enumerator may pass this file by. The enumerator's two
// text forms, the demonstrations' walk lines and the element prompt's answer
// read and write their numbers through it. On a plain stream it takes the
// characters straight from the stream buffer, and formats each line itself
// and hands it to the stream whole. In one process (GCC 12, string streams)
// reading is 1.8x faster than plain `>>`, and writing 1.3x (lines of one
// number) to 1.8x (lines of 2048) faster than plain `<<`. Where a stream
// is not plain, it calls `>>` and `<<` themselves. It changes no flag of any
// stream, and knows nothing of matrices.
//
// What each half promises is stated beside it: the number reader
// (szamolvaso) gives what `s >> x` gives, the line writer (sorkiiro) what
// the stream's own write and flush give for each line. Both hold a failure
// of the stream's buffer or tied stream to the standard's rule for
// formatted input and output (Vegrehajt): badbit is set, and the exception
// goes on only when the stream's exception mask holds badbit.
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
#include <new>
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
// catch it by that name, set badbit and let it go on; so does Vegrehajt,
// ahead of its handler of every other exception. Elsewhere the thread's end
// has no name, and szalvege is a placeholder that nothing throws: Kezel
// tells the thread's end apart there.
//
// libstdc++'s runtime binds no object to the handler of a thread's end, so
// UndefinedBehaviorSanitizer's check of references against null, and only
// that, is turned off (FOLYAMMOTOR_NULLT_NEM_ELLENORIZ) on each function
// that holds or inlines that handler: GCC makes the check where the handler
// ends up.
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

// Whether the facets F... of `hely` are the classic locale's own, in which
// `<<` and `>>` of an int do as to_chars and from_chars. Telling facets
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

// Called in a handler of any other exception thrown by a use of a stream's
// buffer or tied stream, or let out by a standard operator or call:
// - an exception with the state meeting the mask is the library's own
//   report (failbit with failbit in the mask, say, or the buffer's exception
//   that the library has handled by the rule), and goes on unchanged;
// - any other sets badbit, and goes on only when the mask holds badbit.
// Without libstdc++ (libc++, Microsoft's library) an exception that
// std::current_exception cannot hold, one that is not C++'s, is taken for a
// thread's end.
void Kezel(std::ios& s);

// Runs `muvelet`, a use of the stream's buffer, its tied stream or a
// standard operator or call on it, under the rule: a thread's end sets
// badbit and goes on, any other exception goes to Kezel. Whether it ran to
// its end; false when Kezel swallowed what it threw.
//
// It is inline, and so are the hot paths that use it: a try block costs
// nothing while nothing throws. It is always inlined (GCC and clang read
// gnu::always_inline, and others pass it by): a number's steps run inside
// it, and a call of it for each cost about 4% of a large matrix's run.
template <typename Muvelet>
[[gnu::always_inline]] FOLYAMMOTOR_NULLT_NEM_ELLENORIZ inline bool Vegrehajt(std::ios& s,
                                                                             Muvelet muvelet)
{
    try {
        muvelet();
        return true;
    } catch (const szalvege&) {
        CsendbenAllit(s, std::ios_base::badbit);
        throw;
    } catch (...) {
        Kezel(s);
    }
    return false;
}

// ---------------------------------------------------------------------------
// The number reader
// ---------------------------------------------------------------------------

// The reader's bounds and the writer's longest number are those of a
// 32-bit int: a magnitude stops growing once it reaches 2^32, past both
// bounds, -2^31 and 2^31 - 1 are where a number is clamped, and
// "-2147483648" is the longest in decimal.
static_assert(sizeof(int) * CHAR_BIT == 32, "the engine's bounds are a 32-bit int's");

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
    szamolvaso& operator>>(int& x)
    {
        if (!_gyors) {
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
    // skipped; the end of input there, a stream no longer good, or an
    // exception that the rule swallows fails the stream. Then the sign and
    // the digits: x is stored only once the number has ended, so a buffer
    // that throws part way leaves it as it was.
    FOLYAMMOTOR_NULLT_NEM_ELLENORIZ void Beolvas(int& x)
    {
        std::ios_base::iostate allapot = std::ios_base::goodbit;
        bool szamban = false;
        Vegrehajt(_s, [this, &x, &allapot, &szamban] {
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
            const bool vege = jel::eq_int_type(c, jel::eof());
            if (vege || !_s.good()) {
                allapot = vege ? std::ios_base::eofbit : std::ios_base::goodbit;
                return;
            }
            szamban = true;
            const bool negativ = jel::to_char_type(c) == '-';
            if (negativ || jel::to_char_type(c) == '+') {
                c = b.snextc();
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
        if (!szamban) {
            allapot |= std::ios_base::failbit;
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

// Writes lines of ints and chars to a stream, a whole line at a time:
//
//     folyammotor::sorkiiro ki(s);
//     ki << 1 << ',' << 2 << std::endl;
//
// What it gives:
// - On a plain stream (Sima: width 0, a decimal basefield, no showpos, no
//   unitbuf, the classic locale's number facets), exactly what writing each
//   line's text, newline included, with one `s.write(text, n)` and then
//   `s.flush()` gives, each call under the rule (Vegrehajt): the same bytes,
//   both streams' state bits, the same exception, and the same calls of the
//   buffer's and the tie's sync. A line longer than puffermeret bytes goes
//   over in several writes, with the flush after the last.
// - On any other stream, and without memory for the buffer, what `s << x`,
//   `s << c` and `s << std::endl` give for each insertion, under the rule.
// - A line not ended with std::endl when the writer goes is dropped: the
//   destructor writes nothing.
// It looks at the stream's format once, as it is made, and asks of its
// caller that the format stay as it was while the writer holds the stream,
// from its making to its end; a build with FOLYAMMOTOR_ELLENORZES
// (MATRIX_ASSERTIONS) checks that as each write begins, and aborts with a
// message if it changed. The stream's state, buffer and tie may change at
// any time: the next write meets them as the library's write does.
class sorkiiro
{
public:
    // What the writer holds of a line before it hands it over.
    static constexpr std::size_t puffermeret = std::size_t{1} << 16;

    // `<<` needs no memory: without the buffer, every insertion goes to it.
    explicit sorkiiro(std::ostream& s)
        : _s(s), _puffer(Sima(s) ? new (std::nothrow) char[puffermeret] : nullptr)
    {
    }

    // The insertions collect inline while the buffer has room; what follows
    // a full buffer or goes to `<<` is out of line.
    sorkiiro& operator<<(int x)
    {
        Fer(maxszam) ? Gyujt(x) : Beszur(x);
        return *this;
    }

    sorkiiro& operator<<(char c)
    {
        Fer(1) ? Gyujt(c) : Beszur(c);
        return *this;
    }

    // std::endl, which ends the line. Another manipulator of its type
    // (std::flush, say) cannot be told from it as the code compiles: what
    // the line holds is written and the buffer let go, so that it and every
    // later insertion go to `<<`.
    using manipulator = std::ostream& (*)(std::ostream&);
    sorkiiro& operator<<(manipulator fv)
    {
        if (fv != static_cast<manipulator>(std::endl)) {
            Elenged();
        }
        Fer(1) ? Gyujt(fv) : Beszur(fv);
        return *this;
    }

    // Nothing else compiles: a bool or a signed or unsigned char would
    // become an int here, where `<<` writes a word or a character, and any
    // other type or manipulator is not the writer's to write.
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

    // Whether `<<` writes an int on s as to_chars does.
    static bool Sima(const std::ostream& s);

    // Whether the buffer has room for `n` more bytes.
    bool Fer(std::size_t n) const
    {
        return _puffer && puffermeret - _hossz >= n;
    }

    void Gyujt(int x)
    {
        char* eleje = _puffer.get();
        _hossz = static_cast<std::size_t>(
            std::to_chars(eleje + _hossz, eleje + puffermeret, x).ptr - eleje);
    }
    void Gyujt(char c)
    {
        _puffer[_hossz++] = c;
    }
    // std::endl: its newline, then the line goes over.
    void Gyujt(manipulator /*endl*/)
    {
        Gyujt('\n');
        Lezar();
    }

    // An insertion that the buffer has no room for: it follows what the
    // buffer holds, or goes to `<<`.
    template <typename T>
    FOLYAMMOTOR_NULLT_NEM_ELLENORIZ void Beszur(T ertek);
    // Writes what the line holds, then flushes the stream.
    FOLYAMMOTOR_NULLT_NEM_ELLENORIZ void Lezar();
    // Writes what the line holds.
    FOLYAMMOTOR_NULLT_NEM_ELLENORIZ void Atad();
    // Writes what the line holds and lets the buffer go.
    FOLYAMMOTOR_NULLT_NEM_ELLENORIZ void Elenged();

    std::ostream& _s;
    // Where the line is collected, off the stack; none when every insertion
    // goes to `<<`.
    std::unique_ptr<char[]> _puffer;
    std::size_t _hossz = 0;
};

} // namespace folyammotor

#endif
