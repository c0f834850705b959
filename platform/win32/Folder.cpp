#include "platform/Folder.h"

#include "platform/win32/FolderSystem.h"
#include "platform/win32/FullPath.h"
#include "platform/win32/PathParts.h"

namespace tavolin {

Folder::Folder(const std::string& path) : system_(std::make_unique<System>())
{
    const std::string part = path.substr(0, win32::NameStart(path));
    // "C:" alone is that drive's current folder, as "" is the current one.
    const std::wstring full = win32::FullPath(part.empty() || part.back() == ':' ? part + "." : part);
    if (full.empty())
        return;
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder; no FILE_SHARE_DELETE keeps it where it is.
    system_->handle = CreateFileW(full.c_str(), FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

Folder::Folder(std::unique_ptr<System> held) : system_(std::move(held)) {}

Folder::~Folder()
{
    if (system_->handle != INVALID_HANDLE_VALUE)
        CloseHandle(system_->handle);
}

}  // namespace tavolin
