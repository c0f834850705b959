#include "platform/win32/HandleNaming.h"

#include <cstddef>
#include <winternl.h>
#include <vector>

namespace tavolin::win32 {
namespace {

constexpr NTSTATUS kNameCollision = static_cast<NTSTATUS>(0xC0000035);  // STATUS_OBJECT_NAME_COLLISION

}  // namespace

bool DeleteOnLastClose(HANDLE file, bool deleteIt)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleteIt ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Through the system's own call: the W function's form takes its name for a path of the
// current folder, which a name relative to a folder handle is not.
NameTry RenameTo(HANDLE file, HANDLE folder, const std::wstring& name)
{
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<std::byte> block(offsetof(FILE_RENAME_INFORMATION, FileName) + nameBytes + sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(block.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = folder;
    rename->FileNameLength = static_cast<ULONG>(nameBytes);
    name.copy(rename->FileName, name.size());
    IO_STATUS_BLOCK status{};
    const NTSTATUS result =
        NtSetInformationFile(file, &status, rename, static_cast<ULONG>(block.size()), FileRenameInformation);
    return result >= 0 ? NameTry::Made : result == kNameCollision ? NameTry::Taken : NameTry::Failed;
}

}  // namespace tavolin::win32
