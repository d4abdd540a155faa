#pragma once

// Large blocks (a listing, the sheet's text, the rows of 100,000 entries)
// are mapped from the system and go back to it when freed, instead of
// leaving holes in the heap that smaller blocks later fill only in part.
// Called once at start, before the first window.
void returnLargeBlocksToSystem();
