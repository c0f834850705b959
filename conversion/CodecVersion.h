#pragma once
// The codec version a run takes from the codec's name, and the gap it leaves
// after every block of the fixed layout.
#include <string>

namespace tavolin {

// The version selector's items in their order: "7(8)" and "9".
enum class CodecVersion { Version8 = 0, Version9 = 1 };

// The version every front's outlets hold before a run has found one, as the window's
// selector shows it at start.
inline constexpr CodecVersion kInitialVersion = CodecVersion::Version9;

// Bytes of the next packet's head between two blocks.
inline constexpr int kBlockGapVersion8 = 29;
inline constexpr int kBlockGapVersion9 = 31;

constexpr int BlockGapOf(CodecVersion version)
{
    return version == CodecVersion::Version8 ? kBlockGapVersion8 : kBlockGapVersion9;
}

// Version 9 for a name containing "Media Audio 9", else version 8.
CodecVersion CodecVersionOf(const std::string& name);

}  // namespace tavolin
