// matrixoszlopfelsor: an enumerator over an integer matrix that it owns by
// value. It visits the elements column by column: every row of column 0
// from the top, then every row of column 1, and so on. A walk always has
// the same shape:
//
//     for (f.First(); !f.End(); f.Next()) {
//         use(f.Current());
//     }
//
// The same walk by iterators, which works on a const enumerator too and
// leaves the cursor alone:
//
//     for (int x : f) {
//         use(x);
//     }

#ifndef MATRIXOSZLOPFELSOR_H
#define MATRIXOSZLOPFELSOR_H

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <vector>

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
    // A negative count is taken as 0. Each row is a vector of its own, of
    // 24 bytes with a 64-bit library even when it holds nothing: s rows of
    // no columns hold no element, and still take 24 * s bytes.
    matrixoszlopfelsor(int s, int o);
    // A snapshot of t, as wide as its row 0.
    //
    // A t with no rows gives 0 by 0; a row shorter than row 0 is copied as
    // far as it goes, the rest is 0.
    explicit matrixoszlopfelsor(const matrix& t);
    // A matrix written in braces, row by row: f{{1, 2, 3}, {4, 5, 6}} is 2
    // by 3, f{{5}, {9}} is 2 by 1, and f = {{3}, {4}} assigns one.
    //
    // The rows are taken as the plain matrix's are: as wide as row 0, a
    // shorter row padded with 0 and a longer one cut. Braces of ints alone
    // are the sizing constructor's, f{2, 3} is 2 by 3 of zeros, and empty
    // braces, f{}, the default constructor's.
    matrixoszlopfelsor(std::initializer_list<std::initializer_list<int>> t);

    // Puts the cursor on row 0, column 0.
    //
    // It may be called at any time, and starts the walk over.
    void First() noexcept;
    // Moves the cursor one step down the column, or to the top of the next.
    //
    // Once End() is true it does not move the cursor: First() starts the
    // walk over. (A larger matrix read since may hold the cursor's place,
    // and End() is then false again there.)
    void Next() noexcept;
    // The element under the cursor.
    //
    // Precondition: End() is false.
    int Current() const noexcept;
    // True when the cursor is not on an element of the matrix.
    //
    // That is so once the walk has passed the last column, right away when
    // the matrix has nothing to visit, and when a matrix read since has no
    // row or no column at the cursor's place. So a loop of !End(),
    // Current() and Next() never leaves the matrix, whatever was done before
    // it.
    bool End() const noexcept;

    // Asks for every element at the console, row by row: the element prompt
    // on standard output, then one integer read from standard input.
    //
    // The shape and the cursor stay as they are.
    void Feltolt();

    // The row count.
    int Sorok() const noexcept;
    // The column count.
    int Oszlopok() const noexcept;
    // The element at row k, column g.
    //
    // Precondition: 0 <= k < Sorok(), 0 <= g < Oszlopok().
    int Elem(int k, int g) const noexcept;
    // The number of elements a walk visits, Sorok() times Oszlopok(): 0 when
    // there are no rows or no columns. std::size and std::empty take them
    // too, and C++20's ranges take the enumerator as a sized range.
    std::size_t size() const noexcept;
    // True when a walk visits nothing: size() is 0.
    bool empty() const noexcept;

    // The walk by iterators: begin() to end() visits the elements in the
    // walk's order, every row of column 0 from the top, then column 1, and so
    // on. An iterator is a cursor of its own, beside the enumerator's: it
    // leaves First, Next and End alone, works on a const enumerator, and any
    // number of them walk one enumerator at once. A matrix with no rows or no
    // columns gives begin() == end().
    //
    // The iterator is random access, as a std::vector's: ++ and -- take one
    // step, it + n, it - n and it[n] jump to the n-th place from it, b - a
    // is the number of steps from a to b, and < orders the places as the walk
    // does. end() - begin() is size(), in every shape.
    //
    // An iterator points into the matrix: reading (>>), assigning to the
    // enumerator, moving it and its destruction leave the iterators taken
    // before them invalid.
    class const_iterator;
    using iterator = const_iterator;

    // The first element; with no rows, or no columns, end().
    const_iterator begin() const noexcept;
    // Past the last element: row 0 of the column after the last one.
    const_iterator end() const noexcept;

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
    // the range of int is clamped, with the stream failed, as `>>` does.
    // Once the stream has failed or the input has ended, nothing more is
    // read.
    //
    // A count not read keeps its earlier value, and in the matrix,
    // reshaped to the counts, each element not read keeps the value it had
    // at its place, or is 0 where the reshape added it. So "-1 5" read into
    // a 10 by 10 enumerator leaves 0 by 10, and "2 3 7" read into
    // f{{1, 2}, {3, 4}} leaves the rows 7,2,0 and 3,4,0.
    //
    // The limits bound how far the input may grow the matrix. A row count
    // that is negative, or over maxsor and over the rows the enumerator
    // had, fails the stream and is stored as 0; then so does a column count
    // that is negative, or that makes more than maxelem elements beside the
    // row count and more than the enumerator had. So a shape that a
    // constructor made beyond the limits is kept where no count is read,
    // or where the counts do not grow it: "1" read into 1 by 20000000
    // leaves 1 by 20000000, and "2" leaves 2 by 0. And 0 rows beside a
    // column count of 99999999999 are 0 by 2147483647, which hold nothing.
    //
    // Whatever the stream does, throwing included, the counts describe the
    // matrix: an exception while the counts are read leaves the enumerator as
    // it was, one among the elements leaves the new shape with the elements
    // read so far, and std::bad_alloc while the matrix is reshaped leaves it 0
    // by 0 and goes on to the caller.
    friend std::istream& operator>>(std::istream& s, matrixoszlopfelsor& t);
    // The limits of how far >> grows a matrix: to at most maxsor rows and
    // at most maxelem elements, each count checked before anything is
    // allocated. The constructors are not bound by them.
    //
    // maxelem bounds the element storage: 2^24 ints of 4 bytes are 64 MiB.
    // A matrix of many rows takes more, because each row is a vector of its
    // own: 2^22 rows of one element, the most rows the input can ask for,
    // peak at about 230 MiB. A shape that a constructor made with more rows
    // takes more again: 2^24 rows of no columns that >> gives one column
    // (the rows not grown, the elements within maxelem) take about 512 MiB
    // more, for each row's one element.
    static constexpr int maxsor = 1 << 22;
    static constexpr long long maxelem = 1LL << 24;
    // Writes the line "rows,columns", then one line per row with the
    // elements separated by commas.
    //
    // It is not the form that >> reads: a comma is not white space, so
    // `ss << f; ss >> g` stops at the first comma, which fails the column
    // count, and g is left f's row count (within the limits above) by 0
    // columns.
    friend std::ostream& operator<<(std::ostream& s, const matrixoszlopfelsor& t);

    // Equal when the shapes and the elements are. The cursors are not
    // compared: two enumerators of one matrix are equal wherever their walks
    // stand. 1 by 4 and 4 by 1 of the same elements are not equal, nor are 0
    // by 3 and 0 by 5.
    friend bool operator==(const matrixoszlopfelsor& a, const matrixoszlopfelsor& b) noexcept;
    friend bool operator!=(const matrixoszlopfelsor& a, const matrixoszlopfelsor& b) noexcept;

