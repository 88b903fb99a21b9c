// Fuzz target for the enumerator as a whole: the bytes are a script of
// operations on two enumerators, a and b, and after each operation both must
// be consistent (their writing forms well formed and within the limits,
// their walks exactly their elements in column order) and each cursor must
// stand where the operations so far put it: End() true exactly when it is
// off the matrix, and Current() the element under it otherwise. Anything
// else aborts. So a fault that needs an earlier state, a re-read below a
// cursor or a moved-from enumerator, is found.
//
// The script is text, one letter an operation; any other byte is passed
// over:
//
//   r TEXT |   reads a from TEXT (up to the next '|' or the end)
//   e D TEXT | the same with the exception mask D (a digit: bit 0 badbit,
//              bit 1 failbit, bit 2 eofbit), a thrown failure caught
//   t D TEXT | the same from a buffer that gives a character at a time and
//              throws once at offset D (a digit)
//   f, n      First, Next on a
//   c         Current and Next on a while End() is false, for a few steps
//   w         a walk of a to its end from where its cursor stands
//   =, :      a = b, b = a (copies)
//   m, M      a = std::move(b); b constructed from std::move(a)
//   s         swaps a and b
//   o D       writes a to a sink that takes only D (a digit) characters
//
// Reads that would settle on more than a few hundred rows or elements are
// passed over, foreseen by reading the counts with `>>` from what the read's
// stream gives, so that a read that fails or throws part way is foreseen as
// well; and the counts a read leaves are checked first, alone: a shape past
// that size is checked against the limits and ends the script. So every
// input runs in microseconds; the unit and end-to-end tests read shapes at
// and past the limits.

#include "enumerator_check.h"
#include "matrixoszlopfelsor.h"
#include "test_buffers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr long long kLargest = 512; // rows, or elements, worth reading here

[[noreturn]] void Fault(const char* which, const std::string& what)
{
    std::cerr << which << ": " << what << '\n';
    std::abort();
}

// One enumerator, its shape as last checked, and where its cursor must
// stand.
struct Tracked {
    matrixoszlopfelsor f;
    Shape shape;
    int i = 0;
    int j = 0;

    // Checks the counts alone against the limits: whether the shape is
    // small enough to be checked whole. A read is foreseen to settle on a
    // small shape, but this holds even where it is not, a fault say; a
    // copy, a move or a swap gives a shape already checked.
    bool CheckCounts(const char* which) const
    {
        Shape counts;
        if (const std::string problem = CountsInconsistency(f, counts); !problem.empty()) {
            Fault(which, problem);
        }
        return counts.rows <= kLargest &&
               static_cast<long long>(counts.rows) * counts.columns <= kLargest;
    }

    // Checks f against its invariant, and notes its shape; then the cursor.
    void CheckWhole(const char* which)
    {
        // The check walks a copy, so that f's cursor stays where it is.
        matrixoszlopfelsor copy(f);
        const std::string problem = Inconsistency(copy, &shape);
        if (!problem.empty()) {
            Fault(which, problem);
        }
        CheckCursor(which);
    }

    // Checks End() and Current() against where the cursor must stand.
    void CheckCursor(const char* which) const
    {
        const bool off = Off();
        if (f.End() != off) {
            Fault(which, "End() is " + std::string(f.End() ? "true" : "false") +
                             " with the cursor at row " + std::to_string(i) + ", column " +
                             std::to_string(j) + " of " + std::to_string(shape.rows) + " by " +
                             std::to_string(shape.columns));
        }
        if (!off && f.Current() != Element()) {
            Fault(which, "Current() is not the element under the cursor");
        }
    }

    bool Off() const
    {
        return i >= shape.rows || j >= shape.columns;
    }

    int Element() const
    {
        return shape
            .elements[static_cast<std::size_t>(i) * static_cast<std::size_t>(shape.columns) +
                      static_cast<std::size_t>(j)];
    }

    void First()
    {
        f.First();
        i = 0;
        j = 0;
    }

    // Next, as the walk is documented: nothing once End() is true.
    void Next()
    {
        f.Next();
        if (Off()) {
            return;
        }
        if (i < shape.rows - 1) {
            ++i;
        } else {
            ++j;
            i = 0;
        }
    }

    // One step of a walk, while End() is false, with the cursor checked
    // before it; whether a step was taken.
    bool Step()
    {
        CheckCursor("walk");
        if (f.End()) {
            return false;
        }
        Next();
        return true;
    }

    // Takes what `other` was, as a copy or a move does.
    void Take(const Tracked& other)
    {
        i = other.i;
        j = other.j;
    }

    // A moved-from enumerator: empty, its cursor on row 0, column 0.
    void Emptied()
    {
        i = 0;
        j = 0;
    }
};

// Takes the text of a read off the front of the script.
std::string TakeText(std::string_view& script)
{
    const std::size_t end = script.find('|');
    std::string text(script.substr(0, end));
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    return text;
}

// Takes a digit off the front of the script; 0 where there is none.
int TakeDigit(std::string_view& script)
{
    if (script.empty() || script.front() < '0' || script.front() > '9') {
        return 0;
    }
    const int digit = script.front() - '0';
    script.remove_prefix(1);
    return digit;
}

