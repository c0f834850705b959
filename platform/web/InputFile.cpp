#include "platform/InputFile.h"

#include "platform/PlatformError.h"
#include "platform/ReadFault.h"
#include "platform/web/FileAccess.h"

namespace tavolin {

InputFile::InputFile(const std::string& path) : path_(path)
{
    double size = 0;
    const int handle = path.empty() ? -1 : tavolin_source_open(path.c_str(), &size);
    if (handle < 0)
        throw PlatformError(ErrorKind::Open, path);
    handle_ = handle;
    size_ = static_cast<std::uint64_t>(size);
}

InputFile::~InputFile() { tavolin_source_close(static_cast<int>(handle_)); }

void InputFile::ReadExactly(std::uint64_t pos, std::uint8_t* dst, std::size_t n)
{
    // A File that yields fewer bytes, or none, changed or went since it was chosen.
    if (ReadFaultHits(pos, n) || tavolin_source_read(static_cast<int>(handle_), static_cast<double>(pos), dst, n) != 1)
        throw PlatformError(ErrorKind::Read, path_);
}

// A File is a snapshot: once the file on disk changes, the browser refuses to read
// it, so a changed input is already the read error of ReadExactly.
void InputFile::CheckUnchanged() {}

}  // namespace tavolin
