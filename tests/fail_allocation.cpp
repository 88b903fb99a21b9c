// Preloaded into the program (LD_PRELOAD) by program_test, this library
// replaces the global operator new and delete and fails the allocations of a
// whole run that the environment names:
//
//   MATRIX_FAIL_ALLOCATION=N    the Nth call of operator new of the process,
//                               counted from 1, fails alone;
//   MATRIX_FAIL_ALLOCATION=N+   the Nth and every later one fail;
//   MATRIX_FAIL_MARK=PATH       the file created when the Nth call comes, so
//                               that the test knows the run got that far.
//
// The forms of new and delete are support/replaced_new.cpp's.

#include "support/replaced_new.h"

#include <cstddef>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Plan {
    bool read = false;
    unsigned long long failing = 0; // the call to fail, from 1; none when 0
    bool later = false;             // the calls after it fail too
    const char* mark = nullptr;
};

// Read at the first call, which may come before this library's
// constructors have run: the C++ runtime allocates as it starts.
Plan& ThePlan()
{
    static Plan plan; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
    if (!plan.read) {
        plan.read = true;
        if (const char* n = std::getenv("MATRIX_FAIL_ALLOCATION")) {
            char* end = nullptr;
            plan.failing = std::strtoull(n, &end, 10);
            plan.later = *end == '+';
        }
        plan.mark = std::getenv("MATRIX_FAIL_MARK");
    }
    return plan;
}

unsigned long long gCalls = 0; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

} // namespace

bool AllocationFails(std::size_t /*size*/)
{
    const Plan& plan = ThePlan();
    ++gCalls;
    if (plan.failing == 0 || gCalls < plan.failing) {
        return false;
    }
    if (gCalls == plan.failing && plan.mark != nullptr) {
        const int file = open(plan.mark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file >= 0) {
            close(file);
        }
    }
    return gCalls == plan.failing || plan.later;
}
