#ifndef RUN_PROGRAM_H
#define RUN_PROGRAM_H

// Runs the built program as a child process, for end-to-end tests; in a
// cross build, through the emulator that runs the tests (qemu-user). POSIX
// only: elsewhere program_test is not built, and tests/run_case.cmake runs
// the whole-run cases of tests/cases.

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

struct RunResult {
    std::string output; // everything written to standard output (to a pipe or a file)
    std::string errors; // everything written to standard error
    int status = 0;     // the exit status, or 128 + the signal that ended it
};

// Where the program's standard input comes from.
enum class Source {
    file,      // a file holding the input
    stalled,   // a non-blocking pipe holding the input, whose next read fails
    directory, // a directory, which cannot be read; the input is ignored
    closed,    // no descriptor at all; the input is ignored
};

// Where the program's standard output goes.
enum class Sink {
    pipe,   // a pipe this side reads to its end
    file,   // a file, read once the program has ended; see fileSizeLimit
    full,   // the full device, on which every write fails
    closed, // no descriptor at all
};

struct Launch {
    std::vector<std::string> arguments; // after the program's name
    std::string input;
    Source from = Source::file;
    Sink to = Sink::pipe;
    std::size_t memoryLimit = 0; // a cap on the address space, in bytes, if not 0
    // A cap on the size of the files the program writes, in bytes, if not 0:
    // a write past it fails with "File too large" (SIGXFSZ is ignored). Only
    // Sink::file is a file the program writes; standard error is a pipe.
    std::size_t fileSizeLimit = 0;
    // Added to the environment the program inherits, each as NAME=value.
    std::vector<std::string> environment;
};

RunResult RunWith(const Launch& launch);

// Runs the program with `input` as its whole standard input, from a file. A
// non-zero `memoryLimit` caps the program's address space, in bytes.
RunResult RunProgram(const std::string& input, std::size_t memoryLimit = 0);

// The program started with pipes on both standard streams, driven step by
// step: a test reads what it has written so far before it answers.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session(Session&&) = delete;
    Session& operator=(Session&&) = delete;

    // The next line of output, newline included; empty when none arrives
    // within the timeout or the output has ended.
    std::string ReadLine(int timeoutMs);
    void Write(const std::string& text) const;
    void CloseInput();
    // The rest of the output, up to its end.
    std::string ReadRest();
    // Waits for the program to end; its status as in RunResult.
    int Wait();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
};

#endif
