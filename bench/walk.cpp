// The two walks of one large enumerator, timed in one process: a range-for
// over its iterators against the enumerator's own loop of First, End,
// Current and Next. Both sum the elements, so that neither loop can be left
// out, and the sums must agree. The two walks take turns, so that a machine
// that slows down or speeds up part way weighs on both alike; the result is
// the median time of each and the median of the paired ratios.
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

    std::vector<double> iteratorTimes;
    std::vector<double> enumeratorTimes;
    std::vector<double> ratios;
    long long expected = 0;
    Seconds([&] { return EnumeratorSum(f); }, expected); // a warm-up, and the sum to expect
    for (int r = 0; r < repetitions; ++r) {
        long long sum1 = 0;
        long long sum2 = 0;
        // Each walk goes first in every other repetition.
        double a = 0;
        double b = 0;
        if (r % 2 == 0) {
            a = Seconds([&] { return IteratorSum(f); }, sum1);
            b = Seconds([&] { return EnumeratorSum(f); }, sum2);
        } else {
            b = Seconds([&] { return EnumeratorSum(f); }, sum2);
            a = Seconds([&] { return IteratorSum(f); }, sum1);
        }
        if (sum1 != expected || sum2 != expected) {
            static_cast<void>(std::fprintf(stderr, "the walks' sums differ: %lld, %lld, %lld\n",
                                           sum1, sum2, expected));
            return 1;
        }
        iteratorTimes.push_back(a);
        enumeratorTimes.push_back(b);
        ratios.push_back(a / b);
    }

    std::printf("%d x %d, %d repetitions of each walk, taking turns (sum %lld)\n", rows, columns,
                repetitions, expected);
    std::printf("range-for over the iterators:    median %.4f s\n", Median(iteratorTimes));
    std::printf("First, End, Current and Next:    median %.4f s\n", Median(enumeratorTimes));
    std::printf("ratio iterators / enumerator:    %.3f (median of the paired ratios)\n",
                Median(ratios));
    return 0;
}
