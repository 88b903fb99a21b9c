// The class needs C++17. MSVC gives the standard in _MSVC_LANG, where
// __cplusplus stays 199711L unless /Zc:__cplusplus is given.
#if defined(_MSVC_LANG)
#if _MSVC_LANG < 201703L
#error "matrixoszlopfelsor.h needs C++17 or later: compile with /std:c++17"
#endif
#elif __cplusplus < 201703L
#error "matrixoszlopfelsor.h needs C++17 or later: compile with -std=c++17"
#endif

#ifndef MATRIXOSZLOPFELSOR_H
#define MATRIXOSZLOPFELSOR_H

#include <iosfwd>
#include <vector>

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
    // A plain matrix: a vector of rows, indexed by row and then by column,
    // both counted from 0. Its row count is the number of rows, its column
    // count the length of row 0.
    using matrix = std::vector<std::vector<int>>;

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
    // Precondition: End() is false.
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
    // All are separated by white space, as `>>` reads ints, and the cursor is
    // not moved. A count that is not a number is stored as 0 and one beyond
    // the range of int is clamped, with the stream failed, as `>>` does. A
    // row count that is then negative or over maxsor, and a column count
    // that is negative or makes more than maxelem elements beside the row
    // count, fail the stream too and are stored as 0. (So 0 rows beside a
    // column count of 99999999999 are 0 by 2147483647, and hold nothing.)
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

#endif
