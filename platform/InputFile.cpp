#include "platform/InputFile.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <cstring>

// The read-ahead window and the short-read check; each OS opens the file and
// reads what it can of the bytes asked for.
namespace tavolin {
namespace {

constexpr std::size_t kWindowSize = 1 << 20;

}  // namespace

InputFile::InputFile(const std::string& path) : InputFile(path, std::make_shared<const Folder>(path), false) {}

InputFile::InputFile(const std::string& path, WalkedFolder walkedFolder) : InputFile(path, std::move(walkedFolder), true) {}

WalkedFolder OpenWalkedFolder(const std::string& path, const FileIdentity& walked)
{
    auto folder = std::make_shared<const Folder>(path);
    return IdentifyFolder(*folder) == walked ? folder : nullptr;
}

void InputFile::Fill(std::uint64_t pos)
{
    // No more than the file holds: a small input costs no zero-filled megabyte.
    window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kWindowSize, size_ - pos)));
    windowLength_ = 0;
    ReadExactly(pos, window_.data(), window_.size());
    windowStart_ = pos;
    windowLength_ = window_.size();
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
    // Nothing to copy: a reader's empty buffer may have no storage to copy into.
    if (pos >= size_ || n == 0)
        return 0;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - pos));
    if (wanted > kWindowSize) {
        ReadExactly(pos, static_cast<std::uint8_t*>(dst), wanted);
        return wanted;
    }
    const auto bytes = Peek(pos, wanted);
    std::memcpy(dst, bytes.data(), wanted);
    return wanted;
}

void InputFile::ReadExactly(std::uint64_t pos, std::uint8_t* dst, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const std::size_t got = ReadSome(pos + done, dst + done, n - done);
        // An end before the size the file had when opened: it changed under the run.
        if (got == 0)
            throw PlatformError(ErrorKind::Read, path_);
        done += got;
    }
}

}  // namespace tavolin
