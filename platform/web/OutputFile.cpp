#include "platform/OutputFile.h"

#include "platform/PlatformError.h"
#include "platform/web/FileAccess.h"

#include <vector>

// The output is a list of parts held by the page until Commit offers the whole;
// a run that never commits offers nothing.
namespace tavolin {
namespace {

struct Piece {
    const void* data;
    std::size_t size;
};

}  // namespace

OutputFile::OutputFile(const Folder& folder, const std::string& path) : folder_(folder), path_(path)
{
    handle_ = path.empty() ? -1 : tavolin_sink_open(path.c_str());
    if (handle_ < 0)
        throw PlatformError(ErrorKind::Create, path);
}

OutputFile::~OutputFile()
{
    if (handle_ >= 0)
        tavolin_sink_close(static_cast<int>(handle_));
}

void OutputFile::WriteDirect(std::span<const std::span<const std::uint8_t>> pieces)
{
    std::vector<Piece> batch;
    batch.reserve(pieces.size());
    for (const auto& piece : pieces)
        batch.push_back({piece.data(), piece.size()});
    tavolin_sink_write(static_cast<int>(handle_), batch.data(), batch.size());
}

void OutputFile::SeekToStart() { tavolin_sink_rewind(static_cast<int>(handle_)); }

void OutputFile::Commit()
{
    Flush();
    const int handle = static_cast<int>(handle_);
    handle_ = -1;
    const bool offered = tavolin_sink_commit(handle) == 1;
    tavolin_sink_close(handle);
    if (!offered)
        throw PlatformError(ErrorKind::Create, path_);
}

}  // namespace tavolin
