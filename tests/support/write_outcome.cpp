/*
 * Runs a write over a copied sink and gathers what can be observed into one value, so that a test
 * can compare two writes with a single EXPECT_EQ. FormLines builds its text in memory for
 * WriteLines to send, while WriteByInsertion formats on the stream itself and so follows its
 * flags, width and locale. Neither reference catches anything: WriteOutcomeOf does.
 */
#include "write_outcome.h"

#include <exception>
#include <string>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

bool operator==(const WriteOutcome& a, const WriteOutcome& b)
{
    return a.taken == b.taken && a.flushed == b.flushed && a.fail == b.fail && a.bad == b.bad &&
           a.escaped == b.escaped;
}

std::ostream& operator<<(std::ostream& out, const WriteOutcome& o)
{
    out << "taken \"" << o.taken << "\" flushed";
    for (const std::string& f : o.flushed) {
        out << " \"" << f << '"';
    }
    return out << (o.fail ? " fail" : "") << (o.bad ? " bad" : "") << " escaped \"" << o.escaped
               << '"';
}

WriteOutcome WriteOutcomeOf(const RecordingSink& model, std::ios_base::iostate mask,
                            const std::function<void(std::ostream&)>& write)
{
    // A copy, so that each run starts from the model's own state and leaves it unchanged.
    RecordingSink sink = model;
    std::ostream out(&sink);
    out.exceptions(mask);
    WriteOutcome o{};
    try {
        write(out);
    } catch (const std::ios_base::failure&) {
        // Caught before its base std::exception, and given a fixed text because what() differs
        // between libraries.
        o.escaped = "ios_base::failure";
    } catch (const std::exception& e) {
        o.escaped = e.what();
    }
    o.taken = sink.taken;
    o.flushed = sink.flushed;
    // Not out.fail(), which is also true when only badbit is set.
    o.fail = (out.rdstate() & std::ios_base::failbit) != 0;
    o.bad = out.bad();
    return o;
}

std::vector<std::string> FormLines(const matrix& source)
{
    // An empty source has no row 0 to measure: its only line is "0,0\n".
    const std::size_t columns = source.empty() ? 0 : source[0].size();
    std::vector<std::string> lines{std::to_string(source.size()) + ',' + std::to_string(columns) +
                                   '\n'};
    for (const std::vector<int>& row : source) {
        std::string line;
        for (std::size_t g = 0; g < columns; ++g) {
            line += (g == 0 ? "" : ",") + std::to_string(row[g]);
        }
        lines.push_back(line + '\n');
    }
    return lines;
}

void WriteLines(std::ostream& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.flush();
    }
}

void WriteByInsertion(std::ostream& out, const matrix& source)
{
    // Signed, because std::showpos puts no plus on an unsigned count.
    const int rows = static_cast<int>(source.size());
    const int columns = source.empty() ? 0 : static_cast<int>(source[0].size());
    out << rows << ',' << columns << std::endl;
    for (const std::vector<int>& row : source) {
        for (int g = 0; g < columns; ++g) {
            out << row[static_cast<std::size_t>(g)];
            if (g < columns - 1) {
                out << ',';
            }
        }
        out << std::endl;
    }
}
