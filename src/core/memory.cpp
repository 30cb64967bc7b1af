#include "core/memory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quodlet::core {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void ReturnLargeBlocksOnFree() {
#if defined(__GLIBC__)
  // Large enough that the result lists and read buffers of everyday searches stay in the heap.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
}

}  // namespace quodlet::core
