#include "Heap.h"

#include "Handles.h"

#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

void PreferHugePagesForHeap()
{
	constexpr int HugePage = 2 * 1024 * 1024;
	constexpr int Size = 12 * HugePage;

	// With these limits the block comes from the heap, and stays there for later allocations once it is freed.
	mallopt(M_MMAP_THRESHOLD, Size + 2 * HugePage);
	mallopt(M_TRIM_THRESHOLD, Size + 2 * HugePage);
	if (const THandle<void, std::free> Block{std::aligned_alloc(HugePage, Size)})
	{
		madvise(Block.get(), Size, MADV_HUGEPAGE);
	}
}