private:
    int _oszlop; // number of columns
    int _sor;    // number of rows
    int i = 0;   // cursor: row of the current element
    int j = 0;   // cursor: column of the current element
    matrix m;    // the elements, row by row
};

// ---------------------------------------------------------------------------
// Implementation details follow: the iterator of begin() and end(). What a
// user of the class needs of it is said in the class, above.
// ---------------------------------------------------------------------------

// The place of one element in the walk, its row i and column j, over the
// rows of the enumerator's matrix. A place counted from begin() is
// j * _sor + i, and end() is row 0 of the column after the last one.
//
// A step costs a compare and an add, a jump (+= and -=, and so it + n,
// it - n and it[n]) a division by the row count. So std::reverse_iterator
// walks backwards, std::distance, std::next and binary search jump instead
// of stepping, and in C++20 the enumerator is a
// std::ranges::random_access_range, which views::reverse takes. The member
// types below are the names those look for.
class matrixoszlopfelsor::const_iterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    using pointer = const int*;
    using reference = const int&;

    // An iterator into no matrix; any two of them are equal, and their
    // difference is 0.
    const_iterator() = default;

    // Precondition: the iterator is not at end().
    reference operator*() const noexcept
    {
        return m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    // Precondition: the iterator is not at end(), as for *.
    pointer operator->() const noexcept
    {
        return &m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    // The element n places on: *(it + n).
    //
    // Precondition: it + n is within the walk, not at end().
    reference operator[](difference_type n) const noexcept
    {
        return *(*this + n);
    }

    // One step down the column, or to the top of the next.
    //
    // Precondition: the iterator is not at end().
    const_iterator& operator++() noexcept
    {
        if (++i == _sor) {
            i = 0;
            ++j;
        }
        return *this;
    }
    // As ++it, with its precondition; the result is a copy of the place that
    // it left.
    const_iterator operator++(int) noexcept
    {
        const_iterator elozo = *this;
        ++*this;
        return elozo;
    }
    // One step back: up the column, or from its top to the bottom of the
    // column before. From end() that is the last row of the last column.
    //
    // Precondition: the iterator is not at begin().
    const_iterator& operator--() noexcept
    {
        if (i == 0) {
            i = _sor - 1;
            --j;
        } else {
            --i;
        }
        return *this;
    }
    // As --it, with its precondition; the result is a copy of the place that
    // it left.
    const_iterator operator--(int) noexcept
    {
        const_iterator elozo = *this;
        --*this;
        return elozo;
    }

    // n places on (back, when n is negative), from the place counted from
    // begin(): its column is that place divided by the row count, its row
    // what is left. With no rows there is no place but end(), which n = 0
    // leaves where it is.
    //
    // Precondition: the place reached is within begin() to end().
    const_iterator& operator+=(difference_type n) noexcept
    {
        if (_sor > 0) {
            const long long hely = n + static_cast<long long>(j) * _sor + i;
            j = static_cast<int>(hely / _sor);
            i = static_cast<int>(hely % _sor);
        }
        return *this;
    }
    const_iterator& operator-=(difference_type n) noexcept
    {
        return *this += -n;
    }
    friend const_iterator operator+(const_iterator a, difference_type n) noexcept
    {
        return a += n;
    }
    friend const_iterator operator+(difference_type n, const_iterator a) noexcept
    {
        return a += n;
    }
    friend const_iterator operator-(const_iterator a, difference_type n) noexcept
    {
        return a -= n;
    }
    // The steps from b to a: negative when a comes before b. Only iterators
    // of one enumerator, or two made by the default constructor, are
    // subtracted.
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) noexcept
    {
        return (static_cast<difference_type>(a.j) - b.j) * a._sor + (a.i - b.i);
    }

    // The same place in the walk, and the order of the walk: the column
    // first, then the row. Only iterators of one enumerator, or two made by
    // the default constructor, are compared.
    friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept
    {
        return a.i == b.i && a.j == b.j;
    }
    friend bool operator!=(const const_iterator& a, const const_iterator& b) noexcept
    {
        return !(a == b);
    }
    friend bool operator<(const const_iterator& a, const const_iterator& b) noexcept
    {
        return a.j < b.j || (a.j == b.j && a.i < b.i);
    }
    friend bool operator>(const const_iterator& a, const const_iterator& b) noexcept
    {
        return b < a;
    }
    friend bool operator<=(const const_iterator& a, const const_iterator& b) noexcept
    {
        return !(b < a);
    }
    friend bool operator>=(const const_iterator& a, const const_iterator& b) noexcept
    {
        return !(a < b);
    }

private:
    friend class matrixoszlopfelsor;

    // On row 0 of column `oszlop` of the s rows from `sorok` on.
    const_iterator(const std::vector<int>* sorok, int s, int oszlop) noexcept
        : m(sorok), _sor(s), j(oszlop)
    {
    }

    const std::vector<int>* m = nullptr; // the rows of the matrix
    int _sor = 0;                        // number of rows
    int i = 0;                           // row of the element
    int j = 0;                           // column of the element
};

// With no rows, column 0 holds nothing either: the walk starts at its end.
inline matrixoszlopfelsor::const_iterator matrixoszlopfelsor::begin() const noexcept
{
    return {m.data(), _sor, _sor > 0 ? 0 : _oszlop};
}

inline matrixoszlopfelsor::const_iterator matrixoszlopfelsor::end() const noexcept
{
    return {m.data(), _sor, _oszlop};
}

// The class needs C++17: its sources are built with it. Everything above
// compiles under C++11 and C++14 too, so this is the one error that a
// program built with either meets. MSVC gives the standard in _MSVC_LANG, where
// __cplusplus stays 199711L unless /Zc:__cplusplus is given.
#if defined(_MSVC_LANG)
#if _MSVC_LANG < 201703L
#error "matrixoszlopfelsor.h needs C++17 or later: compile with /std:c++17"
#endif
#elif __cplusplus < 201703L
#error "matrixoszlopfelsor.h needs C++17 or later: compile with -std=c++17"
#endif

#endif
