#include "platform/win32/HandleNaming.h"

#include "platform/win32/WideText.h"

#include <cstddef>
#include <vector>

namespace tavolin::win32 {

bool DeleteOnLastClose(HANDLE file, bool deleteIt)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleteIt ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

bool RenameReplacing(HANDLE file, const std::wstring& finalPath)
{
    const std::size_t nameBytes = finalPath.size() * sizeof(wchar_t);
    std::vector<std::byte> block(offsetof(FILE_RENAME_INFO, FileName) + nameBytes + sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    finalPath.copy(rename->FileName, finalPath.size());
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(block.size())) != 0;
}

std::wstring FullPath(const std::string& path)
{
    const std::wstring system = SystemPath(path);
    const DWORD needed = GetFullPathNameW(system.c_str(), 0, nullptr, nullptr);
    std::wstring full(needed, L'\0');
    const DWORD length = needed == 0 ? 0 : GetFullPathNameW(system.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return {};
    full.resize(length);
    return full;
}

}  // namespace tavolin::win32
