#pragma once
// The output, written to a new temporary file beside its final path and renamed
// into place only by Commit: a run that fails leaves nothing behind and never
// touches a file already at the final path (nor writes through a link there).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavolin {

class OutputFile {
public:
    // Throws PlatformError(ErrorKind::Create, path) when the temporary file cannot be made.
    explicit OutputFile(const std::string& path);
    ~OutputFile();  // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Buffered sequential write; throws PlatformError(ErrorKind::Write, path) when the disk refuses.
    void Write(const void* data, std::size_t n);

    // Writes the pieces in order, as Write would one after another; many bytes in
    // all go to the file straight from the pieces, without a copy into the buffer.
    void WritePieces(std::span<const std::span<const std::uint8_t>> pieces);

    // Flushes and goes back to the start: what is written next replaces the first
    // bytes, for a header whose lengths are known only after the rest is written.
    void Rewind();

    // Flushes, closes and renames the temporary file onto the final path.
    void Commit();

private:
    void Flush();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    std::vector<char> buffer_;
};

}  // namespace tavolin
