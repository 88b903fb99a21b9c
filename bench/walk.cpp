// The walks of one large enumerator, timed in one process: a range-for over
// its iterators, the same walk backwards by --, and by a jump to each place,
// begin()[k], against the enumerator's own loop of First, End, Current and
// Next. All sum the elements, so that no loop can be left out, and the sums
// must agree. The walks take turns, each going first in its turn, so that a
// machine that slows down or speeds up part way weighs on all alike; the
// result is the median time of each and the median of its ratios to the
// enumerator's walk of the same repetition.
//
// Usage: matrix_walk [repetitions [rows columns]] (21 of 4096 x 4096 by default)

#include "matrixoszlopfelsor.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

long long IteratorSum(const matrixoszlopfelsor& f)
{
    long long sum = 0;
    for (int x : f) {
        sum += x;
    }
    return sum;
}

long long ReverseSum(const matrixoszlopfelsor& f)
{
    long long sum = 0;
    for (matrixoszlopfelsor::const_iterator it = f.end(); it != f.begin();) {
        sum += *--it;
    }
    return sum;
}

long long IndexSum(const matrixoszlopfelsor& f)
{
    long long sum = 0;
    const matrixoszlopfelsor::const_iterator first = f.begin();
    const std::ptrdiff_t n = f.end() - first;
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        sum += first[k];
    }
    return sum;
}

long long EnumeratorSum(matrixoszlopfelsor& f)
{
    long long sum = 0;
    for (f.First(); !f.End(); f.Next()) {
        sum += f.Current();
    }
    return sum;
}

// Seconds that walk() takes; its sum goes to `sum`.
template <typename Walk>
double Seconds(Walk walk, long long& sum)
{
    const auto start = std::chrono::steady_clock::now();
    sum = walk();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return taken.count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// A count from the command line, 1 to maxsor, or `fallback` when there is none.
int Argument(int argc, char** argv, int n, int fallback)
{
    if (argc <= n) {
        return fallback;
    }
    const long value = std::strtol(argv[n], nullptr, 10);
    return value > 0 && value <= matrixoszlopfelsor::maxsor ? static_cast<int>(value) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = Argument(argc, argv, 1, 21);
    const int rows = Argument(argc, argv, 2, 4096);
    const int columns = Argument(argc, argv, 3, 4096);
    if (static_cast<long long>(rows) * columns > matrixoszlopfelsor::maxelem) {
        static_cast<void>(std::fprintf(stderr, "%d x %d is more than %lld elements\n", rows,
                                       columns, matrixoszlopfelsor::maxelem));
        return 2;
    }

    // Random elements, seeded, so that every run walks the same matrix.
    matrixoszlopfelsor f(0, 0);
    {
        std::mt19937 generator(20240601);
        std::uniform_int_distribution<int> element(-1000000, 1000000);
        matrixoszlopfelsor::matrix plain(rows, std::vector<int>(columns));
        for (std::vector<int>& row : plain) {
            std::generate(row.begin(), row.end(), [&] { return element(generator); });
        }
        f = matrixoszlopfelsor(plain);
    }

    // The walks by iterators, each timed against the enumerator's own.
    struct Timed {
        const char* name;
        long long (*sum)(const matrixoszlopfelsor&);
        std::vector<double> times;
        std::vector<double> ratios;
    };
    Timed walks[] = {
        {"range-for over the iterators", IteratorSum, {}, {}},
        {"backwards by --", ReverseSum, {}, {}},
        {"begin()[k] for each k", IndexSum, {}, {}},
    };
    const int count = static_cast<int>(std::size(walks));
    std::vector<double> enumeratorTimes;
    long long expected = 0;
    Seconds([&] { return EnumeratorSum(f); }, expected); // a warm-up, and the sum to expect
    for (int r = 0; r < repetitions; ++r) {
        // The enumerator's walk and the three others, in a turn that starts
        // one further on in each repetition.
        std::vector<double> taken(static_cast<std::size_t>(count) + 1);
        for (int w = 0; w <= count; ++w) {
            const int which = (r + w) % (count + 1);
            long long sum = 0;
            if (which == count) {
                taken[static_cast<std::size_t>(which)] =
                    Seconds([&] { return EnumeratorSum(f); }, sum);
            } else {
                const Timed& walk = walks[which];
                taken[static_cast<std::size_t>(which)] = Seconds([&] { return walk.sum(f); }, sum);
            }
            if (sum != expected) {
                static_cast<void>(
                    std::fprintf(stderr, "a walk's sum is %lld, not %lld\n", sum, expected));
                return 1;
            }
        }
        const double enumerator = taken[static_cast<std::size_t>(count)];
        enumeratorTimes.push_back(enumerator);
        for (int w = 0; w < count; ++w) {
            walks[w].times.push_back(taken[static_cast<std::size_t>(w)]);
            walks[w].ratios.push_back(taken[static_cast<std::size_t>(w)] / enumerator);
        }
    }

    std::printf("%d x %d, %d repetitions of each walk, taking turns (sum %lld)\n", rows, columns,
                repetitions, expected);
    for (const Timed& walk : walks) {
        std::printf("%-32s median %.4f s, ratio to the enumerator %.3f\n", walk.name,
                    Median(walk.times), Median(walk.ratios));
    }
    std::printf("%-32s median %.4f s\n", "First, End, Current and Next", Median(enumeratorTimes));
    return 0;
}
