#include "read_outcome.h"

#include "enumerator_check.h"
#include "stream_states.h"

#include <sstream>
#include <stdexcept>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

bool operator==(const ReadOutcome& a, const ReadOutcome& b)
{
    return a.form == b.form && a.fail == b.fail && a.eof == b.eof && a.bad == b.bad &&
           a.escaped == b.escaped && a.rest == b.rest && a.problem == b.problem;
}

std::ostream& operator<<(std::ostream& out, const ReadOutcome& o)
{
    return out << "form \"" << o.form << '"' << (o.fail ? " fail" : "") << (o.eof ? " eof" : "")
               << (o.bad ? " bad" : "") << " escaped \"" << o.escaped << "\" rest \"" << o.rest
               << '"' << (o.problem.empty() ? "" : " problem: ") << o.problem;
}

namespace {

// The input not yet taken from in's buffer. A fault the read did not reach
// is passed over: it throws once only.
std::string Rest(std::istream& in)
{
    using traits = std::streambuf::traits_type;
    std::string rest;
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        traits::int_type c = traits::eof();
        try {
            c = buffer.sbumpc();
        } catch (const std::runtime_error&) {
            continue;
        }
        if (traits::eq_int_type(c, traits::eof())) {
            return rest;
        }
        rest += traits::to_char_type(c);
    }
}

// Runs `read` on `in`, noting what it throws, and describes the result.
template <typename Read>
ReadOutcome ReadOutcomeOf(std::istream& in, Read read)
{
    ReadOutcome o{};
    try {
        read();
    } catch (const std::ios_base::failure&) {
        o.escaped = "ios_base::failure";
    } catch (const std::exception& e) {
        o.escaped = e.what();
    }
    o.fail = (in.rdstate() & std::ios_base::failbit) != 0;
    o.eof = in.eof();
    o.bad = in.bad();
    in.exceptions(std::ios_base::goodbit);
    o.rest = Rest(in);
    return o;
}

} // namespace

void Extract(std::istream& in, int& v)
{
#if defined(_LIBCPP_VERSION)
    try {
        in >> v;
    } catch (...) {
        // Within the number libc++ follows the rule itself.
        HoldToTheRule(in);
        in.setstate(std::ios_base::failbit);
    }
#else
    in >> v;
#endif
}

// What an enumerator of one row of `columns` elements, each kUntouched,
// holds after reading `in`.
ReadOutcome ByEnumerator(std::istream& in, int columns)
{
    matrixoszlopfelsor f(matrix{std::vector<int>(static_cast<std::size_t>(columns), kUntouched)});
    ReadOutcome o = ReadOutcomeOf(in, [&] { in >> f; });
    o.problem = Inconsistency(f);
    std::ostringstream form;
    form << f;
    o.form = form.str();
    return o;
}

// The reading form done number by number with `>>`, from the same start as
// ByEnumerator: the counts into locals and checked against the limits, the
// matrix reshaped and the shape stored, then every element.
ReadOutcome ByExtraction(std::istream& in, int startColumns)
{
    int rows = 1;
    int columns = startColumns;
    matrix m{std::vector<int>(static_cast<std::size_t>(columns), kUntouched)};
    ReadOutcome o = ReadOutcomeOf(in, [&] {
        int r = rows;
        Extract(in, r);
        if (r < 0 || r > matrixoszlopfelsor::maxsor) {
            r = 0;
            in.setstate(std::ios_base::failbit);
        }
        int c = columns;
        Extract(in, c);
        if (c < 0 || static_cast<long long>(r) * c > matrixoszlopfelsor::maxelem) {
            c = 0;
            in.setstate(std::ios_base::failbit);
        }
        m.resize(static_cast<std::size_t>(r));
        for (std::vector<int>& row : m) {
            row.resize(static_cast<std::size_t>(c));
        }
        rows = r;
        columns = c;
        for (std::vector<int>& row : m) {
            for (int& v : row) {
                Extract(in, v);
            }
        }
    });
    std::ostringstream form;
    form << rows << ',' << columns << '\n';
    for (const std::vector<int>& row : m) {
        for (std::size_t g = 0; g < row.size(); ++g) {
            form << (g == 0 ? "" : ",") << row[g];
        }
        form << '\n';
    }
    o.form = form.str();
    return o;
}
