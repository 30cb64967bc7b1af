// Giving memory that is no longer used back to the system.
#pragma once

namespace quodlet::core {

// Returns the free pages of every heap arena to the system. Loading and searches on several
// threads leave the heap holding the peak of their work unless told; this keeps the resident
// size near what the program actually holds.
void ReturnFreeMemory();

}  // namespace quodlet::core
