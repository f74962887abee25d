#include "heap_policy.h"

// Any header of the C library says which library it is (__GLIBC__).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapPolicy {

void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    // Setting the bound also fixes it: the library no longer moves it by itself.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace HeapPolicy
