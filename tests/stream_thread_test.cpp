// The text forms in threads of their own: a thread that ends inside a
// stream operation must end cleanly, as inside the standard operators, and
// the forms must fit in a small thread stack.

#include "enumerator_check.h"
#include "matrixoszlopfelsor.h"

#include <gtest/gtest.h>

#include <functional>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include <pthread.h>
#include <unistd.h>

#if defined(__GLIBCXX__) && !defined(_WIN32)
#include <ext/stdio_filebuf.h>
#endif

// clang says it builds with AddressSanitizer through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MATRIX_CLANG_ASAN
#endif
#endif

namespace {

// Runs `body` in a thread of its own, with a stack of `stack` bytes when
// that is not 0, and joins it. Whether the body ran to its end.
bool RunInThread(const std::function<void()>& body, std::size_t stack = 0)
{
    struct Run {
        const std::function<void()>* body;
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
        EXPECT_EQ(pthread_join(thread, nullptr), 0);
    }
    return run.finished;
}

#if defined(__GLIBCXX__) && !defined(_WIN32)
// A stream buffer that ends the calling thread where it would read, write or
// flush.
class ThreadEnding : public std::streambuf
{
protected:
    int_type underflow() override
    {
        pthread_exit(nullptr);
    }

    int_type overflow(int_type /*c*/) override
    {
        pthread_exit(nullptr);
    }

    int sync() override
    {
        pthread_exit(nullptr);
    }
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

// libstdc++ ends a thread by unwinding its stack with an exception that every
// handler must let go on; the standard operators set badbit and let it go.
// (With libc++ a thread ended inside a stream operation brings the whole
// process down, inside its own operators too; on Windows a thread ends
// without unwinding.)
TEST(StreamThreadTest, AThreadEndedInsideAStreamEndsAsInsideTheStandardOperators)
{
    const matrixoszlopfelsor source(matrix{{1, 2}, {3, 4}});
    struct Case {
        const char* name;
        // One stream operation, by the enumerator's forms or by the
        // standard operator it stands for, in a thread that ends inside it.
        std::function<Ending(bool standard)> run;
    };
    const Case cases[] = {
        {"reading, in the buffer",
         [](bool standard) {
             ThreadEnding buffer;
             std::istream in(&buffer);
             matrixoszlopfelsor f;
             int x = 0;
             const bool finished = RunInThread([&] { standard ? void(in >> x) : void(in >> f); });
             EXPECT_EQ(Inconsistency(f), "");
             return Ending{finished, in.bad()};
         }},
        {"reading, in the buffer, with badbit in the mask",
         [](bool standard) {
             ThreadEnding buffer;
             std::istream in(&buffer);
             in.exceptions(std::ios_base::badbit);
             matrixoszlopfelsor f;
             int x = 0;
             const bool finished = RunInThread([&] { standard ? void(in >> x) : void(in >> f); });
             return Ending{finished, in.bad()};
         }},
        {"reading, in the tied stream",
         [](bool standard) {
             std::istringstream in("1 1 5");
             ThreadEnding tieBuffer;
             std::ostream tie(&tieBuffer);
             in.tie(&tie);
             matrixoszlopfelsor f;
             int x = 0;
             const bool finished = RunInThread([&] { standard ? void(in >> x) : void(in >> f); });
             EXPECT_EQ(Inconsistency(f), "");
             return Ending{finished, in.bad()};
         }},
        {"writing, in the buffer",
         [&source](bool standard) {
             ThreadEnding buffer;
             std::ostream out(&buffer);
             const bool finished =
                 RunInThread([&] { standard ? void(out << 2 << std::endl) : void(out << source); });
             return Ending{finished, out.bad()};
         }},
        {"writing a number at a time, in the buffer",
         [&source](bool standard) {
             ThreadEnding buffer;
             std::ostream out(&buffer);
             out << std::showpos;
             const bool finished =
                 RunInThread([&] { standard ? void(out << 2 << std::endl) : void(out << source); });
             return Ending{finished, out.bad()};
         }},
        {"writing, in the flush",
         [&source](bool standard) {
             struct Flushing : ThreadEnding {
                 int_type overflow(int_type c) override
                 {
                     return c;
                 }
             } buffer;
             std::ostream out(&buffer);
             const bool finished =
                 RunInThread([&] { standard ? void(out << 2 << std::endl) : void(out << source); });
             return Ending{finished, out.bad()};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ending standard = c.run(true);
        EXPECT_EQ(c.run(false), standard);
        EXPECT_EQ(standard, (Ending{false, true}));
    }
}

// A thread cancelled while it waits for input in the reading form, as in
// `std::cin >> f`, ends there as it would in `std::cin >> x`.
TEST(StreamThreadTest, AThreadCancelledWhileItReadsEndsAsInsideTheStandardOperator)
{
#if defined(__SANITIZE_ADDRESS__) || defined(MATRIX_CLANG_ASAN)
    GTEST_SKIP() << "AddressSanitizer's runtime fails its own stack check in a handler that a "
                    "cancellation unwinds through (CHECK failed in asan_thread.cpp); the test "
                    "runs in the builds without it";
#endif
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "std::istream >> int" : "the reading form");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        {
            __gnu_cxx::stdio_filebuf<char> buffer(ends[0], std::ios_base::in);
            std::istream in(&buffer);
            matrixoszlopfelsor f;
            int x = 0;
            struct Read {
                std::function<void()> body;
                bool finished = false;
            } read{[&] { standard ? void(in >> x) : void(in >> f); }};
            pthread_t thread{};
            ASSERT_EQ(pthread_create(
                          &thread, nullptr,
                          [](void* argument) -> void* {
                              Read& r = *static_cast<Read*>(argument);
                              r.body();
                              r.finished = true;
                              return nullptr;
                          },
                          &read),
                      0);
            // Wherever the thread is by now, its read of the empty pipe is
            // where the cancellation takes it.
            ASSERT_EQ(pthread_cancel(thread), 0);
            void* result = nullptr;
            ASSERT_EQ(pthread_join(thread, &result), 0);
            EXPECT_EQ(result, PTHREAD_CANCELED);
            EXPECT_FALSE(read.finished);
            EXPECT_TRUE(in.bad());
            EXPECT_EQ(Inconsistency(f), "");
        } // closes the pipe's reading end
        close(ends[1]);
    }
}
#endif

// A thread's stack may be small: the forms keep no large buffer on it.
TEST(StreamThreadTest, TheTextFormsRunOnASmallStack)
{
    constexpr std::size_t kStack = std::size_t{64} << 10;
    std::istringstream in("2 3 1 2 3 4 5 6");
    std::ostringstream out;
    matrixoszlopfelsor f;
    const bool finished = RunInThread(
        [&] {
            in >> f;
            out << f;
            // A walk line, as the program writes it.
            sorkiiro line(out);
            for (f.First(); !f.End(); f.Next()) {
                line.Szam(f.Current());
                line.Jel(',');
            }
            line.Sorvege();
        },
        kStack);
    EXPECT_TRUE(finished);
    EXPECT_EQ(out.str(), "2,3\n1,2,3\n4,5,6\n1,4,2,5,3,6,\n");
}

} // namespace
