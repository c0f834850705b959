#include "platform/OutputFile.h"

#include "platform/PlatformError.h"
#include "platform/web/FileAccess.h"

#include <utility>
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

struct OutputFile::System {
    int sink = -1;  // the script's handle of the parts; -1 once committed
};

OutputFile::OutputFile(const Folder& folder, const std::string& path, const EarlierOutput& earlier)
    : folder_(folder), path_(path), earlier_(earlier), system_(std::make_unique<System>())
{
    system_->sink = path.empty() ? -1 : tavolin_sink_open(path.c_str());
    if (system_->sink < 0)
        throw PlatformError(ErrorKind::Create, path);
}

OutputFile::~OutputFile()
{
    if (system_->sink >= 0)
        tavolin_sink_close(system_->sink);
}

void OutputFile::WriteDirect(std::span<const std::span<const std::uint8_t>> pieces)
{
    std::vector<Piece> batch;
    batch.reserve(pieces.size());
    for (const auto& piece : pieces)
        batch.push_back({piece.data(), piece.size()});
    tavolin_sink_write(system_->sink, batch.data(), batch.size());
}

void OutputFile::SeekToStart() { tavolin_sink_rewind(system_->sink); }

void OutputFile::Commit()
{
    Flush();
    const int sink = std::exchange(system_->sink, -1);
    const bool offered = tavolin_sink_commit(sink) == 1;
    tavolin_sink_close(sink);
    if (!offered)
        throw PlatformError(ErrorKind::Create, path_);
}

}  // namespace tavolin
