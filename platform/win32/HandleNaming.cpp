#include "platform/win32/HandleNaming.h"

#include <cstddef>
#include <winternl.h>
#include <vector>

namespace tavolin::win32 {

bool DeleteOnLastClose(HANDLE file, bool deleteIt)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleteIt ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Through the system's own call: the W function's form takes its name for a path of the
// current folder, which a name relative to a folder handle is not.
bool RenameReplacing(HANDLE file, HANDLE folder, const std::wstring& name)
{
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<std::byte> block(offsetof(FILE_RENAME_INFORMATION, FileName) + nameBytes + sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(block.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = folder;
    rename->FileNameLength = static_cast<ULONG>(nameBytes);
    name.copy(rename->FileName, name.size());
    IO_STATUS_BLOCK status{};
    return NtSetInformationFile(file, &status, rename, static_cast<ULONG>(block.size()), FileRenameInformation) >= 0;
}

}  // namespace tavolin::win32
