#ifndef STREAM_FAULTS_H
#define STREAM_FAULTS_H

// The ways the tests make a stream's buffer and its tied stream fail, each
// under every exception mask, for the tests that hold the engine to a
// reference in each of them.

#include "test_buffers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ios>

// The exception masks, alone and together.
constexpr std::ios_base::iostate kMasks[] = {
    std::ios_base::goodbit,
    std::ios_base::failbit,
    std::ios_base::badbit,
    std::ios_base::failbit | std::ios_base::badbit,
};

constexpr RecordingSink::Fault kFaults[] = {RecordingSink::Fault::refuse,
                                            RecordingSink::Fault::raise};

// Runs check(sink, mask) for each faulty buffer under each mask: one that
// refuses or throws once it has taken `room` bytes, for each room from 0 to
// `size`, and one whose flush number `failing` (counted from 0) returns -1
// or throws, for each of the first `flushes`.
template <typename Check>
void ForEachFaultyBuffer(std::size_t size, std::size_t flushes, Check check)
{
    constexpr auto kNever = static_cast<std::size_t>(-1);
    for (const RecordingSink::Fault fault : kFaults) {
        const char* const how = fault == RecordingSink::Fault::raise ? " throws" : " refuses";
        for (const std::ios_base::iostate mask : kMasks) {
            for (std::size_t room = 0; room <= size; ++room) {
                SCOPED_TRACE(testing::Message() << "the buffer" << how << " after " << room
                                                << " bytes, mask " << mask);
                check(RecordingSink(room, kNever, fault), mask);
            }
            for (std::size_t failing = 0; failing < flushes; ++failing) {
                SCOPED_TRACE(testing::Message() << "flush " << failing << how << ", mask " << mask);
                check(RecordingSink(kNever, failing, fault), mask);
            }
        }
    }
}

// Runs check(fault, tieMask, mask) for each way a tied stream's first flush
// fails (FailingTie: it returns -1 or throws), under each of the tie's masks
// and each of the stream's.
template <typename Check>
void ForEachFailingTie(Check check)
{
    for (const RecordingSink::Fault fault : kFaults) {
        for (const std::ios_base::iostate tieMask :
             {std::ios_base::goodbit, std::ios_base::failbit, std::ios_base::badbit}) {
            for (const std::ios_base::iostate mask : kMasks) {
                SCOPED_TRACE(testing::Message()
                             << "the tie's flush "
                             << (fault == RecordingSink::Fault::raise ? "throws" : "returns -1")
                             << ", its mask " << tieMask << ", the stream's mask " << mask);
                check(fault, tieMask, mask);
            }
        }
    }
}

#endif
