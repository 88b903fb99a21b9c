// The enumerator as the standard library sees it: its shape and size, one
// element, the walk by iterators over a const enumerator, its places reached
// by steps and by jumps, and equality.

#include "enumerator_check.h"
#include "matrixoszlopfelsor.h"
#include "named_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using matrix = matrixoszlopfelsor::matrix;

namespace {

using iterator = matrixoszlopfelsor::const_iterator;

// What the standard library reads off the iterator to call it a random
// access iterator over ints that cannot be changed through it.
static_assert(std::is_same_v<std::iterator_traits<iterator>::iterator_category,
                             std::random_access_iterator_tag>);
static_assert(std::is_same_v<std::iterator_traits<iterator>::value_type, int>);
static_assert(std::is_same_v<std::iterator_traits<iterator>::reference, const int&>);
static_assert(std::is_same_v<std::iterator_traits<iterator>::pointer, const int*>);
static_assert(std::is_same_v<std::iterator_traits<iterator>::difference_type, std::ptrdiff_t>);
static_assert(std::is_same_v<decltype(*std::declval<const iterator&>()), const int&>);
static_assert(std::is_same_v<decltype(std::declval<iterator&>()++), iterator>);
static_assert(std::is_same_v<decltype(std::declval<iterator&>()--), iterator>);
static_assert(std::is_same_v<decltype(std::declval<const iterator&>()[0]), const int&>);
static_assert(std::is_same_v<decltype(std::declval<const iterator&>() - std::declval<iterator>()),
                             std::ptrdiff_t>);
static_assert(
    std::is_same_v<decltype(std::declval<const matrixoszlopfelsor&>().begin()), iterator>);
static_assert(std::is_same_v<decltype(std::declval<const matrixoszlopfelsor&>().end()), iterator>);
static_assert(std::is_nothrow_default_constructible_v<iterator>);

// The walk, the shape, one element and equality throw nothing, so a caller
// may use them where nothing may throw. They check no more than before:
// Current() and Elem() still ask the caller to keep within the matrix.
static_assert(noexcept(std::declval<matrixoszlopfelsor&>().First()));
static_assert(noexcept(std::declval<matrixoszlopfelsor&>().Next()));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>().Current()));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>().End()));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>().Sorok()));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>().Oszlopok()));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>().Elem(0, 0)));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>().size()));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>().empty()));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>() ==
                       std::declval<matrixoszlopfelsor&>()));
static_assert(noexcept(std::declval<const matrixoszlopfelsor&>() !=
                       std::declval<matrixoszlopfelsor&>()));
static_assert(
    std::is_same_v<decltype(std::declval<const matrixoszlopfelsor&>().size()), std::size_t>);

// The elements from begin() to end(). Gives up after `limit` + 1 elements, so
// that a walk that never reaches end() fails the test instead of hanging it.
std::vector<int> IteratorWalk(const matrixoszlopfelsor& f, std::size_t limit = 100000)
{
    std::vector<int> seen;
    for (iterator it = f.begin(); it != f.end() && seen.size() <= limit; ++it) {
        seen.push_back(*it);
    }
    return seen;
}

// The walk as a user writes it, on an enumerator that cannot be changed.
std::vector<int> RangeFor(const matrixoszlopfelsor& f)
{
    std::vector<int> seen;
    for (int x : f) {
        seen.push_back(x);
    }
    return seen;
}

// s rows by o columns, numbered row by row from 1, so that no two elements
// are alike.
matrix Numbered(int s, int o)
{
    matrix t(static_cast<std::size_t>(s), std::vector<int>(static_cast<std::size_t>(o)));
    int next = 1;
    for (std::vector<int>& sor : t) {
        for (int& x : sor) {
            x = next++;
        }
    }
    return t;
}

struct ShapeCase : NamedCase<ShapeCase> {
    matrixoszlopfelsor (*make)();
};

using IteratorShapeTest = testing::TestWithParam<ShapeCase>;

TEST_P(IteratorShapeTest, WalksAsTheEnumeratorDoesAndEndsAtEnd)
{
    const matrixoszlopfelsor f = GetParam().make();
    matrixoszlopfelsor own = f;
    const std::vector<int> walk = Walk(own);
    EXPECT_EQ(IteratorWalk(f), walk);
    // Nothing to visit, nothing read: begin() is end() right away.
    EXPECT_EQ(f.begin() == f.end(), walk.empty());
    // The size is what the walk visits, as the standard's free functions see it too.
    EXPECT_EQ(f.size(), walk.size());
    EXPECT_EQ(std::size(f), walk.size());
    EXPECT_EQ(f.empty(), walk.empty());
    EXPECT_EQ(std::empty(f), walk.empty());
}

