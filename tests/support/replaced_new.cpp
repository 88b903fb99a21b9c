/*
 * Puts global allocation on malloc and free, with AllocationFails asked before malloc is tried.
 * The array forms of new forward to the single-object ones, which keeps it to one question per
 * call. Each form of delete ends in free, so memory from either kind of new can go to it.
 */
#include "replaced_new.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// NOLINTBEGIN(cppcoreguidelines-no-malloc)
void* operator new(std::size_t size)
{
    if (!AllocationFails(size)) {
        // A request for 0 bytes takes 1, because malloc(0) may return null, which would end in
        // bad_alloc here.
        if (void* p = std::malloc(size == 0 ? 1 : size)) {
            return p;
        }
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    return AllocationFails(size) ? nullptr : std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t /*size*/) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t /*size*/) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept
{
    std::free(p);
}
// NOLINTEND(cppcoreguidelines-no-malloc)
