#pragma once
// The codec version a run takes from the codec's name, and the gap it leaves
// after every block of the fixed layout.
#include <string>

namespace tavolin {

// Bytes of the next packet's head between two blocks: version 7(8), version 9.
inline constexpr int kBlockGapVersion8 = 29;
inline constexpr int kBlockGapVersion9 = 31;

// 1 for a name containing "Media Audio 9", else 0.
int VersionIndexOf(const std::string& name);

}  // namespace tavolin