// Every place of the walk, end() included, reached each way: by steps of ++
// from begin(), by steps of -- from end(), and by a jump from begin(), from
// end() and from every other place. Each is the place of the walk's own
// element there, which the jumps and [] give by the same address; the
// difference of two places is the number of steps between them, and they
// are ordered as the walk visits them.
TEST_P(IteratorShapeTest, EveryPlaceReachedEachWayIsTheWalksOwn)
{
    const matrixoszlopfelsor f = GetParam().make();
    matrixoszlopfelsor own = f;
    const std::vector<int> walk = Walk(own);
    const auto n = static_cast<std::ptrdiff_t>(walk.size());
    ASSERT_EQ(f.end() - f.begin(), n);
    ASSERT_EQ(f.begin() - f.end(), -n);

    // places[k] is the place k steps of ++ from begin(); places[n] is end().
    std::vector<iterator> places;
    for (iterator it = f.begin(); it != f.end() && places.size() <= walk.size(); ++it) {
        places.push_back(it);
    }
    places.push_back(f.end());
    ASSERT_EQ(places.size(), walk.size() + 1);

    iterator back = f.end();
    for (std::ptrdiff_t k = n; k >= 0; --k) {
        const iterator& place = places[static_cast<std::size_t>(k)];
        ASSERT_TRUE(back == place) << n - k << " steps of -- from end()";
        ASSERT_TRUE(f.begin() + k == place) << "begin() + " << k;
        ASSERT_TRUE(k + f.begin() == place) << k << " + begin()";
        ASSERT_TRUE(f.end() - (n - k) == place) << "end() - " << n - k;
        iterator jump = f.begin();
        ASSERT_TRUE(&(jump += k) == &jump);
        ASSERT_TRUE(jump == place) << "begin() += " << k;
        jump = f.end();
        ASSERT_TRUE(&(jump -= n - k) == &jump);
        ASSERT_TRUE(jump == place) << "end() -= " << n - k;
        ASSERT_EQ(place - f.begin(), k);
        ASSERT_EQ(f.end() - place, n - k);
        if (k < n) {
            const int& element = *place;
            ASSERT_EQ(element, walk[static_cast<std::size_t>(k)]) << "element " << k;
            ASSERT_EQ(&f.begin()[k], &element) << "begin()[" << k << "]";
            ASSERT_EQ(&*(f.begin() + k), &element) << "*(begin() + " << k << ")";
            ASSERT_EQ(place.operator->(), &element) << "element " << k;
        }
        if (k > 0) {
            const iterator before = back--;
            ASSERT_TRUE(before == place) << "it-- gives the place it leaves";
        }
    }

    for (std::ptrdiff_t a = 0; a <= n; ++a) {
        const iterator& x = places[static_cast<std::size_t>(a)];
        for (std::ptrdiff_t b = 0; b <= n; ++b) {
            const iterator& y = places[static_cast<std::size_t>(b)];
            ASSERT_EQ(y - x, b - a) << "places " << b << " and " << a;
            ASSERT_TRUE(x + (b - a) == y) << "place " << a << " + " << b - a;
            ASSERT_TRUE(x - (a - b) == y) << "place " << a << " - " << a - b;
            if (b < n) {
                ASSERT_EQ(&x[b - a], &*y) << "place " << a << " [" << b - a << "]";
            }
            ASSERT_EQ(x == y, a == b) << "places " << a << " and " << b;
            ASSERT_EQ(x != y, a != b) << "places " << a << " and " << b;
            ASSERT_EQ(x < y, a < b) << "places " << a << " and " << b;
            ASSERT_EQ(x > y, a > b) << "places " << a << " and " << b;
            ASSERT_EQ(x <= y, a <= b) << "places " << a << " and " << b;
            ASSERT_EQ(x >= y, a >= b) << "places " << a << " and " << b;
        }
    }

    // The reverse walk, by std::reverse_iterator, is the walk backwards.
    const std::vector<int> reversed(walk.rbegin(), walk.rend());
    EXPECT_EQ(std::vector<int>(std::make_reverse_iterator(f.end()),
                               std::make_reverse_iterator(f.begin())),
              reversed);
}

