#ifndef NAMED_CASE_H
#define NAMED_CASE_H

// A row of a table of cases, named. The row's type derives from
// NamedCase<itself>, and each row gives its name first, before the row's own
// members:
//
//     struct WalkCase : NamedCase<WalkCase> {
//         matrix source;
//     };
//     const WalkCase kWalkCases[] = {{"TwoByThree", {{1, 2, 3}, {4, 5, 6}}}};
//
// GoogleTest prints a row as its name, so testing::PrintToStringParamName()
// names each row's test after the row. The name is a string literal, so that
// a table can be constexpr; a row whose name is made as the test runs holds
// it as a std::string (NamedCase<Case, std::string>).

#include <ostream>
#include <utility>

template <typename Case, typename Name = const char*>
struct NamedCase {
    // Not explicit: the name stands bare at the head of a row's braces.
    constexpr NamedCase(Name text) : name(std::move(text)) {}

    Name name;

    // How GoogleTest prints a row. Found through the row's base, it takes
    // the row's own type, and so is chosen over GoogleTest's printer, a
    // template that takes any type.
    friend void PrintTo(const Case& c, std::ostream* out)
    {
        *out << c.name;
    }
};

#endif
