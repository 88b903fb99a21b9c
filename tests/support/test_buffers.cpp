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
    if (flushed.size() == failingSync_) {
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
        throwAt_ = std::string::npos;
        throw std::runtime_error("read fault");
    }
    if (at_ == text_.size()) {
        return traits_type::eof();
    }
    one_ = text_[at_++];
    setg(&one_, &one_, &one_ + 1);
    return traits_type::to_int_type(one_) + (wide_ ? 1 << 8 : 0);
}

ThrowingTie::ThrowingTie() : sink(std::string::npos, 0, RecordingSink::Fault::raise), stream(&sink)
{
    stream.exceptions(std::ios_base::badbit);
}
