/*
 * Reads GUIDs as 16 raw bytes and compares two byte blocks by their first 16 bytes.
 */
#include "conversion/Guid.h"

#include <algorithm>

namespace tavolin {

Guid GuidAt(const std::uint8_t* bytes)
{
    Guid guid;
    std::copy_n(bytes, guid.Bytes.size(), guid.Bytes.begin());
    return guid;
}

bool SameGuidBytes(const std::uint8_t* a, const std::uint8_t* b)
{
    return GuidAt(a) == GuidAt(b);
}

}  // namespace tavolin