TEST_P(IteratorShapeTest, ShapeAndElementsAreThoseOfTheWritingForm)
{
    const matrixoszlopfelsor f = GetParam().make();
    matrixoszlopfelsor copy = f;
    Shape shape;
    ASSERT_EQ(Inconsistency(copy, &shape), "");
    EXPECT_EQ(f.Sorok(), shape.rows);
    EXPECT_EQ(f.Oszlopok(), shape.columns);
    std::vector<int> elements;
    for (int k = 0; k < f.Sorok(); ++k) {
        for (int g = 0; g < f.Oszlopok(); ++g) {
            elements.push_back(f.Elem(k, g));
        }
    }
    EXPECT_EQ(elements, shape.elements);
}

const ShapeCase kShapes[] = {
    {"NoRowsNoColumns", [] { return matrixoszlopfelsor(0, 0); }},
    {"TwoByThree",
     [] {
         return matrixoszlopfelsor(matrix{{1, 2, 3}, {4, 5, 6}});
     }},
    {"ThreeByOne",
     [] {
         return matrixoszlopfelsor(matrix{{1}, {2}, {3}});
     }},
    {"OneByFour",
     [] {
         return matrixoszlopfelsor(matrix{{1, 2, 3, 4}});
     }},
    {"NoRowsBesideFiveColumns", [] { return matrixoszlopfelsor(0, 5); }},
    // As wide as a column count can be: still nothing to visit.
    {"NoRowsBesideIntMaxColumns", [] { return matrixoszlopfelsor(0, INT_MAX); }},
    {"ThreeRowsOfNoColumns", [] { return matrixoszlopfelsor(3, 0); }},
    {"Default", [] { return matrixoszlopfelsor(); }},
    {"SevenByThirteen", [] { return matrixoszlopfelsor(Numbered(7, 13)); }},
    {"OneElement", [] { return matrixoszlopfelsor(matrix{{-7}}); }},
    {"ExtremeElements",
     [] {
         return matrixoszlopfelsor(matrix{{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, {0, -1}});
     }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, IteratorShapeTest, testing::ValuesIn(kShapes),
                         testing::PrintToStringParamName());

TEST(IteratorTest, StandardAlgorithmsWorkOnTheWalk)
{
    // Walked as 2, 7, 7, 2, 2, 9.
    const matrixoszlopfelsor f(matrix{{2, 7, 2}, {7, 2, 9}});

    EXPECT_EQ(std::vector<int>(f.begin(), f.end()), (std::vector<int>{2, 7, 7, 2, 2, 9}));
    EXPECT_EQ(RangeFor(f), (std::vector<int>{2, 7, 7, 2, 2, 9}));

    const iterator nine = std::find(f.begin(), f.end(), 9);
    ASSERT_TRUE(nine != f.end());
    EXPECT_EQ(std::distance(f.begin(), nine), 5);
    EXPECT_TRUE(std::find(f.begin(), f.end(), 3) == f.end());

    EXPECT_EQ(std::count(f.begin(), f.end(), 2), 3);
    EXPECT_EQ(std::count(f.begin(), f.end(), 7), 2);

    EXPECT_EQ(std::accumulate(f.begin(), f.end(), 0), 29);
    const matrixoszlopfelsor extremes(matrix{{INT_MAX, INT_MAX}, {INT_MIN, 1}});
    EXPECT_EQ(std::accumulate(extremes.begin(), extremes.end(), 0LL), 2LL * INT_MAX + INT_MIN + 1);

    // A walk that is sorted is searched by halves, as a sorted vector is.
    const matrixoszlopfelsor sorted(matrix{{1, 4}, {2, 6}, {3, 6}}); // 1, 2, 3, 4, 6, 6
    EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), 4));
    EXPECT_FALSE(std::binary_search(sorted.begin(), sorted.end(), 5));
    const auto sixes = std::equal_range(sorted.begin(), sorted.end(), 6);
    EXPECT_EQ(sixes.first - sorted.begin(), 4);
    EXPECT_EQ(sixes.second - sorted.begin(), 6);
    EXPECT_EQ(*std::prev(sorted.end()), 6);
    EXPECT_EQ(*std::next(sorted.begin(), 3), 4);
}

