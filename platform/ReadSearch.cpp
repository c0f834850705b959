#include "platform/InputFile.h"

namespace tavolin {

// Searches read through the window, as every other read does.
std::uint64_t InputFile::Find(std::uint64_t pos, std::uint64_t end, std::span<const std::uint8_t> pattern)
{
    return ByteSource::Find(pos, end, pattern);
}

}  // namespace tavolin
