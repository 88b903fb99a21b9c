#include "run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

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

void WriteAll(int fd, const std::string& text);

// What the child is given besides its standard streams.
struct ChildSettings {
    std::vector<std::string> arguments;
    std::size_t memoryLimit = 0;
    std::size_t fileSizeLimit = 0;
    std::vector<std::string> environment; // added to the inherited one
};

// In a cross build, the emulator that runs the program (qemu-user) and
// its options, before the program on the command line; empty in a native
// build, where the program is started itself.
const std::vector<std::string>& Emulator()
{
    static const std::vector<std::string> words{MATRIX_EMULATOR};
    return words;
}

// Starts the program with `in`, `out` and `err` as its standard streams (a
// negative one is closed); the child closes the descriptors in `unused`.
pid_t Start(int in, int out, int err, std::initializer_list<int> unused,
            const ChildSettings& settings = {})
{
    // The argument vector is built before the fork: the child only execs.
    // Under the emulator the variables added to the environment are given
    // to the program alone, as qemu's -E options: in the environment they
    // would reach the emulator too, and LD_PRELOAD would load the program's
    // library into it. qemu splits an -E option at its commas, so a variable
    // with one cannot be given so.
    std::vector<std::string> words = Emulator();
    const bool emulated = !words.empty();
    std::vector<std::string> added;
    for (const std::string& variable : settings.environment) {
        if (!emulated) {
            added.push_back(variable);
        } else if (variable.find(',') == std::string::npos) {
            words.insert(words.end(), {"-E", variable});
        } else {
            throw std::invalid_argument("qemu cannot be given " + variable);
        }
    }
    words.emplace_back(MATRIX_PROGRAM);
    words.insert(words.end(), settings.arguments.begin(), settings.arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        envp.push_back(*variable);
    }
    for (std::string& variable : added) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    static_cast<void>(std::fflush(nullptr));
    const pid_t pid = fork();
    if (pid < 0) {
        Fail("fork");
    }
    if (pid == 0) {
        for (const int fd : unused) {
            if (fd >= 0) {
                close(fd);
            }
        }
        if (settings.memoryLimit > 0) {
            const rlimit limit{settings.memoryLimit, settings.memoryLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (settings.fileSizeLimit > 0) {
            const rlimit limit{settings.fileSizeLimit, settings.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
        }
        // Each source is first moved above the standard descriptors, so that
        // none is overwritten before it is put in place, whatever numbers
        // the pipes and files were given.
        int sources[] = {in, out, err};
        for (int& fd : sources) {
            fd = fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 10);
        }
        for (int k = 0; k < 3; ++k) {
            if (sources[k] < 0) {
                close(k);
            } else {
                dup2(sources[k], k);
            }
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// A file that holds `text`, already unlinked, read from its start.
int TextFile(const std::string& text)
{
    char name[] = "/tmp/matrix-test-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) {
        Fail("mkstemp");
    }
    unlink(name);
    WriteAll(file, text);
    lseek(file, 0, SEEK_SET);
    return file;
}

int StatusOf(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            Fail("waitpid");
        }
    }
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

RunResult RunWith(const Launch& launch)
{
    int in = -1;
    int stalledEnd = -1; // held open while the program runs, so its reads fail and do not end
    switch (launch.from) {
    case Source::file:
        // The input goes through a file, so the program may read it at any
        // pace while this side reads the output.
        in = TextFile(launch.input);
        break;
    case Source::stalled: {
        int ends[2];
        if (pipe(ends) != 0) {
            Fail("pipe");
        }
        WriteAll(ends[1], launch.input);
        fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        in = ends[0];
        stalledEnd = ends[1];
        break;
    }
    case Source::directory:
        in = open("/", O_RDONLY | O_DIRECTORY);
        if (in < 0) {
            Fail("open /");
        }
        break;
    case Source::closed:
        break;
    }

    int out = -1;
    int outputEnd = -1;
    int outputFile = -1; // read back once the program has ended
    switch (launch.to) {
    case Sink::pipe: {
        int ends[2];
        if (pipe(ends) != 0) {
            Fail("pipe");
        }
        out = ends[1];
        outputEnd = ends[0];
        break;
    }
    case Sink::file:
        outputFile = TextFile("");
        out = dup(outputFile);
        break;
    case Sink::full:
        out = open("/dev/full", O_WRONLY);
        if (out < 0) {
            Fail("open /dev/full");
        }
        break;
    case Sink::closed:
        break;
    }
    // Standard error is a pipe, which no cap on the size of files limits; it
    // is read after standard output, and holds a few lines at most.
    int errorEnds[2];
    if (pipe(errorEnds) != 0) {
        Fail("pipe");
    }

    ChildSettings settings{launch.arguments, launch.memoryLimit, launch.fileSizeLimit,
                           launch.environment};
    const pid_t pid =
        Start(in, out, errorEnds[1], {outputEnd, stalledEnd, errorEnds[0], outputFile}, settings);
    for (const int fd : {in, out, errorEnds[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }

    RunResult result;
    if (outputEnd >= 0) {
        ReadAll(outputEnd, result.output);
        close(outputEnd);
    }
    ReadAll(errorEnds[0], result.errors);
    close(errorEnds[0]);
    result.status = StatusOf(pid);
    if (stalledEnd >= 0) {
        close(stalledEnd);
    }
    if (outputFile >= 0) {
        lseek(outputFile, 0, SEEK_SET);
        ReadAll(outputFile, result.output);
        close(outputFile);
    }
    return result;
}

RunResult RunProgram(const std::string& input, std::size_t memoryLimit)
{
    Launch launch;
    launch.input = input;
    launch.memoryLimit = memoryLimit;
    return RunWith(launch);
}

Session::Session()
{
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
        Fail("pipe");
    }
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    pid_ = Start(toChild[0], fromChild[1], STDERR_FILENO, {toChild[1], fromChild[0]});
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
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

std::string Session::ReadLine(int timeoutMs)
{
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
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

void Session::Write(const std::string& text) const
{
    WriteAll(in_, text);
}

void Session::CloseInput()
{
    close(in_);
    in_ = -1;
}

std::string Session::ReadRest()
{
    std::string rest = pending_;
    pending_.clear();
    ReadAll(out_, rest);
    return rest;
}

int Session::Wait()
{
    const int status = StatusOf(pid_);
    pid_ = -1;
    return status;
}
