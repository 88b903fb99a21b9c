#ifndef TEST_BUFFERS_H
#define TEST_BUFFERS_H

// Stream buffers that the tests read from and write to, with faults where a
// test asks for them.

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

// A stream buffer that hands its text out one character at a time, so that
// every character of a number comes from a refill of its own. Asked once for
// the character at `throwAt`, it throws instead; asked again, it goes on.
// A wide one returns each refilled character from underflow as a value
// beyond the character range, which stands for the same character.
class Trickle : public std::streambuf
{
public:
    explicit Trickle(std::string text, std::size_t throwAt = std::string::npos, bool wide = false)
        : text_(std::move(text)), throwAt_(throwAt), wide_(wide)
    {
    }

protected:
    int_type underflow() override;

private:
    std::string text_;
    std::size_t at_ = 0;
    std::size_t throwAt_;
    bool wide_;
    char one_ = 0;
};

// A stream buffer that takes characters one at a time and notes what it
// holds at each flush. Past `room` characters it refuses them, by returning
// eof or by throwing; its flush number `failingSync` (counted from 0)
// fails, by returning -1 or by throwing, and so does every later one when
// `onward`.
class RecordingSink : public std::streambuf
{
public:
    enum class Fault { refuse, raise };

    explicit RecordingSink(std::size_t room = std::string::npos,
                           std::size_t failingSync = std::string::npos, Fault fault = Fault::refuse,
                           bool onward = false)
        : room_(room), failingSync_(failingSync), fault_(fault), onward_(onward)
    {
    }

    std::string taken;
    std::vector<std::string> flushed;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    std::size_t room_;
    std::size_t failingSync_;
    Fault fault_;
    bool onward_;
};

// A tied stream whose first flush fails, as `fault` says, with `mask` as
// its exception mask.
struct FailingTie {
    FailingTie(RecordingSink::Fault fault, std::ios_base::iostate mask);
    // What its buffer took and its flushes, and its state bits.
    std::string Outcome() const;
    RecordingSink sink;
    std::ostream stream;
};

// A tied stream whose first flush throws "flush fault": its own mask holds
// badbit, so its flush lets the exception go on.
struct ThrowingTie : FailingTie {
    ThrowingTie() : FailingTie(RecordingSink::Fault::raise, std::ios_base::badbit) {}
};

#endif
