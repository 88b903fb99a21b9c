// The enumerator, in the order a reader meets it:
// - the constructors, then the walk (First, Next, Current, End) and Feltolt;
// - the shape and one element (Sorok, Oszlopok, Elem, size, empty); the
//   iterators stand in the header, inline, so that a step of a walk by
//   them costs no call;
// - copies and moves;
// - the reading form, >>, and the writing form, <<;
// - equality.

#include "matrixoszlopfelsor.h"

#include "elembeker.h"
#include "folyammotor.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <utility>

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
        const int hossz = std::min(_oszlop, static_cast<int>(t[k].size()));
        for (int g = 0; g < hossz; ++g) {
            m[k][g] = t[k][g];
        }
    }
}

// The braces' rows are copied as the plain matrix's are, above; `sor` is
// row k of them.
matrixoszlopfelsor::matrixoszlopfelsor(std::initializer_list<std::initializer_list<int>> t)
    : matrixoszlopfelsor(static_cast<int>(t.size()),
                         t.size() == 0 ? 0 : static_cast<int>(t.begin()->size()))
{
    const std::initializer_list<int>* sor = t.begin();
    for (int k = 0; k < _sor; ++k, ++sor) {
        const int hossz = std::min(_oszlop, static_cast<int>(sor->size()));
        std::copy_n(sor->begin(), hossz, m[k].begin());
    }
}

// ---------------------------------------------------------------------------
// The walk
// ---------------------------------------------------------------------------

void matrixoszlopfelsor::First() noexcept
{
    i = 0;
    j = 0;
}

void matrixoszlopfelsor::Next() noexcept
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

int matrixoszlopfelsor::Current() const noexcept
{
    return m[i][j];
}

bool matrixoszlopfelsor::End() const noexcept
{
    // The cursor never goes below 0, and Next stops at the first position
    // past the matrix. With no rows there is no element in any column.
    return i >= _sor || j >= _oszlop;
}

// Each element is asked for by the element prompt (elembeker.h), which
// Adatbeker in main.cpp asks with too.
void matrixoszlopfelsor::Feltolt()
{
    for (int k = 0; k < _sor; ++k) {
        for (int g = 0; g < _oszlop; ++g) {
            konzol::Elembeker(m[k][g], k, g);
        }
    }
}

// ---------------------------------------------------------------------------
// The shape and one element
// ---------------------------------------------------------------------------

int matrixoszlopfelsor::Sorok() const noexcept
{
    return _sor;
}

int matrixoszlopfelsor::Oszlopok() const noexcept
{
    return _oszlop;
}

int matrixoszlopfelsor::Elem(int k, int g) const noexcept
{
    return m[k][g];
}

// Neither count is negative, and their product fits std::size_t wherever
// the matrix does.
std::size_t matrixoszlopfelsor::size() const noexcept
{
    return static_cast<std::size_t>(_sor) * static_cast<std::size_t>(_oszlop);
}

bool matrixoszlopfelsor::empty() const noexcept
{
    return _sor == 0 || _oszlop == 0;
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
// The reading form and the writing form
// ---------------------------------------------------------------------------

// Here and in << the loops run over i and j, the operator's own indices of
// row and column; the cursor's fields t.i and t.j are left alone.
std::istream& operator>>(std::istream& s, matrixoszlopfelsor& t)
{
    // be reads from s as `s >>` does, only faster; szamolvaso's comment in
    // folyammotor.h says where it departs.
    folyammotor::szamolvaso be(s);

    // The counts are read into locals and checked before anything is
    // allocated; only a checked shape, with its matrix, is stored. So the
    // enumerator keeps its invariant even when the stream throws, and a
    // count that is not read keeps its earlier value. The limits bound how
    // far the input may grow the matrix: a count within the rows, or a shape
    // within the elements, that the enumerator already had is never refused,
    // whatever shape a constructor made.
    int sor = t._sor;
    be >> sor;
    if (sor < 0 || (sor > matrixoszlopfelsor::maxsor && sor > t._sor)) {
        sor = 0;
        s.setstate(std::ios_base::failbit);
    }
    int oszlop = t._oszlop;
    be >> oszlop;
    const long long elemek = static_cast<long long>(sor) * oszlop;
    if (oszlop < 0 ||
        (elemek > matrixoszlopfelsor::maxelem && elemek > static_cast<long long>(t.size()))) {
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
        t.m = matrixoszlopfelsor::matrix();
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
            be >> t.m[i][j];
        }
    }
    return s;
}

std::ostream& operator<<(std::ostream& s, const matrixoszlopfelsor& t)
{
    // ki writes the bytes of `s <<`, a line at a time and faster; sorkiiro's
    // comment in folyammotor.h says how.
    folyammotor::sorkiiro ki(s);
    ki << t._sor << ',' << t._oszlop << std::endl;
    for (int i = 0; i < t._sor; ++i) {
        for (int j = 0; j < t._oszlop; ++j) {
            ki << t.m[i][j];
            if (j < t._oszlop - 1) {
                ki << ',';
            }
        }
        ki << std::endl;
    }
    return s;
}

// ---------------------------------------------------------------------------
// Equality
// ---------------------------------------------------------------------------

// The counts tell 0 by 3 from 0 by 5, whose matrices are both empty; with
// the counts equal, the matrices have the same shape and == on them compares
// the elements. The cursors are left out.
bool operator==(const matrixoszlopfelsor& a, const matrixoszlopfelsor& b) noexcept
{
    return a._sor == b._sor && a._oszlop == b._oszlop && a.m == b.m;
}

bool operator!=(const matrixoszlopfelsor& a, const matrixoszlopfelsor& b) noexcept
{
    return !(a == b);
}
