#include "matrixoszlopfelsor.h"

#include <algorithm>
#include <iostream>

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

void matrixoszlopfelsor::First()
{
    i = 0;
    j = 0;
}

void matrixoszlopfelsor::Next()
{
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
    // With no rows there is no element in any column, however many there are.
    return _sor == 0 || j == _oszlop;
}

void matrixoszlopfelsor::Feltolt()
{
    for (int k = 0; k < _sor; ++k) {
        for (int g = 0; g < _oszlop; ++g) {
            Elembeker(m[k][g], k, g);
        }
    }
}

std::istream& operator>>(std::istream& s, matrixoszlopfelsor& t)
{
    // Each count is checked as soon as it is read, before anything is
    // allocated; a count that is not read keeps its earlier, valid value.
    s >> t._sor;
    if (t._sor < 0 || t._sor > matrixoszlopfelsor::maxsor) {
        t._sor = 0;
        s.setstate(std::ios_base::failbit);
    }
    s >> t._oszlop;
    if (t._oszlop < 0 || static_cast<long long>(t._sor) * t._oszlop > matrixoszlopfelsor::maxelem) {
        t._oszlop = 0;
        s.setstate(std::ios_base::failbit);
    }

    // Rows beyond the new count are dropped before the kept rows are cut or
    // widened and the missing rows added.
    if (static_cast<int>(t.m.size()) > t._sor) {
        t.m.resize(t._sor);
    }
    for (int i = 0; i < static_cast<int>(t.m.size()); ++i) {
        t.m[i].resize(t._oszlop);
    }
    if (static_cast<int>(t.m.size()) < t._sor) {
        t.m.resize(t._sor, std::vector<int>(t._oszlop));
    }

    for (int i = 0; i < t._sor; ++i) {
        for (int j = 0; j < t._oszlop; ++j) {
            s >> t.m[i][j];
        }
    }
    return s;
}

std::ostream& operator<<(std::ostream& s, const matrixoszlopfelsor& t)
{
    s << t._sor << ',' << t._oszlop << std::endl;
    for (int i = 0; i < t._sor; ++i) {
        for (int j = 0; j < t._oszlop; ++j) {
            s << t.m[i][j];
            if (j < t._oszlop - 1) {
                s << ',';
            }
        }
        s << std::endl;
    }
    return s;
}

void Elembeker(int& x, int k, int g)
{
    std::cout << "kerem a(z) " << k << ". sor," << g << ". elemet:" << std::endl;
    std::cin >> x;
}