std::ios_base::iostate Mask(int digit)
{
    std::ios_base::iostate mask = std::ios_base::goodbit;
    if ((digit & 1) != 0) {
        mask |= std::ios_base::badbit;
    }
    if ((digit & 2) != 0) {
        mask |= std::ios_base::failbit;
    }
    if ((digit & 4) != 0) {
        mask |= std::ios_base::eofbit;
    }
    return mask;
}

// Whether the shape that a read over the shape `before` settles on is
// small: the counts as `>>` reads them, and what the limits make of them.
// The read takes `text` under the exception mask `mask`, from a buffer that
// throws when it is asked for the character at `throwAt`, if it gets there.
// So a read that fails or throws part way is foreseen too: an exception
// that goes on leaves the shape as it was, and one that does not leaves a
// count it cuts short with its earlier value, which may be a wide row
// beside a new row count. What the buffer gives is taken from a string
// stream, where its end stands for the throw, so that foreseeing throws
// nothing.
bool Small(const std::string& text, std::ios_base::iostate mask, std::size_t throwAt,
           const Shape& before)
{
    const bool throws = throwAt <= text.size();
    std::istringstream in(throws ? text.substr(0, throwAt) : text);
    // Reads a count over `count` as the read does; whether an exception
    // goes on from it, which leaves the shape as it was.
    const auto escapes = [&in, mask, throws](int& count) {
        int read = count;
        in >> read;
        if (throws && in.eof()) {
            return false; // the buffer threw: nothing is stored, now or later
        }
        count = read;
        return (in.rdstate() & mask) != 0;
    };
    int rows = before.rows;
    int columns = before.columns;
    if (escapes(rows)) {
        return true;
    }
    if (rows < 0 || rows > matrixoszlopfelsor::maxsor) {
        return true; // no rows are made
    }
    if (escapes(columns)) {
        return true;
    }
    if (columns < 0 || static_cast<long long>(rows) * columns > matrixoszlopfelsor::maxelem) {
        if ((mask & std::ios_base::failbit) != 0) {
            return true; // the failure goes on
        }
        columns = 0;
    }
    return rows <= kLargest && static_cast<long long>(rows) * columns <= kLargest;
}

// Reads a from `in`; what the stream throws is caught.
void Read(Tracked& a, std::istream& in)
{
    try {
        in >> a.f;
    } catch (const std::exception&) {
        // The mask or the buffer asked for it; the enumerator is checked
        // all the same.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view script(reinterpret_cast<const char*>(data), size);
    Tracked a;
    Tracked b;
    a.CheckWhole("a");
    b.CheckWhole("b");
    while (!script.empty()) {
        const char op = script.front();
        script.remove_prefix(1);
        // What the operation may have changed beyond the cursors.
        bool aChanged = true;
        bool bChanged = false;
        switch (op) {
        case 'r':
        case 'e':
        case 't': {
            const int digit = op == 'r' ? 0 : TakeDigit(script);
            const std::string text = TakeText(script);
            const std::ios_base::iostate mask = Mask(op == 't' ? 0 : digit);
            const std::size_t throwAt =
                op == 't' ? static_cast<std::size_t>(digit) : std::string::npos;
            if (!Small(text, mask, throwAt, a.shape)) {
                break;
            }
            if (op == 't') {
                Trickle buffer(text, throwAt);
                std::istream in(&buffer);
                Read(a, in);
            } else {
                std::istringstream in(text);
                in.exceptions(mask);
                Read(a, in);
            }
            if (!a.CheckCounts("a")) {
                return 0; // a shape past what is checked here ends the script
            }
            break;
        }
        case 'f':
            a.First();
            aChanged = false;
            break;
        case 'n':
            a.Next();
            aChanged = false;
            break;
        case 'c':
            for (int h = 0; h < 3 && a.Step(); ++h) {
            }
            aChanged = false;
            break;
        case 'w':
            // Each step moves the cursor on; none is left after the last
            // element.
            while (a.Step()) {
            }
            aChanged = false;
            break;
        case '=':
            a.f = b.f;
            a.Take(b);
            break;
        case ':':
            b.f = a.f;
            b.Take(a);
            bChanged = true;
            break;
        case 'm':
            a.f = std::move(b.f);
            a.Take(b);
            b.Emptied();
            bChanged = true;
            break;
        case 'M': {
            matrixoszlopfelsor moved(std::move(a.f));
            b.f = std::move(moved);
            b.Take(a);
            a.Emptied();
            bChanged = true;
            break;
        }
        case 's':
            std::swap(a, b);
            bChanged = true;
            break;
        case 'o': {
            RecordingSink sink(static_cast<std::size_t>(TakeDigit(script)));
            std::ostream out(&sink);
            out << a.f;
            break;
        }
        default:
            continue;
        }
        if (aChanged) {
            a.CheckWhole("a");
        } else {
            a.CheckCursor("a");
        }
        if (bChanged) {
            b.CheckWhole("b");
        }
    }
    return 0;
}
