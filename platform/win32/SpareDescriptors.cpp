/*
 * Reports the largest std::size_t value as the count of spare descriptors.
 */
#include "platform/SpareDescriptors.h"

namespace tavolin {

std::size_t SpareDescriptors() { return static_cast<std::size_t>(-1); }

}  // namespace tavolin
