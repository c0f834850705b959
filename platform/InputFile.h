#pragma once
// The input, opened read-only and held against other runs, read only by absolute
// reads. Reads go through a read-ahead window so that byte-by-byte searches cost
// no system call per position.
#include "platform/FileIdentity.h"
#include "platform/Folder.h"
#include "platform/RunInput.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavolin {

// The folder a walk found files in, opened once for those of them that one job runs in a row;
// nullptr where path's folder is no longer the one walked.
using WalkedFolder = std::shared_ptr<const Folder>;
WalkedFolder OpenWalkedFolder(const std::string& path, const FileIdentity& walked);

class InputFile final : public RunInput {
public:
    // Opens path's folder, then the file by its name there. Throws PlatformError Open
    // when path is empty, names no regular file, cannot be opened, or another run holds it.
    explicit InputFile(const std::string& path);
    // The same for a file found by a walk in walkedFolder, whose name there is no longer
    // followed if it is a link. Throws PlatformError Open too when walkedFolder is nullptr.
    InputFile(const std::string& path, WalkedFolder walkedFolder);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The path it was opened by, which its errors name.
    const std::string& Path() const override { return path_; }

    // The folder the file was opened in, where its output is made; held while the input is.
    const tavolin::Folder& ParentFolder() const { return *folder_; }

    // The size when the file was opened.
    std::uint64_t Size() const override { return size_; }

    // As ByteSource has them; both throw PlatformError Read when the system's read
    // fails, or when the file yields less than Size() says it holds: it changed
    // under the run. Peek gives no more than one 1 MiB window.
    std::size_t ReadAt(std::uint32_t pos, void* dst, std::size_t n) override;
    std::span<const std::uint8_t> Peek(std::uint32_t pos, std::size_t minBytes) override;

    // Which file is open, whatever name it was reached by.
    std::optional<FileIdentity> Identity() const;

    void CheckUnchanged() override;

private:
    struct System;  // each OS's own: the open file, and what shows it changed

    void Fill(std::uint64_t pos);
    // Exactly n bytes at pos, which lie below Size(); throws PlatformError Read otherwise.
    void ReadExactly(std::uint64_t pos, std::uint8_t* dst, std::size_t n);
    // Each OS's own: one read of up to n bytes at pos, which lies below Size(), into dst.
    // Returns how many it read, 0 where the file ends early; throws PlatformError Read
    // when the system's read fails.
    std::size_t ReadSome(std::uint64_t pos, std::uint8_t* dst, std::size_t n);

    // Each OS's own: opens the file at path in folder, its link followed unless walked.
    InputFile(const std::string& path, std::shared_ptr<const tavolin::Folder> folder, bool walked);

    std::string path_;
    std::shared_ptr<const tavolin::Folder> folder_;
    std::unique_ptr<System> system_;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
    std::size_t windowLength_ = 0;
};

}  // namespace tavolin
