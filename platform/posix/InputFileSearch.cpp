#include "platform/InputFile.h"

#include "platform/PlatformError.h"
#include "platform/posix/ScanGuard.h"

#include <algorithm>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// A search reads the file through a mapping of its pages: the copy reads the whole file
// after it, and a second copy of every byte to user space would cost as much as the copy.
namespace tavolin {

std::uint64_t InputFile::Find(std::uint64_t pos, std::uint64_t end, std::span<const std::uint8_t> pattern)
{
    const std::uint64_t limit = std::min(end, size_);
    if (pos + pattern.size() > limit)
        return end;
    // Without the guard, a file cut short under the mapping would end the process.
    if (!ScanGuardInstalled())
        return ByteSource::Find(pos, end, pattern);
    const std::uint64_t mapAt = pos - pos % static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t mapLength = static_cast<std::size_t>(limit - mapAt);
    void* const map = ::mmap(nullptr, mapLength, PROT_READ, MAP_PRIVATE, static_cast<int>(handle_),
                             static_cast<off_t>(mapAt));
    if (map == MAP_FAILED)
        return ByteSource::Find(pos, end, pattern);
    const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(map) + (pos - mapAt), limit - pos);
    std::size_t hit = std::string::npos;
    const bool read = GuardedFindPattern(bytes, pattern, hit);
    ::munmap(map, mapLength);
    // A page the file still reaches in part reads as zeros past its new end, without a fault.
    const std::uint64_t searched = hit == std::string::npos ? limit : pos + hit + pattern.size();
    struct stat info {};
    if (!read || ::fstat(static_cast<int>(handle_), &info) != 0 || static_cast<std::uint64_t>(info.st_size) < searched)
        throw PlatformError(ErrorKind::Read, path_);
    return hit == std::string::npos ? end : pos + hit;
}

}  // namespace tavolin
