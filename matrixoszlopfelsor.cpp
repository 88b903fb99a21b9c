#include "matrixoszlopfelsor.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <locale>
#include <streambuf>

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

namespace {

// Reads ints from a stream with exactly the outcomes of `s >> x`: white
// space skipped, an optional sign and the decimal digits that follow taken,
// a number out of range clamped with the stream failed, anything else stored
// as 0 with the stream failed, and nothing stored once the stream is no
// longer good. It takes the characters straight from the stream buffer, so a
// matrix of millions of numbers is read several times faster. A stream whose
// locale or flags would make `s >> x` read otherwise is read with `s >> x`.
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

    void Olvas(int& x)
    {
        if (!_gyors) {
            _s >> x;
            return;
        }
        if (!_s.good()) {
            _s.setstate(std::ios_base::failbit);
            return;
        }
        if (!_kotottUritve) {
            // The tied stream is flushed before the first read; nothing can
            // be written to it between this read and the next.
            if (_s.tie() != nullptr) {
                _s.tie()->flush();
            }
            _kotottUritve = true;
        }

        using jel = std::char_traits<char>;
        const jel::int_type vege = jel::eof();
        std::streambuf& b = *_s.rdbuf();
        jel::int_type c = b.sgetc();
        while (c != vege && _ct.is(std::ctype_base::space, jel::to_char_type(c))) {
            c = b.snextc();
        }
        if (c == vege) {
            _s.setstate(std::ios_base::eofbit | std::ios_base::failbit);
            return;
        }

        const bool negativ = c == '-';
        if (negativ || c == '+') {
            c = b.snextc();
        }
        // The magnitude stops growing once it is out of range either way.
        constexpr unsigned long long tullepve = 1ULL << 32;
        unsigned long long ertek = 0;
        bool vanSzamjegy = false;
        while (c >= '0' && c <= '9') {
            vanSzamjegy = true;
            if (ertek < tullepve) {
                ertek = ertek * 10 + static_cast<unsigned long long>(c - '0');
            }
            c = b.snextc();
        }

        std::ios_base::iostate allapot = c == vege ? std::ios_base::eofbit : std::ios_base::goodbit;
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
        if (allapot != std::ios_base::goodbit) {
            _s.setstate(allapot);
        }
    }

private:
    std::istream& _s;
    const std::ctype<char>& _ct;
    bool _gyors;
    bool _kotottUritve = false;
};

} // namespace

std::istream& operator>>(std::istream& s, matrixoszlopfelsor& t)
{
    szamolvaso be(s);

    // Each count is checked as soon as it is read, before anything is
    // allocated; a count that is not read keeps its earlier, valid value.
    be.Olvas(t._sor);
    if (t._sor < 0 || t._sor > matrixoszlopfelsor::maxsor) {
        t._sor = 0;
        s.setstate(std::ios_base::failbit);
    }
    be.Olvas(t._oszlop);
    if (t._oszlop < 0 || static_cast<long long>(t._sor) * t._oszlop > matrixoszlopfelsor::maxelem) {
        t._oszlop = 0;
        s.setstate(std::ios_base::failbit);
    }

    t.m.resize(t._sor);
    for (int i = 0; i < t._sor; ++i) {
        t.m[i].resize(t._oszlop);
    }

    for (int i = 0; i < t._sor; ++i) {
        for (int j = 0; j < t._oszlop; ++j) {
            if (!s.good()) {
                // No read stores anything now; each would only fail the
                // stream, so the first of them stands for all.
                s.setstate(std::ios_base::failbit);
                return s;
            }
            be.Olvas(t.m[i][j]);
        }
    }
    return s;
}

std::ostream& operator<<(std::ostream& s, const matrixoszlopfelsor& t)
{
    sorkiiro ki(s);
    ki.Szam(t._sor);
    ki.Jel(',');
    ki.Szam(t._oszlop);
    ki.Sorvege();
    for (int i = 0; i < t._sor; ++i) {
        for (int j = 0; j < t._oszlop; ++j) {
            ki.Szam(t.m[i][j]);
            if (j < t._oszlop - 1) {
                ki.Jel(',');
            }
        }
        ki.Sorvege();
    }
    return s;
}

// The line goes over and is flushed under one sentry, with the outcomes of
// a write followed by a flush: a tall matrix is a million lines of one number
// each, and the stream's own overhead per line is what its run costs.
void sorkiiro::Sorvege()
{
    Jel('\n');
    const std::ostream::sentry rendben(_s);
    if (rendben) {
        std::streambuf& b = *_s.rdbuf();
        const auto n = static_cast<std::streamsize>(_hossz);
        if (b.sputn(_puffer, n) != n || b.pubsync() == -1) {
            _s.setstate(std::ios_base::badbit);
        }
    }
    _hossz = 0;
}

void sorkiiro::Atad()
{
    _s.write(_puffer, static_cast<std::streamsize>(_hossz));
    _hossz = 0;
}

void Elembeker(int& x, int k, int g)
{
    std::cout << "kerem a(z) " << k << ". sor," << g << ". elemet:" << std::endl;
    std::cin >> x;
}
