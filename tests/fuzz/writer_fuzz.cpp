// Fuzz target for the line writer, against the library's own calls. The
// bytes after the first five are a sequence of insertions and changes, made
// once through folyammotor::sorkiiro and once through a reference that calls
// `write`, `flush` and `<<` itself as the writer's contract (folyammotor.h)
// says, each side on a stream of its own over the same kind of buffer and
// tie. Every byte the buffers take, their flushes, the streams' state bits
// and what each step throws must agree, or it aborts.
//
// The first byte: bits 0-2 put badbit, failbit and eofbit in the exception
// mask, bit 3 has the faulty buffers throw where they would refuse, bits 4-6
// choose the format (plain, or a pending width, showpos, hex, unitbuf, or
// another locale object), and bit 7 ties the stream from the start. Bytes 1
// and 2 give, times 4, the bytes the buffer takes before its fault (0xffff,
// never); byte 3 the buffer's flush that fails (bits 0-6, 127 never; bit 7,
// and every later one); byte 4 the tie's exception mask (bits 0-1: failbit,
// badbit), its fault (bit 2) and the flush of it that fails (bits 3-7, 31
// never).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iomanip>
#include <ios>
#include <iostream>
#include <locale>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "folyammotor.h"

namespace {

using manipulator = std::ostream& (*)(std::ostream&);

// A caller's own manipulator, which writes through the stream itself.
std::ostream& Own(std::ostream& out)
{
    return out.put('#');
}

constexpr std::size_t kBuffer = folyammotor::sorkiiro::puffermeret;
constexpr std::size_t kNever = std::string::npos;

// A stream buffer that takes characters one at a time and notes how many it
// holds at each flush, so that a run's memory grows with what it writes
// alone. Past `room` characters it refuses them, by returning eof or by
// throwing; its flush number `failing` (counted from 0) fails, by returning
// -1 or by throwing, and so does every later one when `onward`.
class Sink : public std::streambuf
{
public:
    Sink(std::size_t room, std::size_t failing, bool raise, bool onward)
        : room_(room), failing_(failing), raise_(raise), onward_(onward)
    {
    }

    std::string taken;
    std::string flushes; // at each flush, the size taken, or "failed"

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        if (taken.size() >= room_) {
            return raise_ ? throw std::runtime_error("write fault") : traits_type::eof();
        }
        taken += traits_type::to_char_type(c);
        return c;
    }
    int sync() override
    {
        const bool fails = onward_ ? count_ >= failing_ : count_ == failing_;
        ++count_;
        flushes += fails ? " failed" : " " + std::to_string(taken.size());
        if (fails && raise_) {
            throw std::runtime_error("flush fault");
        }
        return fails ? -1 : 0;
    }

private:
    std::size_t room_;
    std::size_t failing_;
    bool raise_;
    bool onward_;
    std::size_t count_ = 0;
};

// The writer as its contract states it, in the library's calls alone. It
// collects a line while the stream is plain as it is made; an insertion
// that does not fit in kBuffer bytes has what is held written first.
class Reference
{
public:
    explicit Reference(std::ostream& out)
        : out_(out), buffered_(out.width() == 0 &&
                               (out.flags() & (std::ios_base::basefield | std::ios_base::showpos |
                                               std::ios_base::unitbuf)) == std::ios_base::dec &&
                               out.getloc() == std::locale::classic())
    {
    }
    Reference(Reference&& from) noexcept
        : out_(from.out_), buffered_(std::exchange(from.buffered_, false)),
          line_(std::exchange(from.line_, std::string()))
    {
    }

    Reference& operator<<(int x)
    {
        buffered_ ? Collect(std::to_string(x)) : void(out_ << x);
        return *this;
    }
    Reference& operator<<(char c)
    {
        buffered_ ? Collect(std::string(1, c)) : void(out_ << c);
        return *this;
    }
    Reference& operator<<(manipulator fv)
    {
        if (buffered_ && fv == static_cast<manipulator>(std::endl)) {
            Collect("\n");
            WriteHeld();
            out_.flush();
            return *this;
        }
        buffered_ = false;
        WriteHeld();
        out_ << fv;
        return *this;
    }

private:
    void Collect(const std::string& text)
    {
        if (line_.size() + text.size() > kBuffer) {
            WriteHeld();
        }
        line_ += text;
    }
    void WriteHeld()
    {
        const std::string line = std::exchange(line_, std::string());
        if (!line.empty()) {
            out_.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
    }

    std::ostream& out_;
    bool buffered_;
    std::string line_;
};

// One side of the run: the stream, its buffer, another buffer and a tie,
// set up as the first bytes say.
struct Side {
    explicit Side(const std::uint8_t* setup)
        : sink(Room(setup), FailingSync(setup), (setup[0] & 8U) != 0, (setup[3] & 128U) != 0),
          other(kNever, kNever, false, false),
          tied(kNever, TieFailingSync(setup), (setup[4] & 4U) != 0, false), tie(&tied), out(&sink)
    {
        tie.exceptions(((setup[4] & 1U) != 0 ? std::ios_base::failbit : std::ios_base::goodbit) |
                       ((setup[4] & 2U) != 0 ? std::ios_base::badbit : std::ios_base::goodbit));
        switch (Format(setup)) {
        case 3:
            out.width(7);
            break;
        case 4:
            out << std::showpos;
            break;
        case 5:
            out << std::hex;
            break;
        case 6:
            out << std::unitbuf;
            break;
        case 7:
            out.imbue(std::locale(std::locale::classic(), new std::numpunct<char>));
            break;
        default:
            break;
        }
        if ((setup[0] & 128U) != 0) {
            out.tie(&tie);
        }
        out.exceptions(((setup[0] & 1U) != 0 ? std::ios_base::badbit : std::ios_base::goodbit) |
                       ((setup[0] & 2U) != 0 ? std::ios_base::failbit : std::ios_base::goodbit) |
                       ((setup[0] & 4U) != 0 ? std::ios_base::eofbit : std::ios_base::goodbit));
    }

