/*
 * Implements stream buffers that fail at a chosen point, and a tied stream over one. RecordingSink
 * sets up no put area, so each character written reaches overflow, and sync notes the text so far.
 * Trickle shows one character per refill.
 */
#include "test_buffers.h"

#include <stdexcept>

RecordingSink::int_type RecordingSink::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    if (taken.size() >= room_) {
        if (fault_ == Fault::raise) {
            throw std::runtime_error("write fault");
        }
        return traits_type::eof();
    }
    taken += traits_type::to_char_type(c);
    return c;
}

int RecordingSink::sync()
{
    // Failed flushes are recorded too, so the size is this flush's number: with failingSync_ 1 and
    // onward_ false, flush 0 succeeds, 1 fails and 2 succeeds.
    if (onward_ ? flushed.size() >= failingSync_ : flushed.size() == failingSync_) {
        flushed.emplace_back("(failed)");
        if (fault_ == Fault::raise) {
            throw std::runtime_error("flush fault");
        }
        return -1;
    }
    flushed.push_back(taken);
    return 0;
}

Trickle::int_type Trickle::underflow()
{
    if (at_ == throwAt_) {
        // Disarmed before the throw; at_ has not moved, so no character is lost.
        throwAt_ = std::string::npos;
        throw std::runtime_error("read fault");
    }
    if (at_ == text_.size()) {
        return traits_type::eof();
    }
    one_ = text_[at_++];
    setg(&one_, &one_, &one_ + 1);
    // A wide '5' (53) returns 309, whose low eight bits are still 53.
    return traits_type::to_int_type(one_) + (wide_ ? 1 << 8 : 0);
}

FailingTie::FailingTie(RecordingSink::Fault fault, std::ios_base::iostate mask)
    : sink(std::string::npos, 0, fault), stream(&sink)
{
    stream.exceptions(mask);
}

std::string FailingTie::Outcome() const
{
    std::string o = "taken \"" + sink.taken + "\" flushed";
    for (const std::string& f : sink.flushed) {
        o += " \"" + f + '"';
    }
    const std::ios_base::iostate state = stream.rdstate();
    return o + ((state & std::ios_base::failbit) != 0 ? " fail" : "") +
           ((state & std::ios_base::badbit) != 0 ? " bad" : "");
}
