/*
 * One process-wide fault position, set by SetReadFault and checked by ReadFaultHits.
 */
#include "platform/ReadFault.h"

namespace tavolin {
namespace {

std::optional<std::uint64_t> faultFrom;

}  // namespace

void SetReadFault(std::optional<std::uint64_t> failFrom) { faultFrom = failFrom; }

// With the fault at 100, 2 bytes read at 98 pass and 3 bytes fail.
bool ReadFaultHits(std::uint64_t pos, std::size_t n) { return faultFrom && n > 0 && pos + n > *faultFrom; }

}  // namespace tavolin
