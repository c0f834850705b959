#include "platform/InputFile.h"

#include "platform/PlatformError.h"
#include "platform/web/FileAccess.h"

namespace tavolin {

InputFile::InputFile(const std::string& path) : path_(path), folder_(path)
{
    double size = 0;
    const int handle = path.empty() ? -1 : tavolin_source_open(path.c_str(), &size);
    if (handle < 0)
        throw PlatformError(ErrorKind::Open, path);
    handle_ = handle;
    size_ = static_cast<std::uint64_t>(size);
}

InputFile::~InputFile() { tavolin_source_close(static_cast<int>(handle_)); }

// The script reads all n bytes or none: a File that yields fewer, or none,
// changed or went since it was chosen.
std::size_t InputFile::ReadSome(std::uint64_t pos, std::uint8_t* dst, std::size_t n)
{
    return tavolin_source_read(static_cast<int>(handle_), static_cast<double>(pos), dst, n) == 1 ? n : 0;
}

// A File is a snapshot: once the file on disk changes, the browser refuses to read
// it, so a changed input is already the read error of ReadExactly.
void InputFile::CheckUnchanged() {}

}  // namespace tavolin
