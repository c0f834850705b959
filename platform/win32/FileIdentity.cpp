#include "platform/FileIdentity.h"

#include "platform/win32/FolderSystem.h"
#include "platform/win32/OpenFileIdentity.h"
#include "platform/win32/WideText.h"

#include <windows.h>

namespace tavolin {

std::optional<FileIdentity> IdentifyOpenFile(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info))
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

namespace {

// Only attributes asked, every sharing allowed: even a file held without sharing (an
// input in a run) is told apart.
std::optional<FileIdentity> IdentifyAt(const std::string& path, DWORD flags)
{
    if (path.empty())
        return std::nullopt;
    const HANDLE file = CreateFileW(win32::SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const std::optional<FileIdentity> identity = IdentifyOpenFile(file);
    CloseHandle(file);
    return identity;
}

}  // namespace

// The reparse point itself, as a link is not followed.
std::optional<FileIdentity> IdentifyFile(const std::string& path)
{
    return IdentifyAt(path, FILE_FLAG_OPEN_REPARSE_POINT);
}

std::optional<FileIdentity> IdentifyLinkTarget(const std::string& path) { return IdentifyAt(path, 0); }

std::optional<FileIdentity> IdentifyFolder(const Folder& folder) { return IdentifyOpenFile(folder.Held().handle); }

std::optional<std::uint64_t> FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !GetFileAttributesExW(win32::SystemPath(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// The folder is held against renaming: path still reaches the name in it.
std::optional<FileIdentity> IdentifyFileIn(const Folder&, const std::string& path) { return IdentifyFile(path); }

}  // namespace tavolin
