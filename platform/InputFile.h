#pragma once
// The input, opened read-only and locked against other runs, read only by
// absolute reads. Reads go through a read-ahead window so that byte-by-byte
// searches cost no system call per position.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavolin {

class InputFile {
public:
    // Throws PlatformError(ErrorKind::Open, path) when it is no regular file, cannot be opened or another run holds it.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::uint64_t Size() const { return size_; }

    // Copies up to n bytes at pos into dst and returns how many it copied; a read
    // that meets the end returns fewer and leaves the rest of dst unchanged.
    std::size_t ReadAt(std::uint32_t pos, void* dst, std::size_t n);

    // The bytes buffered from pos on: at least minBytes, or what the file still holds
    // when less, but never more than one 1 MiB window. Empty at or past the end.
    // Valid until the next read.
    std::span<const std::uint8_t> Peek(std::uint32_t pos, std::size_t minBytes);

private:
    void Fill(std::uint64_t pos);

    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
    std::size_t windowLength_ = 0;
};

// Little-endian values at pos; bytes past the end count as zero.
std::uint16_t ReadU16(InputFile& input, std::uint32_t pos);
std::uint32_t ReadU32(InputFile& input, std::uint32_t pos);
std::uint64_t ReadU64(InputFile& input, std::uint32_t pos);

}  // namespace tavolin
