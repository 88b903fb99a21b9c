// The text forms in threads of their own: a thread that ends inside a
// stream operation must end cleanly, as inside the standard operators, and
// the forms must fit in a small thread stack.

#include "enumerator_check.h"
#include "expected_text.h"
#include "folyammotor.h"
#include "matrixoszlopfelsor.h"
#include "named_case.h"
#include "sanitizers.h"
#include "walk_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <exception>
#include <functional>
#include <iostream>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>
#include <unistd.h>

#if defined(__GLIBCXX__) && !defined(_WIN32)
#include <ext/stdio_filebuf.h>
#endif
#if defined(__GLIBCXX__) && defined(__linux__)
#include <cstdlib>
#include <unwind.h>
#endif

using matrix = matrixoszlopfelsor::matrix;

namespace {

// Runs `body` in a thread of its own, with a stack of `stack` bytes when
// that is not 0, cancels the thread at once if asked to, and joins it.
// Whether the body ran to its end.
bool RunInThread(const std::function<void()>& body, std::size_t stack = 0, bool cancel = false)
{
    struct Run {
        const std::function<void()>* body = nullptr;
        bool finished = false;
    } run{&body};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stack != 0) {
        EXPECT_EQ(pthread_attr_setstacksize(&attributes, stack), 0);
    }
    pthread_t thread{};
    const int started = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            Run& r = *static_cast<Run*>(argument);
            (*r.body)();
            r.finished = true;
            return nullptr;
        },
        &run);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(started, 0);
    if (started == 0) {
        if (cancel) {
            EXPECT_EQ(pthread_cancel(thread), 0);
        }
        void* result = nullptr;
        EXPECT_EQ(pthread_join(thread, &result), 0);
        if (cancel) {
            EXPECT_EQ(result, PTHREAD_CANCELED);
        }
    }
    return run.finished;
}

#if defined(__GLIBCXX__) && !defined(_WIN32)
// A stream buffer that ends the calling thread where it would read, write
// or flush; or, a flushing one, only where it would flush.
class ThreadEnding : public std::streambuf
{
public:
    explicit ThreadEnding(bool flushing = false) : flushing_(flushing) {}

protected:
    int_type underflow() override
    {
        pthread_exit(nullptr);
    }

    int_type overflow(int_type c) override
    {
        if (flushing_) {
            return traits_type::not_eof(c);
        }
        pthread_exit(nullptr);
    }

    int sync() override
    {
        pthread_exit(nullptr);
    }

private:
    bool flushing_;
};

struct Ending {
    bool finished;
    bool bad;
    bool operator==(const Ending& other) const
    {
        return finished == other.finished && bad == other.bad;
    }
};

std::ostream& operator<<(std::ostream& out, const Ending& e)
{
    return out << (e.finished ? "finished" : "ended") << (e.bad ? ", bad" : ", not bad");
}

// Where the thread ends.
enum class Where { buffer, flush, tie };

struct EndingCase : NamedCase<EndingCase> {
    bool reading = false;
    Where where = Where::buffer;
    std::ios_base::iostate mask = std::ios_base::goodbit;
    // Another locale object, which has every number read with `>>` or
    // written with `<<`.
    bool byTheLibrary = false;
};

// One operation, by the enumerator's forms or by the standard operator they
// stand for, in a thread that ends inside it; how the thread and the stream
// came out of it.
Ending EndInside(const EndingCase& c, bool standard)
{
    ThreadEnding ending(c.where == Where::flush);
    std::istringstream text("1 1 5");
    std::ostringstream sink;
    std::ostream tie(&ending);
    std::iostream stream(c.where == Where::tie ? (c.reading ? text.rdbuf() : sink.rdbuf())
                                               : static_cast<std::streambuf*>(&ending));
    if (c.where == Where::tie) {
        stream.tie(&tie);
    }
    stream.exceptions(c.mask);
    if (c.byTheLibrary) {
        stream.imbue(std::locale(std::locale::classic(), new std::numpunct<char>));
    }
    const matrixoszlopfelsor source(matrix{{1, 2}, {3, 4}});
    matrixoszlopfelsor f;
    int x = 0;
    const bool finished = RunInThread([&] {
        if (c.reading) {
            standard ? void(stream >> x) : void(stream >> f);
        } else {
            standard ? void(stream << 2 << std::endl) : void(stream << source);
        }
    });
    EXPECT_EQ(Inconsistency(f), "");
    return Ending{finished, stream.bad()};
}

