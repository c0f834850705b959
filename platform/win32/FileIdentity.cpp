#include "platform/FileIdentity.h"

#include "platform/win32/WideText.h"

#include <windows.h>

namespace tavolin {

std::optional<FileIdentity> IdentifyFile(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // No access asked and every sharing allowed: a file another run holds is still told apart.
    const HANDLE file = CreateFileW(win32::SystemPath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

}  // namespace tavolin