    static unsigned Format(const std::uint8_t* setup)
    {
        return (setup[0] >> 4U) & 7U;
    }
    static std::size_t Room(const std::uint8_t* setup)
    {
        const std::size_t room = (std::size_t{setup[1]} << 8U) | std::size_t{setup[2]};
        return room == 0xffff ? kNever : room * 4;
    }
    // On a unitbuf stream every flush works: a failed one as an insertion's
    // sentry ends is the library's to meet, and libstdc++'s ends the process
    // there (write_differential_test.cpp holds the writer to it).
    static std::size_t FailingSync(const std::uint8_t* setup)
    {
        const std::size_t failing = setup[3] & 127U;
        return failing == 127 || Format(setup) == 6 ? kNever : failing;
    }
    static std::size_t TieFailingSync(const std::uint8_t* setup)
    {
        const std::size_t failing = setup[4] >> 3U;
        return failing == 31 ? kNever : failing;
    }

    // Everything the run left, in full.
    std::string Outcome() const
    {
        std::string o;
        for (const Sink* b : {&sink, &other, &tied}) {
            o += "taken \"" + b->taken + "\" flushed" + b->flushes + "\n";
        }
        return o + "state " + std::to_string(out.rdstate()) + ", the tie's " +
               std::to_string(tie.rdstate()) + ", each step " + log;
    }

    Sink sink;
    Sink other;
    Sink tied;
    std::ostream tie;
    std::ostream out;
    std::string log; // what each step threw
};

// Runs `step`, and notes in the log what it threw, if anything.
template <typename Step>
void Logged(Side& side, Step step)
{
    try {
        step();
        side.log += '.';
    } catch (const std::ios_base::failure&) {
        side.log += 'F';
    } catch (const std::exception& e) {
        side.log += e.what()[0];
    }
}

// Ends the last writer of `writers` as a scope left by an exception ends it:
// a line that it holds is dropped, in a build with the engine's checks too.
template <typename Writer>
void EndLast(std::vector<std::unique_ptr<Writer>>& writers)
{
    try {
        const std::unique_ptr<Writer> last = std::move(writers.back());
        writers.pop_back();
        throw std::runtime_error("ended");
    } catch (const std::runtime_error&) {
    }
}

// Plays the steps from `data` on one side, with writers of type Writer.
template <typename Writer>
void Play(Side& side, const std::uint8_t* data, std::size_t size)
{
    std::vector<std::unique_ptr<Writer>> writers;
    std::size_t at = 0;
    std::size_t commas = 4 * kBuffer;
    const auto next = [&]() -> unsigned { return at < size ? data[at++] : 0U; };
    while (at < size) {
        const unsigned op = next();
        if (writers.empty() || op % 20 == 19) {
            writers.push_back(std::make_unique<Writer>(side.out));
        }
        // The high bit takes the writer before the last, moved from if any.
        Writer& w = *writers[(op & 128U) != 0 && writers.size() > 1 ? writers.size() - 2
                                                                    : writers.size() - 1];
        Logged(side, [&] {
            switch (op % 20) {
            case 0:
                w << static_cast<int>(static_cast<std::int8_t>(next()));
                break;
            case 1: {
                std::uint32_t v = 0;
                for (int n = 0; n < 4; ++n) {
                    v = (v << 8U) | next();
                }
                w << static_cast<int>(v);
                break;
            }
            case 2:
                w << static_cast<char>(next());
                break;
            case 3: {
                // A run of commas, up to twice the buffer, and up to four
                // buffers in all, so that a run stays quick.
                const std::size_t n =
                    std::min(((std::size_t{next()} << 8U) | std::size_t{next()}) * 2, commas);
                commas -= n;
                for (std::size_t k = 0; k < n; ++k) {
                    w << ',';
                }
                break;
            }
            case 4:
            case 5:
                w << std::endl;
                break;
            case 6:
                w << std::flush;
                break;
            case 7:
                w << std::ends;
                break;
            case 8:
                w << Own;
                break;
            case 9:
                writers.push_back(std::make_unique<Writer>(std::move(*writers.back())));
                break;
            case 10:
                side.out.setstate(std::ios_base::failbit);
                break;
            case 11:
                side.out.clear();
                break;
            case 12:
                side.out.rdbuf(&side.other);
                break;
            case 13:
                side.out.rdbuf(&side.sink);
                break;
            case 14:
                side.out.rdbuf(nullptr);
                break;
            case 15:
                side.out.tie(&side.tie);
                break;
            case 16:
                side.out.tie(nullptr);
                break;
            case 17:
                side.tie.clear();
                break;
            case 18:
                EndLast(writers);
                break;
            default:
                break;
            }
        });
    }
    while (!writers.empty()) {
        EndLast(writers);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kSetup = 5;
    if (size < kSetup) {
        return 0;
    }
    Side ours(data);
    Side reference(data);
    Play<folyammotor::sorkiiro>(ours, data + kSetup, size - kSetup);
    Play<Reference>(reference, data + kSetup, size - kSetup);
    const std::string got = ours.Outcome();
    const std::string expected = reference.Outcome();
    if (got != expected) {
        std::size_t from = 0;
        while (got[from] == expected[from]) {
            ++from;
        }
        from = from < 100 ? 0 : from - 100;
        std::cerr << "they differ from byte " << from << "\nthe writer:    " << got.substr(from, 600)
                  << "\nthe reference: " << expected.substr(from, 600) << '\n';
        std::abort();
    }
    return 0;
}
