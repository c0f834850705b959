#pragma once
// The output, written where no one sees it and given its final name only by
// Commit: a run that fails, is interrupted or is killed leaves nothing behind
// and never touches a file already at the final path (nor writes through a link
// there). On Linux it is an unnamed file in the output's folder, or where the
// file system refuses one, a temporary file there that every way out removes,
// signals included once main has installed the clean-up (InterruptCleanup.h); on
// Windows a temporary file that the system deletes when its handle closes, however
// the process ends. Making one changes nothing of the process's signal handling.
#include "platform/EarlierOutput.h"
#include "platform/Folder.h"
#include "platform/OutputSink.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavolin {

class OutputFile final : public OutputSink {
public:
    // The output at path, whose folder is folder, over earlier, what the run found at path:
    // every name is resolved in folder, and both must outlive the output. Throws
    // PlatformError Create when the file cannot be made, when a file of the final name
    // could not exist in its folder (a name too long), or when the earlier file there must
    // be kept: marked read-only (on Windows, its attribute), in a folder that forbids
    // replacing names, or another user's in a sticky folder (POSIX).
    OutputFile(const Folder& folder, const std::string& path, const EarlierOutput& earlier);
    ~OutputFile() override;  // removes the file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Buffered; a size limit is the write error too.
    void Write(const void* data, std::size_t n) override;

    // Many bytes in all go to the file straight from the pieces, without a copy into the buffer.
    void WritePieces(std::span<const std::span<const std::uint8_t>> pieces) override;

    // An output still all in the buffer is written over there, to go out in one write; else
    // flushes first.
    void Rewind() override;

    // Flushes, closes and puts the file at the final path; a replaced file's permissions,
    // owner and attributes pass to the new one. Throws PlatformError Write when the data
    // cannot be flushed, Create when the name cannot be given, and so when the name no
    // longer holds the earlier file: another one put there meanwhile is left as it is.
    void Commit() override;

private:
    struct System;  // each OS's own: the open file and the names it has had

    static constexpr std::size_t kBufferSize = 1 << 20;

    // The buffer's room, taken before the file exists: a failed allocation leaves nothing.
    static std::vector<char> ReservedBuffer();
    void Flush();
    // Each OS's own: writes the pieces straight to the file, the buffer being empty, and goes
    // back to the file's start.
    void WriteDirect(std::span<const std::span<const std::uint8_t>> pieces);
    void SeekToStart();

    const Folder& folder_;
    std::string path_;
    const EarlierOutput& earlier_;
    std::unique_ptr<System> system_;
    std::vector<char> buffer_ = ReservedBuffer();
    std::size_t at_ = 0;    // where in the buffer the next byte goes: before its end after a rewind
    bool sent_ = false;     // some bytes have gone to the file
};

}  // namespace tavolin
