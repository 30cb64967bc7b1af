// Giving memory that is no longer used back to the system.
#pragma once

namespace quodlet::core {

// Returns the free pages of every heap arena to the system. Loading reads whole index files and
// builds tables in passes, and the heap keeps the peak of that work unless told; this keeps the
// resident size near what the program actually holds.
void ReturnFreeMemory();

}  // namespace quodlet::core