// libstdc++ ends a thread by unwinding its stack with an exception that every
// handler must let go on; the standard operators let it go, and set badbit
// but where `<<`'s sentry flushes the tied stream. The forms end as they do.
// (With libc++ a thread ended inside a stream operation brings the whole
// process down, inside its own operators too; on Windows a thread ends
// without unwinding.)
using ThreadEndTest = testing::TestWithParam<EndingCase>;

TEST_P(ThreadEndTest, EndsAsInsideTheStandardOperators)
{
    const EndingCase& c = GetParam();
    const Ending ours = EndInside(c, false);
    EXPECT_FALSE(ours.finished);
    EXPECT_EQ(ours, EndInside(c, true));
}

constexpr EndingCase kEndingCases[] = {
    {"ReadingInTheBuffer", true, Where::buffer, std::ios_base::goodbit, false},
    {"ReadingInTheBufferUnderABadbitMask", true, Where::buffer, std::ios_base::badbit, false},
    {"ReadingInTheTiedStream", true, Where::tie, std::ios_base::goodbit, false},
    {"ReadingANumberAtATimeInTheBuffer", true, Where::buffer, std::ios_base::goodbit, true},
    {"ReadingANumberAtATimeInTheTiedStream", true, Where::tie, std::ios_base::goodbit, true},
    {"WritingInTheBuffer", false, Where::buffer, std::ios_base::goodbit, false},
    {"WritingInTheBufferUnderABadbitMask", false, Where::buffer, std::ios_base::badbit, false},
    {"WritingANumberAtATimeInTheBuffer", false, Where::buffer, std::ios_base::goodbit, true},
    {"WritingInTheFlush", false, Where::flush, std::ios_base::goodbit, false},
    {"WritingANumberAtATimeInTheFlush", false, Where::flush, std::ios_base::goodbit, true},
    {"WritingInTheTiedStream", false, Where::tie, std::ios_base::goodbit, false},
    {"WritingANumberAtATimeInTheTiedStream", false, Where::tie, std::ios_base::goodbit, true},
};

INSTANTIATE_TEST_SUITE_P(Places, ThreadEndTest, testing::ValuesIn(kEndingCases),
                         testing::PrintToStringParamName());

// A thread cancelled while it waits for input in the reading form, as in
// `std::cin >> f`, ends there as it would in `std::cin >> x`.
TEST(StreamThreadTest, AThreadCancelledWhileReadingEndsAsInExtraction)
{
    if (kAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer's runtime fails its own stack check in a handler that "
                        "a cancellation unwinds through (CHECK failed in asan_thread.cpp); the "
                        "test runs in the builds without it";
    }
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "std::istream >> int" : "the reading form");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        {
            __gnu_cxx::stdio_filebuf<char> buffer(ends[0], std::ios_base::in);
            std::istream in(&buffer);
            matrixoszlopfelsor f;
            int x = 0;
            // Wherever the thread is when it is cancelled, its read of the
            // empty pipe is where the cancellation takes it.
            const bool finished =
                RunInThread([&] { standard ? void(in >> x) : void(in >> f); }, 0, true);
            EXPECT_FALSE(finished);
            EXPECT_TRUE(in.bad());
            EXPECT_EQ(Inconsistency(f), "");
        } // closes the pipe's reading end
        close(ends[1]);
    }
}

// A thread that ends as a writer's line goes over, in its write or in its
// flush, ends as in `out << 5 << ',' << std::endl`: the stream bad, the mask
// as it was, the thread joined, the process alive.
TEST(StreamThreadTest, AThreadEndedAsAWritersLineGoesOverEndsCleanly)
{
    for (const bool flushing : {false, true}) {
        for (const std::ios_base::iostate mask : {std::ios_base::goodbit, std::ios_base::badbit}) {
            for (const bool standard : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << (standard ? "`<<`" : "the writer") << ", mask " << mask
                             << (flushing ? ", ended in the flush" : ", ended in the write"));
                ThreadEnding ending(flushing);
                std::ostream out(&ending);
                out.exceptions(mask);
                const bool finished = RunInThread([&] {
                    if (standard) {
                        out << 5 << ',' << std::endl;
                        return;
                    }
                    folyammotor::sorkiiro line(out);
                    line << 5 << ',' << std::endl;
                });
                EXPECT_EQ((Ending{finished, out.bad()}), (Ending{false, true}));
                EXPECT_EQ(out.exceptions(), mask);
            }
        }
    }
}
#endif

