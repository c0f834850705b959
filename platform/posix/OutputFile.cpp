#include "platform/OutputFile.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace tavolin {
namespace {


constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kDirectPieceBytes = 64 << 10;  // fewer are cheaper copied than written by themselves
constexpr std::size_t kPiecesPerCall = 1024;         // what writev takes at once everywhere
constexpr int kNameTries = 100;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Writes every byte the vectors hold; false when the disk refuses.
bool WriteAll(int fd, iovec* vectors, std::size_t count)
{
    std::size_t first = 0;
    while (first < count) {
        const ssize_t put = ::writev(fd, vectors + first, static_cast<int>(count - first));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // A short write leaves the rest, perhaps from inside a vector.
        auto done = static_cast<std::size_t>(put);
        while (first < count && done >= vectors[first].iov_len)
            done -= vectors[first++].iov_len;
        if (first < count) {
            vectors[first].iov_base = static_cast<std::uint8_t*>(vectors[first].iov_base) + done;
            vectors[first].iov_len -= done;
        }
    }
    return true;
}

// A new file with a fresh name in the output's folder, so the rename stays on one file system.
int CreateTemporary(const std::string& path, std::string& tempPath)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        tempPath = FolderOf(path) + ".tavolin-" + suffix + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path)
{
    struct stat info {};
    const bool isFolder = ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    handle_ = (path.empty() || isFolder) ? -1 : CreateTemporary(path, tempPath_);
    if (static_cast<int>(handle_) < 0)
        throw PlatformError(ErrorKind::Create, path);
    buffer_.reserve(kBufferSize);
}

OutputFile::~OutputFile()
{
    if (static_cast<int>(handle_) >= 0) {
        ::close(static_cast<int>(handle_));
        ::unlink(tempPath_.c_str());
    }
}

void OutputFile::Write(const void* data, std::size_t n)
{
    const auto* bytes = static_cast<const char*>(data);
    while (n > 0) {
        if (buffer_.size() == kBufferSize)
            Flush();
        const std::size_t part = std::min(n, kBufferSize - buffer_.size());
        buffer_.insert(buffer_.end(), bytes, bytes + part);
        bytes += part;
        n -= part;
    }
}

void OutputFile::WritePieces(std::span<const std::span<const std::uint8_t>> pieces)
{
    std::size_t total = 0;
    for (const auto& piece : pieces)
        total += piece.size();
    if (total < kDirectPieceBytes) {
        for (const auto& piece : pieces)
            Write(piece.data(), piece.size());
        return;
    }
    Flush();
    std::vector<iovec> batch;
    batch.reserve(std::min(pieces.size(), kPiecesPerCall));
    std::size_t next = 0;
    while (next < pieces.size()) {
        batch.clear();
        for (; next < pieces.size() && batch.size() < kPiecesPerCall; ++next)
            if (!pieces[next].empty())
                batch.push_back({const_cast<std::uint8_t*>(pieces[next].data()), pieces[next].size()});
        if (!WriteAll(static_cast<int>(handle_), batch.data(), batch.size()))
            throw PlatformError(ErrorKind::Write, path_);
    }
}

void OutputFile::Flush()
{
    iovec whole{buffer_.data(), buffer_.size()};
    if (!WriteAll(static_cast<int>(handle_), &whole, buffer_.empty() ? 0 : 1))
        throw PlatformError(ErrorKind::Write, path_);
    buffer_.clear();
}

void OutputFile::Rewind()
{
    Flush();
    if (::lseek(static_cast<int>(handle_), 0, SEEK_SET) != 0)
        throw PlatformError(ErrorKind::Write, path_);
}

void OutputFile::Commit()
{
    Flush();
    const int fd = static_cast<int>(handle_);
    handle_ = -1;
    // close() can be where a full disk or a network file system reports the failed write.
    if (::close(fd) != 0) {
        ::unlink(tempPath_.c_str());
        throw PlatformError(ErrorKind::Write, path_);
    }
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        ::unlink(tempPath_.c_str());
        throw PlatformError(ErrorKind::Create, path_);
    }
}

}  // namespace tavolin
