#ifndef MATRIXOSZLOPFELSOR_H
#define MATRIXOSZLOPFELSOR_H

#include <iosfwd>
#include <vector>

// A plain matrix: a vector of rows, indexed by row and then by column, both
// counted from 0. Its row count is the number of rows, its column count the
// length of row 0.
using matrix = std::vector<std::vector<int>>;

// An enumerator over an integer matrix that it owns by value. It visits the
// elements column by column: every row of column 0 from the top, then every
// row of column 1, and so on. A walk always has the same shape:
//
//     for (f.First(); !f.End(); f.Next()) {
//         use(f.Current());
//     }
class matrixoszlopfelsor
{
public:
    // 10 rows by 10 columns of zeros.
    matrixoszlopfelsor();
    // s rows by o columns of zeros.
    //
    // A negative count is taken as 0.
    matrixoszlopfelsor(int s, int o);
    // A snapshot of t, as wide as its row 0.
    //
    // A t with no rows gives 0 by 0; a row shorter than row 0 is copied as
    // far as it goes, the rest is 0.
    explicit matrixoszlopfelsor(const matrix& t);

    // Puts the cursor on row 0, column 0.
    //
    // It may be called at any time, and starts the walk over.
    void First();
    // Moves the cursor one step down the column, or to the top of the next.
    //
    // Once End() is true it does not move the cursor: First() starts the
    // walk over. (A larger matrix read since may hold the cursor's place,
    // and End() is then false again there.)
    void Next();
    // The element under the cursor.
    //
    // Only while End() is false.
    int Current() const;
    // True when the cursor is not on an element of the matrix.
    //
    // That is so once the walk has passed the last column, right away when
    // the matrix has nothing to visit, and when a matrix read since has no
    // row or no column at the cursor's place. So a loop of !End(),
    // Current() and Next() never leaves the matrix, whatever was done before
    // it.
    bool End() const;

    // Asks for every element at the console, row by row: the element prompt
    // on standard output, then one integer read from standard input.
    //
    // The shape and the cursor stay as they are.
    void Feltolt();

    // Copies are whole: the shape, the cursor and the elements.
    //
    // A copy assignment that runs out of memory leaves the target as it was.
    matrixoszlopfelsor(const matrixoszlopfelsor& t) = default;
    matrixoszlopfelsor& operator=(const matrixoszlopfelsor& t);
    // A move takes the shape, the cursor and the elements.
    //
    // It leaves the source an empty enumerator: 0 rows by 0 columns, the
    // cursor on row 0, column 0, End() true.
    matrixoszlopfelsor(matrixoszlopfelsor&& t) noexcept;
    matrixoszlopfelsor& operator=(matrixoszlopfelsor&& t) noexcept;
    ~matrixoszlopfelsor() = default;

    // Reads the row count, the column count, then the elements row by row.
    //
    // All are separated by white space, and the cursor is not moved. A count
    // that is negative or over a limit fails the stream, like a count that is
    // not a number: a bad row count is stored as 0, and a bad column count, or
    // one that makes too many elements beside the row count, is stored as 0.
    // Whatever the stream does, throwing included, the counts describe the
    // matrix: an exception while the counts are read leaves the enumerator as
    // it was, one among the elements leaves the new shape with the elements
    // read so far, and std::bad_alloc while the matrix is reshaped leaves it 0
    // by 0 and goes on to the caller.
    friend std::istream& operator>>(std::istream& s, matrixoszlopfelsor& t);
    // The limits of what >> accepts: at most maxsor rows and at most maxelem
    // elements, each count checked before anything is allocated.
    //
    // maxelem bounds the element storage: 2^24 ints of 4 bytes are 64 MiB.
    // A matrix of many rows takes more, because each row is a vector of its
    // own: 2^22 rows of one element peak at about 230 MiB.
    static constexpr int maxsor = 1 << 22;
    static constexpr long long maxelem = 1LL << 24;
    // Writes the line "rows,columns", then one line per row with the
    // elements separated by commas.
    friend std::ostream& operator<<(std::ostream& s, const matrixoszlopfelsor& t);

private:
    int _oszlop; // number of columns
    int _sor;    // number of rows
    int i = 0;   // cursor: row of the current element
    int j = 0;   // cursor: column of the current element
    matrix m;    // the elements, row by row
};

// ===========================================================================
// Not part of the enumerator. The prompt that Feltolt and the demonstration
// share, and the line writer that the writing form shares with the
// demonstration's walk lines; the writer may change at any time.
// ===========================================================================

// Writes the element prompt for row k, column g to standard output, then reads
// one integer from standard input into x.
void Elembeker(int& x, int k, int g);

#include <charconv>
#include <climits>
#include <cstddef>
#include <memory>

namespace matrixoszlopfelsor_belso {

// Writes lines of decimal numbers and single characters to a stream, with
// the bytes and the flushes of `s << x`, `s << c` and `s << std::endl`.
//
// Sorvege ends a line with a newline and a flush, as std::endl does; what a
// line holds is written by then. On a stream with the default width, flags
// and locale the numbers are formatted here and handed over in large pieces
// under one sentry each, so the tied stream is flushed once per piece rather
// than once per insertion; on any other stream, or when the writer's buffer
// cannot be had, each goes through `<<`.
//
// Failures follow the standard's rule for formatted output on every path,
// the one through `<<` included: an exception from the buffer or the tied
// stream sets badbit, and goes on only when the mask holds badbit; a thread
// ended inside the stream (a forced unwind) sets badbit and goes on.
//
// A line is handed over in one sputn. A buffer whose xsputn takes less than
// it is given without failing (one over a single write or send may) is left
// with the first part of the line and the stream bad, where `<<` would have
// handed it every byte in calls of its own.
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

    std::ostream& _s;
    // Where the numbers are collected, off the stack; none when the stream
    // writes numbers otherwise than to_chars does, or no memory was left.
    std::unique_ptr<char[]> _puffer;
    std::size_t _hossz = 0;
    // How many exceptions were in flight when the writer was made.
    int _kivetelek;
};

} // namespace matrixoszlopfelsor_belso

#endif
