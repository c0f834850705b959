#include "platform/InputFile.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavolin {
namespace {

constexpr std::size_t kWindowSize = 1 << 20;

// pread until n bytes or the end of the file; returns the bytes read.
std::size_t ReadFully(int fd, std::uint64_t pos, std::uint8_t* dst, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, dst + done, n - done, static_cast<off_t>(pos + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

InputFile::InputFile(const std::string& path)
{
    // O_NONBLOCK: a named pipe put at the path must not hold the run waiting for a writer.
    fd_ = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (fd_ >= 0)
            ::close(fd_);
        throw PlatformError(ErrorKind::Open, path);
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() { ::close(fd_); }

void InputFile::Fill(std::uint64_t pos)
{
    // No more than the file holds: a small input costs no zero-filled megabyte.
    window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kWindowSize, size_)));
    windowStart_ = pos;
    windowLength_ = ReadFully(fd_, pos, window_.data(), window_.size());
}

std::span<const std::uint8_t> InputFile::Peek(std::uint32_t pos, std::size_t minBytes)
{
    if (pos >= size_)
        return {};
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(minBytes, size_ - pos));
    const bool covered = pos >= windowStart_ && pos + wanted <= windowStart_ + windowLength_;
    if (!covered)
        Fill(pos);
    const std::size_t offset = static_cast<std::size_t>(pos - windowStart_);
    return {window_.data() + offset, windowLength_ - offset};
}

std::size_t InputFile::ReadAt(std::uint32_t pos, void* dst, std::size_t n)
{
    if (n > kWindowSize)
        return ReadFully(fd_, pos, static_cast<std::uint8_t*>(dst), n);
    const auto bytes = Peek(pos, n);
    const std::size_t got = std::min(n, bytes.size());
    if (got != 0)
        std::memcpy(dst, bytes.data(), got);
    return got;
}

std::uint16_t ReadU16(InputFile& input, std::uint32_t pos)
{
    std::uint8_t b[2] = {};
    input.ReadAt(pos, b, sizeof b);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ReadU32(InputFile& input, std::uint32_t pos)
{
    std::uint8_t b[4] = {};
    input.ReadAt(pos, b, sizeof b);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint64_t ReadU64(InputFile& input, std::uint32_t pos)
{
    return ReadU32(input, pos) | static_cast<std::uint64_t>(ReadU32(input, pos + 4)) << 32;
}

}  // namespace tavolin
