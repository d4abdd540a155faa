#include "shell/HeapTuning.h"

#include <malloc.h>

void returnLargeBlocksToSystem()
{
    // glibc raises its threshold each time a mapped block is freed, up to
    // 32 MiB, after which a folder's large arrays live in the heap; a fixed
    // threshold keeps them mapped.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes));
}
