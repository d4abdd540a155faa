#pragma once

#include <cstddef>

// Large blocks (a listing, the sheet's text, the rows of 100,000 entries)
// are mapped from the system and go back to it when freed, instead of
// leaving holes in the heap that smaller blocks later fill only in part.
// Called once at start, before the first window.
void returnLargeBlocksToSystem();

// The size from which a block is mapped from the system once
// returnLargeBlocksToSystem ran. A passing array that small blocks are
// made beside (a folder's entries as they are read, before their sort)
// should be at least this large: freed, it goes back whole, where a
// smaller one leaves a hole among the blocks that stay.
inline constexpr std::size_t kMappedBlockBytes = 128 * 1024;
