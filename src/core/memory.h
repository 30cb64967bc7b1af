// Giving memory that is no longer used back to the system.
#pragma once

namespace quodlet::core {

// Returns the free pages of every heap arena to the system. Loading and searches on several
// threads leave the heap holding the peak of their work unless told; this keeps the resident
// size near what the program actually holds.
void ReturnFreeMemory();

// Has blocks of several megabytes mapped on their own, so each goes back to the system when it is
// freed. Left alone, the C library raises that bound to the largest block freed so far, and the
// tens of megabytes an index build frees then stay with the process, in pieces no trim can give
// back. Process-wide; called once at start.
void ReturnLargeBlocksOnFree();

}  // namespace quodlet::core
