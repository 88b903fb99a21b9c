// The floor for the whole-run benchmark: the same three demonstrations on
// well-formed input, done as directly as the platform allows. All input is
// read at once, numbers are parsed with std::from_chars and formatted with
// std::to_chars into one buffer, and every line is handed to the kernel in a
// single write, as the program's flush of every line does.

#include <charconv>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// All of standard input, in one buffer sized up front when it is a file.
std::string ReadAll()
{
    struct stat info = {};
    std::size_t size = 1 << 16;
    if (fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
        size = static_cast<std::size_t>(info.st_size) + 1;
    }
    std::string text(size, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            text.resize(2 * text.size());
        }
        const ssize_t n = read(STDIN_FILENO, text.data() + used, text.size() - used);
        if (n <= 0) {
            text.resize(used);
            return text;
        }
        used += static_cast<std::size_t>(n);
    }
}

class Floor
{
public:
    explicit Floor(std::string input) : input_(std::move(input)), at_(input_.data()) {}

    int Next()
    {
        const char* end = input_.data() + input_.size();
        while (at_ < end && (*at_ == ' ' || *at_ == '\n' || *at_ == '\t' || *at_ == '\r')) {
            ++at_;
        }
        if (at_ < end && *at_ == '+') {
            ++at_;
        }
        int value = 0;
        at_ = std::from_chars(at_, end, value).ptr;
        return value;
    }

    void Put(int value)
    {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        line_.append(digits, static_cast<std::size_t>(end - digits));
    }

    void Put(const char* text)
    {
        line_ += text;
    }

    void Reserve(std::size_t bytes)
    {
        line_.reserve(bytes);
    }

    void EndLine()
    {
        line_ += '\n';
        std::size_t done = 0;
        while (done < line_.size()) {
            const ssize_t n = write(STDOUT_FILENO, line_.data() + done, line_.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        line_.clear();
    }

private:
    std::string input_;
    const char* at_;
    std::string line_;
};

} // namespace

int main()
{
    Floor io(ReadAll());

    int t[2][2];
    for (int k = 0; k < 2; ++k) {
        for (int g = 0; g < 2; ++g) {
            io.Put("kerem a(z) ");
            io.Put(k);
            io.Put(". sor,");
            io.Put(g);
            io.Put(". elemet:");
            io.EndLine();
            t[k][g] = io.Next();
        }
    }
    for (int g = 0; g < 2; ++g) {
        for (const auto& row : t) {
            io.Put(row[g]);
            io.Put(",");
        }
    }
    io.EndLine();
    io.Put("0,2,1,3,");
    io.EndLine();

    const int rows = io.Next();
    const int columns = io.Next();
    const auto width = static_cast<std::size_t>(columns);
    std::vector<int> m(static_cast<std::size_t>(rows) * width);
    for (int& x : m) {
        x = io.Next();
    }
    io.Reserve(12 * m.size() + 1);
    for (std::size_t g = 0; g < width; ++g) {
        for (std::size_t k = 0; k < static_cast<std::size_t>(rows); ++k) {
            io.Put(m[k * width + g]);
            io.Put(",");
        }
    }
    io.EndLine();

    io.Put(rows);
    io.Put(",");
    io.Put(columns);
    io.EndLine();
    for (std::size_t k = 0; k < static_cast<std::size_t>(rows); ++k) {
        for (std::size_t g = 0; g < width; ++g) {
            if (g > 0) {
                io.Put(",");
            }
            io.Put(m[k * width + g]);
        }
        io.EndLine();
    }
    io.EndLine();
    return 0;
}