TEST(IteratorTest, CopiesWalkOnTheirOwnAndPostIncrementGivesThePlaceBefore)
{
    const matrixoszlopfelsor f(matrix{{1, 2, 3}, {4, 5, 6}});
    iterator a = f.begin();
    ++a;
    const iterator b = a; // both on 4, the second element

    const iterator before = a++;
    EXPECT_EQ(*before, 4);
    EXPECT_TRUE(before == b);
    EXPECT_EQ(*a, 2);
    EXPECT_EQ(*b, 4);

    // A copy taken part way walks the rest of the walk, as often as it is
    // walked; the iterator it was taken from is not moved by it.
    const std::vector<int> rest{4, 2, 5, 3, 6};
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(std::vector<int>(b, f.end()), rest) << "pass " << pass;
    }
    EXPECT_EQ(*a, 2);

    // Two walks at once, one a step ahead: equal places give equal elements
    // and stay equal after a step each.
    iterator ahead = f.begin();
    ++ahead;
    for (iterator behind = f.begin(); ahead != f.end(); ++behind, ++ahead) {
        iterator step = behind;
        ++step;
        ASSERT_TRUE(step == ahead);
        EXPECT_EQ(*step, *ahead);
    }

    // The steps of a column end: down column 0, then to the top of column 1.
    iterator c = f.begin();
    EXPECT_EQ(*c++, 1);
    EXPECT_EQ(*c++, 4);
    EXPECT_EQ(*c++, 2);
    EXPECT_EQ(*c, 5);
}

TEST(IteratorTest, ValueInitializedIteratorsAreEqual)
{
    const iterator a{};
    const iterator b{};
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_EQ(a - b, 0);
    EXPECT_FALSE(a < b);
    EXPECT_TRUE(a <= b);
}

TEST(IteratorTest, AWalkByIteratorsLeavesTheCursorWhereItWas)
{
    matrixoszlopfelsor f(matrix{{1, 2, 3}, {4, 5, 6}});
    f.First();
    f.Next();
    f.Next();
    ASSERT_EQ(f.Current(), 2);

    EXPECT_EQ(RangeFor(f), (std::vector<int>{1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(std::count(f.begin(), f.end(), 5), 1);
    EXPECT_FALSE(f.End());
    EXPECT_EQ(f.Current(), 2);

    // The enumerator's own walk goes on from there.
    std::vector<int> rest;
    for (; !f.End(); f.Next()) {
        rest.push_back(f.Current());
    }
    EXPECT_EQ(rest, (std::vector<int>{2, 5, 3, 6}));

    // A finished walk stays finished, and the iterators still see it all.
    EXPECT_EQ(RangeFor(f), (std::vector<int>{1, 4, 2, 5, 3, 6}));
    EXPECT_TRUE(f.End());
}

TEST(EqualityTest, EqualWhateverTheCursorsSay)
{
    const matrix t{{1, 2, 3}, {4, 5, 6}};
    matrixoszlopfelsor f(t);
    matrixoszlopfelsor g(t);
    f.First();
    g.First();
    g.Next();
    g.Next();
    g.Next();
    EXPECT_EQ(f, g);
    Walk(f); // f at its end
    EXPECT_EQ(f, g);
    EXPECT_EQ(matrixoszlopfelsor(), matrixoszlopfelsor(10, 10));
}

TEST(EqualityTest, NotEqualWhenOneElementDiffers)
{
    const matrix t{{1, 2, 3}, {4, 5, 6}};
    const matrixoszlopfelsor f(t);
    for (std::size_t k = 0; k < t.size(); ++k) {
        for (std::size_t g = 0; g < t[k].size(); ++g) {
            SCOPED_TRACE("row " + std::to_string(k) + ", column " + std::to_string(g));
            matrix other = t;
            other[k][g] = -other[k][g];
            EXPECT_NE(f, matrixoszlopfelsor(other));
            EXPECT_FALSE(f == matrixoszlopfelsor(other));
        }
    }
}

TEST(EqualityTest, NotEqualWithTheSameElementsInAnotherShape)
{
    // 1 by 4 and 4 by 1 even walk alike.
    const matrixoszlopfelsor wide(matrix{{1, 2, 3, 4}});
    const matrixoszlopfelsor tall(matrix{{1}, {2}, {3}, {4}});
    ASSERT_EQ(IteratorWalk(wide), IteratorWalk(tall));
    EXPECT_NE(wide, tall);
    EXPECT_FALSE(wide == tall);

    // No elements at all, in three shapes.
    EXPECT_NE(matrixoszlopfelsor(0, 3), matrixoszlopfelsor(0, 5));
    EXPECT_NE(matrixoszlopfelsor(0, 5), matrixoszlopfelsor(5, 0));
    EXPECT_EQ(matrixoszlopfelsor(0, 5), matrixoszlopfelsor(0, 5));
}

} // namespace
