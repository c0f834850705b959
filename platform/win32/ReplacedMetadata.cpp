#include "platform/win32/ReplacedMetadata.h"

#include <aclapi.h>

namespace tavolin::win32 {
namespace {

// The attributes a user sets on a file; the rest describe how it is stored.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool SetBasics(HANDLE file, DWORD attributes, LARGE_INTEGER creationTime)
{
    FILE_BASIC_INFO basic{};  // zero times: left as they are
    basic.CreationTime = creationTime;
    basic.FileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// The access list exactly as the earlier file has it, its entries inherited from the
// folder marked as such and its protection with it: the folder is the same one.
bool CopyAccessList(HANDLE from, HANDLE to)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    const bool copied = SetKernelObjectSecurity(to, DACL_SECURITY_INFORMATION, descriptor) != 0;
    LocalFree(descriptor);
    return copied;
}

}  // namespace

bool TakeReplacedMetadata(HANDLE file, const EarlierOutput& earlier)
{
    const HANDLE held = earlier.Held().handle;
    if (held == INVALID_HANDLE_VALUE)
        return SetBasics(file, FILE_ATTRIBUTE_ARCHIVE, LARGE_INTEGER{});
    FILE_BASIC_INFO basic{};
    return GetFileInformationByHandleEx(held, FileBasicInfo, &basic, sizeof basic) && CopyAccessList(held, file) &&
           SetBasics(file, basic.FileAttributes & kKeptAttributes, basic.CreationTime);
}

}  // namespace tavolin::win32
