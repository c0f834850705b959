#include "platform/InputFile.h"

#include "platform/PlatformError.h"
#include "platform/win32/OpenFileIdentity.h"
#include "platform/win32/WideText.h"

#include <algorithm>
#include <windows.h>

namespace tavolin {
namespace {

constexpr std::size_t kLargestRead = 1u << 30;  // ReadFile counts in 32 bits

// Only a reparse point opened as itself is one: any other open reaches its target.
bool IsReparsePoint(HANDLE file)
{
    FILE_BASIC_INFO info{};
    return GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info) &&
           (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

struct InputFile::System {
    HANDLE file = INVALID_HANDLE_VALUE;
};

InputFile::InputFile(const std::string& path, std::shared_ptr<const Folder> folder, bool walked)
    : path_(path), folder_(std::move(folder)), system_(std::make_unique<System>())
{
    // Share mode 0: no one else may open the file while the run holds it, and a file
    // someone else has open cannot be opened. A walked file's reparse point is opened as itself, to be refused.
    // The folder, held without delete sharing, keeps the path leading to it.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (walked ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    const HANDLE file = path_.empty() || !folder_ ? INVALID_HANDLE_VALUE
                                      : CreateFileW(win32::SystemPath(path_).c_str(), GENERIC_READ, 0, nullptr,
                                                    OPEN_EXISTING, flags, nullptr);
    LARGE_INTEGER size{};
    // A device or a pipe at the path is not a file the run can measure.
    if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK || IsReparsePoint(file) ||
        !GetFileSizeEx(file, &size)) {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        throw PlatformError(ErrorKind::Open, path_);
    }
    system_->file = file;
    size_ = static_cast<std::uint64_t>(size.QuadPart);
}

InputFile::~InputFile() { CloseHandle(system_->file); }

std::optional<FileIdentity> InputFile::Identity() const { return IdentifyOpenFile(system_->file); }

// Held without sharing since it was opened: no one else could write it.
void InputFile::CheckUnchanged() {}

std::size_t InputFile::ReadSome(std::uint64_t pos, std::uint8_t* dst, std::size_t n)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(pos);
    at.OffsetHigh = static_cast<DWORD>(pos >> 32);
    DWORD got = 0;
    if (!ReadFile(system_->file, dst, static_cast<DWORD>(std::min(n, kLargestRead)), &got, &at))
        throw PlatformError(ErrorKind::Read, path_);
    return got;
}

}  // namespace tavolin
