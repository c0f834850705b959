#pragma once
// Searches over a mapping of the input outlive the file being cut short under them: the
// SIGBUS raised on a thread inside a guarded scan returns to that scan, which then fails.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tavolin {

// Whether the interrupt clean-up holds SIGBUS, without which no scan can be guarded.
bool ScanGuardInstalled();
void MarkScanGuardInstalled();

// FindPattern over bytes, setting hit; false when a page of bytes could not be read.
bool GuardedFindPattern(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern,
                        std::size_t& hit);

// For the SIGBUS handler: returns to the calling thread's guarded scan when it is inside one,
// else returns.
void LeaveFaultedScan();

}  // namespace tavolin
