#ifndef REPLACED_NEW_H
#define REPLACED_NEW_H

#include <cstddef>

// replaced_new.cpp replaces every form of the global operator new and
// delete, made of malloc and free as the library's own are, so that each
// comes there whatever the runtime (a sanitizer's, say) would otherwise give
// the others. The program that builds it in says, by this function, which
// calls of operator new fail: one that fails throws std::bad_alloc, or gives
// null for the nothrow forms. It is called once for each call of new, with
// the number of bytes asked for.
bool AllocationFails(std::size_t size);

#endif
