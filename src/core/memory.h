// Giving memory that is no longer used back to the system.
#pragma once

namespace quodlet::core {

// Returns the free pages of every heap arena to the system. Searches on several threads leave
// each thread's arena holding the peak of its work; this keeps the resident size near what the
// program actually holds.
void ReturnFreeMemory();

}  // namespace quodlet::core
