// Built as C++20: the iterator is a std::forward_iterator, and the
// enumerator, const or not, a std::ranges::forward_range and a sized range,
// so the range library takes it as it takes a standard container.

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

static_assert(std::forward_iterator<iterator>);
static_assert(std::sentinel_for<iterator, iterator>);
static_assert(std::ranges::forward_range<const matrixoszlopfelsor>);
static_assert(std::ranges::forward_range<matrixoszlopfelsor>);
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

} // namespace
