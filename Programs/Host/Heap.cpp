#include "Heap.h"

#include "Handles.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

void PreferHugePagesForHeap()
{
	constexpr int HugePage = 2 * 1024 * 1024;
	constexpr int Size = 12 * HugePage;

	// With these limits the block comes from the heap, and what is given back of it stays there for later allocations.
	mallopt(M_MMAP_THRESHOLD, Size + HugePage);
	mallopt(M_TRIM_THRESHOLD, Size + HugePage);
	if (char* const Block = static_cast<char*>(std::malloc(Size)))
	{
		// No huge page can cover the part before the first boundary, so that part is set aside, untouched.
		const size_t Unaligned = HugePage - reinterpret_cast<std::uintptr_t>(Block) % HugePage;
		madvise(Block + Unaligned, Size - Unaligned, MADV_HUGEPAGE);
		static const THandle<void, std::free> SetAside(std::realloc(Block, Unaligned));
	}
}
