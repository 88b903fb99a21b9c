// Fuzz target for the number reader, against `std::istream >> int`. The
// bytes after the first two are read as the elements of a row of four,
// behind the fixed header "1 4 ", once by the enumerator's own reader and
// once number by number with `>>`, from the same kind of stream; the matrix
// read, the state bits, what was thrown and the input left over must agree,
// and the enumerator must be consistent, or it aborts.
//
// The first byte sets up both streams: bit 0, 1 and 2 put badbit, eofbit and
// failbit in the exception mask; bit 3 gives the input one character at a
// time, bit 4 as values beyond the character range, and bit 5 has that
// buffer throw once when asked for the character at the second byte's
// offset.

#include "read_outcome.h"
#include "test_buffers.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kColumns = 4;

struct Setup {
    std::ios_base::iostate mask = std::ios_base::goodbit;
    bool trickle = false;
    bool wide = false;
    std::size_t throwAt = std::string::npos;
};

// A stream over `text` as `setup` asks, with the buffer it reads.
struct Stream {
    Stream(const std::string& text, const Setup& setup)
    {
        if (setup.trickle) {
            buffer = std::make_unique<Trickle>(text, setup.throwAt, setup.wide);
        } else {
            buffer = std::make_unique<std::stringbuf>(text);
        }
        in.rdbuf(buffer.get());
        in.exceptions(setup.mask);
    }

    std::unique_ptr<std::streambuf> buffer;
    std::istream in{nullptr};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    Setup setup;
    if ((data[0] & 1U) != 0) {
        setup.mask |= std::ios_base::badbit;
    }
    if ((data[0] & 2U) != 0) {
        setup.mask |= std::ios_base::eofbit;
    }
    if ((data[0] & 4U) != 0) {
        setup.mask |= std::ios_base::failbit;
    }
    setup.trickle = (data[0] & 8U) != 0;
    setup.wide = (data[0] & 16U) != 0;
    if ((data[0] & 32U) != 0) {
        setup.throwAt = data[1];
    }
    const std::string text =
        "1 4 " + std::string(reinterpret_cast<const char*>(data) + 2, size - 2);

    Stream ours(text, setup);
    Stream reference(text, setup);
    const ReadOutcome got = ByEnumerator(ours.in, kColumns);
    const ReadOutcome expected = ByExtraction(reference.in, kColumns);
    if (!(got == expected)) {
        std::cerr << "the reader:  " << got << "\nwith >>:     " << expected << '\n';
        std::abort();
    }
    return 0;
}