#if defined(__GLIBCXX__) && defined(__linux__)
// How many exceptions of another runtime were raised, and how many that
// runtime was told to delete: each must be deleted once, by the handler that
// ends it.
int gForeignRaised = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): counted
int gForeignDeleted = 0; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Raises an exception as another language's runtime would: an exception
// class of its own, and a cleanup by which its runtime deletes it.
[[noreturn]] void RaiseForeign()
{
    auto* exception = new _Unwind_Exception{};
    exception->exception_class = 0x464f524549474e00; // "FOREIGN\0"
    exception->exception_cleanup = [](_Unwind_Reason_Code /*reason*/, _Unwind_Exception* e) {
        ++gForeignDeleted;
        delete e;
    };
    ++gForeignRaised;
    _Unwind_RaiseException(exception);
    std::abort(); // nothing would handle it
}

// A stream buffer that raises a foreign exception where it would read or
// write.
class ForeignRaising : public std::streambuf
{
protected:
    int_type underflow() override
    {
        RaiseForeign();
    }

    int_type overflow(int_type /*c*/) override
    {
        RaiseForeign();
    }
};

// An exception of another language's runtime is no thread's end: both text
// forms hold it to the rule, as libstdc++'s own `>>` and `<<` do. Under a
// mask without badbit it is swallowed and the stream goes bad; under one
// with badbit it goes on. Each case runs in a thread of its own: libstdc++'s
// runtime counts a foreign exception that is thrown on from a handler among
// std::uncaught_exceptions for the rest of its thread, so one that goes on
// is counted there, by `<<` and `>>` as by the forms, and one that is
// swallowed must not be.
TEST(StreamThreadTest, AForeignExceptionIsHeldToTheRule)
{
    const matrixoszlopfelsor source(matrix{{1, 2}, {3, 4}});
    const auto seen = [](std::ios_base::iostate mask, auto operation) {
        ForeignRaising buffer;
        std::iostream stream(&buffer);
        stream.exceptions(mask);
        bool escaped = false;
        int counted = 0;
        EXPECT_TRUE(RunInThread([&] {
            try {
                operation(stream);
            } catch (...) {
                escaped = true;
            }
            counted = std::uncaught_exceptions();
        }));
        return std::string(escaped ? "escaped" : "swallowed") + (stream.bad() ? ", bad" : "") +
               (counted != 0 ? ", counted" : "");
    };
    for (const std::ios_base::iostate mask : {std::ios_base::goodbit, std::ios_base::badbit}) {
        SCOPED_TRACE(testing::Message() << "mask " << mask);
        const std::string expected =
            (mask & std::ios_base::badbit) != 0 ? "escaped, bad, counted" : "swallowed, bad";
        matrixoszlopfelsor f;
        int x = 0;
        EXPECT_EQ(seen(mask, [&](std::iostream& s) { s >> f; }), expected) << "reading";
        EXPECT_EQ(seen(mask, [&](std::iostream& s) { s >> x; }), expected) << "`>>`";
        EXPECT_EQ(seen(mask, [&](std::iostream& s) { s << source; }), expected) << "writing";
        EXPECT_EQ(seen(mask, [&](std::iostream& s) { s << 5 << std::endl; }), expected) << "`<<`";
        EXPECT_EQ(Inconsistency(f), "");
    }
    EXPECT_GT(gForeignRaised, 0);
    EXPECT_EQ(gForeignDeleted, gForeignRaised);
}
#endif

