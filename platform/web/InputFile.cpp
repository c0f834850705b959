#include "platform/InputFile.h"

#include "platform/PlatformError.h"
#include "platform/web/FileAccess.h"

namespace tavolin {

struct InputFile::System {
    int source = -1;  // the script's handle of the File or the Node file
};

// The page walks no folders: the File it was given is the input.
InputFile::InputFile(const std::string& path, std::shared_ptr<const Folder> folder, bool)
    : path_(path), folder_(std::move(folder)), system_(std::make_unique<System>())
{
    double size = 0;
    const int source = path.empty() ? -1 : tavolin_source_open(path.c_str(), &size);
    if (source < 0)
        throw PlatformError(ErrorKind::Open, path);
    system_->source = source;
    size_ = static_cast<std::uint64_t>(size);
}

InputFile::~InputFile() { tavolin_source_close(system_->source); }

// The page's inputs are Files the user chose, never files beside the output.
std::optional<FileIdentity> InputFile::Identity() const { return std::nullopt; }

// The script reads all n bytes or none: a File that yields fewer, or none,
// changed or went since it was chosen.
std::size_t InputFile::ReadSome(std::uint64_t pos, std::uint8_t* dst, std::size_t n)
{
    return tavolin_source_read(system_->source, static_cast<double>(pos), dst, n) == 1 ? n : 0;
}

// A File is a snapshot: once the file on disk changes, the browser refuses to read
// it, so a changed input is already the read error of ReadExactly.
void InputFile::CheckUnchanged() {}

}  // namespace tavolin
