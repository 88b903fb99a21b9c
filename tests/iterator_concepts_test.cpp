// Built as C++20: the iterator is a std::random_access_iterator, and the
// enumerator, const or not, a std::ranges::random_access_range and a sized
// range, so the range library takes it as it takes a standard container:
// its algorithms, binary search among them, and views::reverse.

#include "matrixoszlopfelsor.h"

#include <gtest/gtest.h>

#include <concepts>
#include <iterator>
#include <ranges>
#include <vector>

#if defined(__cpp_lib_ranges)
#include <algorithm>
#endif

namespace {

using iterator = matrixoszlopfelsor::const_iterator;

static_assert(std::random_access_iterator<iterator>);
static_assert(std::sized_sentinel_for<iterator, iterator>);
static_assert(std::totally_ordered<iterator>);
// The elements stand in rows of their own, not in one array: the iterator
// does not claim to be contiguous.
static_assert(!std::contiguous_iterator<iterator>);
static_assert(std::ranges::random_access_range<const matrixoszlopfelsor>);
static_assert(std::ranges::random_access_range<matrixoszlopfelsor>);
static_assert(std::ranges::common_range<const matrixoszlopfelsor>);
static_assert(std::ranges::sized_range<const matrixoszlopfelsor>);
static_assert(std::ranges::sized_range<matrixoszlopfelsor>);
static_assert(std::same_as<std::ranges::range_value_t<const matrixoszlopfelsor>, int>);
static_assert(std::same_as<std::ranges::range_reference_t<const matrixoszlopfelsor>, const int&>);
static_assert(std::same_as<std::ranges::iterator_t<matrixoszlopfelsor>, iterator>);

TEST(IteratorConceptsTest, TheRangeLibraryWalksAConstEnumerator)
{
    const matrixoszlopfelsor f(matrixoszlopfelsor::matrix{{1, 2, 3}, {4, 5, 6}});
    std::vector<int> walk;
    for (auto it = std::ranges::begin(f); it != std::ranges::end(f); ++it) {
        walk.push_back(*it);
    }
    EXPECT_EQ(walk, (std::vector<int>{1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(std::ranges::size(f), 6U);
    const matrixoszlopfelsor empty(0, 5);
    EXPECT_TRUE(std::ranges::begin(empty) == std::ranges::end(empty));
    EXPECT_EQ(std::ranges::size(empty), 0U);

#if defined(__cpp_lib_ranges)
    EXPECT_EQ(std::ranges::distance(f), 6);
    EXPECT_EQ(std::ranges::count(f, 5), 1);
    EXPECT_EQ(std::ranges::distance(std::ranges::begin(f), std::ranges::find(f, 2)), 2);
    EXPECT_TRUE(std::ranges::equal(f, walk));
    EXPECT_TRUE(std::ranges::empty(empty));
#endif
}

// clang 14 compiles none of libstdc++ 12's views, not even over a
// std::vector: it checks the constraints of view_interface's members before
// the view that derives from it is complete. So the views are tried where
// the library has them, but not under clang before 16 with libstdc++ (15 is
// untried); clang-tidy, a clang, skips them there too.
#if defined(__cpp_lib_ranges) &&                                                                   \
    !(defined(__clang__) && defined(__GLIBCXX__) && __clang_major__ < 16)
#define MATRIX_TRY_VIEWS 1
#endif

#if defined(MATRIX_TRY_VIEWS)
// The reverse view of each shape against the enumerator's own walk reversed,
// with no rows or no columns among them.
TEST(IteratorConceptsTest, TheReverseViewIsTheWalkBackwards)
{
    const matrixoszlopfelsor shapes[] = {
        matrixoszlopfelsor(0, 0),
        matrixoszlopfelsor(0, 5),
        matrixoszlopfelsor(3, 0),
        matrixoszlopfelsor{{7}},
        matrixoszlopfelsor{{1, 2, 3, 4}},
        matrixoszlopfelsor{{1}, {2}, {3}, {4}},
        matrixoszlopfelsor{{1, 2, 3}, {4, 5, 6}},
        matrixoszlopfelsor{{1, 2}, {3, 4}, {5, 6}},
    };
    for (const matrixoszlopfelsor& f : shapes) {
        SCOPED_TRACE(testing::Message() << f.Sorok() << " by " << f.Oszlopok());
        matrixoszlopfelsor own = f;
        std::vector<int> walk;
        for (own.First(); !own.End(); own.Next()) {
            walk.push_back(own.Current());
        }
        const std::vector<int> reversed(walk.rbegin(), walk.rend());
        const auto view = f | std::views::reverse;
        static_assert(std::ranges::random_access_range<decltype(view)>);
        EXPECT_EQ(std::ranges::size(view), reversed.size());
        EXPECT_TRUE(std::ranges::equal(view, reversed));
        std::vector<int> seen;
        for (int x : f | std::views::reverse) {
            seen.push_back(x);
        }
        EXPECT_EQ(seen, reversed);
    }
}
#endif

#if defined(__cpp_lib_ranges)
TEST(IteratorConceptsTest, ASortedWalkIsSearchedByHalves)
{
    // Walked as 1, 2, 3, 4, 6, 6.
    const matrixoszlopfelsor f{{1, 4}, {2, 6}, {3, 6}};
    EXPECT_TRUE(std::ranges::binary_search(f, 3));
    EXPECT_FALSE(std::ranges::binary_search(f, 5));
    EXPECT_EQ(std::ranges::lower_bound(f, 6) - f.begin(), 4);
    EXPECT_EQ(std::ranges::upper_bound(f, 6) - std::ranges::lower_bound(f, 6), 2);
}
#endif

} // namespace