// Threads that write enumerators to the synchronized standard streams at
// once race on nothing, as threads that write `std::cerr << 1 << ','` do:
// the forms and the walk lines change no flag of the stream, std::cerr's
// unitbuf included, and neither does a writer left by an exception with its
// lines unfinished, whose destructor drops them. Nor do threads that read
// and write string streams of their own. (ThreadSanitizer's build, the tsan
// preset, holds them to it.)
TEST(StreamThreadTest, ThreadsWritingTheStandardStreamsAtOnceRaceOnNothing)
{
    matrix rows(40, std::vector<int>(40));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (std::size_t g = 0; g < rows[k].size(); ++g) {
            rows[k][g] = static_cast<int>(k * 1000 + g);
        }
    }
    const matrixoszlopfelsor f(rows);
    const auto writes = [&f](std::ostream& out) {
        return [&f, &out] {
            out << f;
            matrixoszlopfelsor walked(f);
            WriteWalkLine(out, walked);
        };
    };
    const auto unfinished = [](int id) {
        return [id] {
            for (int k = 0; k < 200; ++k) {
                try {
                    folyammotor::sorkiiro line(std::cout);
                    line << id << ',' << k;
                    throw std::runtime_error("left");
                } catch (const std::runtime_error&) {
                }
            }
        };
    };
    std::string forms[2];
    const auto ownStreams = [](std::string& form) {
        return [&form] {
            std::istringstream in("2 3 1 2 3 4 5 6");
            matrixoszlopfelsor g;
            in >> g;
            std::ostringstream out;
            out << g;
            form = out.str();
        };
    };
    {
        std::thread threads[] = {
            std::thread(writes(std::cerr)),    std::thread(writes(std::cerr)),
            std::thread(writes(std::cout)),    std::thread(writes(std::cout)),
            std::thread(ownStreams(forms[0])), std::thread(ownStreams(forms[1])),
            std::thread(unfinished(1)),        std::thread(unfinished(2)),
        };
        for (std::thread& t : threads) {
            t.join();
        }
    }
    std::cout << std::endl;
    EXPECT_TRUE(std::cerr.good());
    EXPECT_TRUE(std::cout.good());
    EXPECT_EQ(forms[0], "2,3\n1,2,3\n4,5,6\n");
    EXPECT_EQ(forms[1], forms[0]);
}

// A small thread stack: 64 KiB, or the least the system allows where that
// is more (128 KiB on arm64 Linux, whose pages may be 64 KiB).
std::size_t SmallStack()
{
    constexpr std::size_t kSmall = std::size_t{64} << 10;
#if defined(PTHREAD_STACK_MIN)
    return std::max(kSmall, static_cast<std::size_t>(PTHREAD_STACK_MIN));
#else
    return kSmall;
#endif
}

// A thread's stack may be small: the forms keep no large buffer on it.
TEST(StreamThreadTest, TheTextFormsRunOnASmallStack)
{
    const std::size_t kStack = SmallStack();
    std::istringstream in("2 3 1 2 3 4 5 6");
    std::ostringstream out;
    matrixoszlopfelsor f;
    const bool finished = RunInThread(
        [&] {
            in >> f;
            out << f;
            WriteWalkLine(out, f);
        },
        kStack);
    EXPECT_TRUE(finished);
    EXPECT_EQ(out.str(), "2,3\n1,2,3\n4,5,6\n" + WalkLine({1, 4, 2, 5, 3, 6}));
}

#if defined(__GLIBCXX__) && !defined(_WIN32)
// A stream buffer that hands out its text a character at a time, then ends
// the calling thread where it would read on.
class EndsAfter : public std::streambuf
{
public:
    explicit EndsAfter(std::string text) : text_(std::move(text)) {}

protected:
    int_type underflow() override
    {
        if (at_ == text_.size()) {
            pthread_exit(nullptr);
        }
        one_ = text_[at_++];
        setg(&one_, &one_, &one_ + 1);
        return traits_type::to_int_type(one_);
    }

private:
    std::string text_;
    std::size_t at_ = 0;
    char one_ = 0;
};

// A thread ended inside a number, after its sign or among its digits, ends
// as inside `>>`: the thread gone, the stream bad, the enumerator whole.
TEST(StreamThreadTest, AThreadEndedInsideANumberEndsAsInsideTheStandardOperator)
{
    for (const std::ios_base::iostate mask : {std::ios_base::goodbit, std::ios_base::badbit}) {
        for (const char* const text : {"-", "12", "2 3 -4"}) {
            for (const bool standard : {true, false}) {
                SCOPED_TRACE(testing::Message() << (standard ? "`>>`" : "the reading form")
                                                << " of \"" << text << "\", mask " << mask);
                EndsAfter buffer(text);
                std::istream in(&buffer);
                in.exceptions(mask);
                matrixoszlopfelsor f;
                int x = 0;
                // As many numbers as the text begins.
                const bool finished =
                    RunInThread([&] { standard ? void(in >> x >> x >> x) : void(in >> f); });
                EXPECT_EQ((Ending{finished, in.bad()}), (Ending{false, true}));
                EXPECT_EQ(Inconsistency(f), "");
            }
        }
    }
}
#endif

} // namespace
