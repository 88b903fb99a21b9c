/*
 * Runs the program at MATRIX_PROGRAM as a child process and hands a test its output and exit
 * status. RunProgram does a whole run in one call: input from a file, output drained through a
 * pipe, then the status. Session keeps two pipes open for a dialogue, in which Write and ReadLine
 * alternate until CloseInput, ReadRest and Wait finish it. Both start the child through Start and
 * reap it through StatusOf.
 */
#include "run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Starts the program with standard input from `in` and standard output to
// `out`; the child closes the other ends listed in `close1` and `close2`.
pid_t Start(int in, int out, int close1, int close2, std::size_t memoryLimit = 0)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        Fail("fork");
    }
    if (pid == 0) {
        if (close1 >= 0) {
            close(close1);
        }
        if (close2 >= 0) {
            close(close2);
        }
        // The limit is set after the fork, so it binds the child alone, and it stays in force
        // across execl.
        if (memoryLimit > 0) {
            const rlimit limit{memoryLimit, memoryLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        execl(MATRIX_PROGRAM, MATRIX_PROGRAM, static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    return pid;
}

int StatusOf(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            Fail("waitpid");
        }
    }
    // A death by signal is reported as a shell does: SIGABRT, signal 6, gives 134.
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR) {
            Fail("write");
        }
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        }
    }
}

void ReadAll(int fd, std::string& into)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) {
            return;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("read");
        }
        into.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

RunResult RunProgram(const std::string& input, std::size_t memoryLimit)
{
    // The input goes through a file, so the program may read it at any pace
    // while this side reads the output.
    char name[] = "/tmp/matrix-input-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) {
        Fail("mkstemp");
    }
    // The open descriptor keeps the nameless file alive, so nothing stays in /tmp even if a later
    // step throws.
    unlink(name);
    WriteAll(file, input);
    // The child's descriptor shares this offset; without the rewind it would start at the end of
    // the input.
    lseek(file, 0, SEEK_SET);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        Fail("pipe");
    }
    const pid_t pid = Start(file, pipeFds[1], pipeFds[0], -1, memoryLimit);
    close(file);
    // While this side held a writing end, ReadAll would never see the end of the output.
    close(pipeFds[1]);

    RunResult result;
    ReadAll(pipeFds[0], result.output);
    close(pipeFds[0]);
    // Waiting comes after reading, since a child blocked on a full pipe would never exit.
    result.status = StatusOf(pid);
    return result;
}

Session::Session()
{
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
        Fail("pipe");
    }
    // Writing to a child that has gone then fails with EPIPE, which WriteAll throws, instead of
    // killing the test process.
    std::signal(SIGPIPE, SIG_IGN);
    pid_ = Start(toChild[0], fromChild[1], toChild[1], fromChild[0]);
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
}

Session::~Session()
{
    if (in_ >= 0) {
        close(in_);
    }
    if (out_ >= 0) {
        close(out_);
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        StatusOf(pid_);
    }
}

std::string Session::ReadLine(int timeoutMs)
{
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            // The newline stays on the line, so an empty result can only mean a timeout, an error
            // or the end of output. From "ab\ncd" this returns "ab\n" and keeps "cd" for the next
            // call.
            std::string line = pending_.substr(0, end + 1);
            pending_.erase(0, end + 1);
            return line;
        }
        pollfd ready{out_, POLLIN, 0};
        const int n = poll(&ready, 1, timeoutMs);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return "";
        }
        char buffer[4096];
        const ssize_t got = read(out_, buffer, sizeof buffer);
        if (got <= 0) {
            return "";
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void Session::Write(const std::string& text)
{
    WriteAll(in_, text);
}

void Session::CloseInput()
{
    close(in_);
    // Keeps the destructor from closing the descriptor again.
    in_ = -1;
}

std::string Session::ReadRest()
{
    // Characters that ReadLine took in but did not return come before what is still in the pipe.
    std::string rest = pending_;
    pending_.clear();
    ReadAll(out_, rest);
    return rest;
}

int Session::Wait()
{
    const int status = StatusOf(pid_);
    // The child is reaped, so the destructor must not signal a pid that may since belong to
    // another process.
    pid_ = -1;
    return status;
}
