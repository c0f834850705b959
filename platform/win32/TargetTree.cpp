#include "platform/TargetTree.h"

#include "platform/TemporaryRemovals.h"
#include "platform/win32/FolderSystem.h"
#include "platform/win32/FullPath.h"
#include "platform/win32/WideText.h"

namespace tavolin {
namespace {

struct MadeFolder {
    std::wstring Path;  // as the W functions take it
    TemporaryRemoval* Removal = nullptr;
};

// Whether the name at path is a reparse point, as the folder holding it lists it; a name that
// cannot be asked counts as one, so that the tree refuses it.
bool NamesAReparsePoint(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Held without delete sharing, so that no one can rename or replace it while a run writes in
// it. Below the root a reparse point is opened as itself and refused; the root is reached as
// any argument is, a link there followed. Wine opens a Unix symbolic link's target whatever
// the flag and shows the link as a reparse point only by its name, which is asked too once
// the folder is held.
HANDLE OpenFolderAt(const std::wstring& path, bool isRoot)
{
    const HANDLE folder = CreateFileW(path.c_str(), FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | (isRoot ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    if (folder != INVALID_HANDLE_VALUE && !isRoot &&
        (!GetFileInformationByHandle(folder, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
         (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || NamesAReparsePoint(path))) {
        CloseHandle(folder);
        return INVALID_HANDLE_VALUE;
    }
    return folder;
}

}  // namespace

struct TargetTree::System {
    std::wstring root;  // full, in the \\?\ form, so that a deep tree past 260 characters works
    HANDLE held = INVALID_HANDLE_VALUE;  // the root, held
    std::vector<MadeFolder> made;        // in the order made: a folder after the one holding it
};

TargetTree::TargetTree(const std::string& path) : system_(std::make_unique<System>())
{
    const std::wstring full = win32::FullPath(path);
    if (full.empty())
        return;
    system_->root = full.starts_with(L"\\\\?\\") ? full
                    : full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2)
                                                : L"\\\\?\\" + full;
    system_->held = OpenFolderAt(system_->root, true);
}

TargetTree::~TargetTree()
{
    // The newest first: a folder before the one holding it. One that holds anything stays.
    for (auto made = system_->made.rbegin(); made != system_->made.rend(); ++made) {
        RemoveDirectoryW(made->Path.c_str());
        ReleaseRemoval(made->Removal);
    }
    if (system_->held != INVALID_HANDLE_VALUE)
        CloseHandle(system_->held);
}

std::unique_ptr<Folder> TargetTree::Open(const std::vector<std::string>& names)
{
    if (system_->held == INVALID_HANDLE_VALUE)
        return nullptr;
    // Each folder on the way is held while the next is made and opened in it.
    std::wstring path = system_->root;
    HANDLE folder = OpenFolderAt(path, true);
    for (const std::string& name : names) {
        if (folder == INVALID_HANDLE_VALUE)
            return nullptr;
        path += (path.back() == L'\\' ? L"" : L"\\") + win32::Widen(name);
        HANDLE next = OpenFolderAt(path, false);
        if (next == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
            const std::lock_guard lock(mutex_);
            const MakingHeldFile making;
            TemporaryRemoval* removal = RemoveFolderOnInterrupt({}, win32::Narrow(path));
            if (CreateDirectoryW(path.c_str(), nullptr))
                system_->made.push_back({path, removal});
            else
                ReleaseRemoval(removal);
            next = OpenFolderAt(path, false);
        }
        CloseHandle(folder);
        folder = next;
    }
    if (folder == INVALID_HANDLE_VALUE)
        return nullptr;
    auto held = std::make_unique<Folder::System>();
    held->handle = folder;
    return std::make_unique<Folder>(std::move(held));
}

}  // namespace tavolin
