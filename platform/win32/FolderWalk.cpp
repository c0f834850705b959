#include "platform/FolderWalk.h"

#include "platform/WalkRecord.h"
#include "platform/win32/OpenFileIdentity.h"
#include "platform/win32/WideText.h"

#include <algorithm>
#include <memory>
#include <windows.h>

namespace tavolin {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Held = std::unique_ptr<void, HandleCloser>;

// Held without delete sharing while it is walked, so that no one can rename or replace it
// meanwhile: a path through it still reaches what was listed. A reparse point is opened as
// itself and refused, unless it is the argument, which is reached as any argument is.
Held OpenFolder(const std::string& path, bool isArgument)
{
    const HANDLE folder = CreateFileW(win32::SystemPath(path).c_str(),
                                      FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | (isArgument ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                                      nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return nullptr;
    Held held(folder);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(folder, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return nullptr;
    return held;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '\\' || folder.back() == '/' || folder.back() == ':'
               ? folder + name
               : folder + "\\" + name;
}

struct Listed {
    std::string Name;
    bool ReparsePoint = false;
    std::uint64_t Size = 0;
    bool operator<(const Listed& other) const { return Name < other.Name; }  // by their UTF-8 bytes
};

// The names in the folder at path, sorted by their bytes: the files of wanted names and every
// reparse point, and the folders; other files are passed over. False when the listing fails.
bool List(const std::string& path, WalkRecord& record, std::vector<Listed>& files, std::vector<Listed>& folders)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(win32::SystemPath(Joined(path, "*")).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        Listed listed{win32::Narrow(name), (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0,
                      static_cast<std::uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow};
        if (!listed.ReparsePoint && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            folders.push_back(std::move(listed));
        else if (listed.ReparsePoint || record.Wanted(listed.Name))
            files.push_back(std::move(listed));
        else
            record.PassOver();
    } while (FindNextFileW(search, &found));
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    return complete;
}

// The folder held as folder, at path; nullptr is one that could not be opened.
void Walk(WalkRecord& record, HANDLE folder, const std::string& path)
{
    const std::optional<FileIdentity> self = folder == nullptr ? std::nullopt : IdentifyOpenFile(folder);
    std::vector<Listed> files;
    std::vector<Listed> folders;
    if (!self || !List(path, record, files, folders)) {
        record.Add(WalkedEntry::Kind::Unopened, path);
        return;
    }
    if (!record.FirstVisit(*self))
        return;
    for (const Listed& file : files) {
        WalkedEntry& entry = record.Add(file.ReparsePoint ? WalkedEntry::Kind::Link : WalkedEntry::Kind::File,
                                        Joined(path, file.Name), *self);
        entry.Identity = IdentifyFile(entry.Path);
        entry.Size = file.Size;
    }
    for (const Listed& listed : folders) {
        const std::string below = Joined(path, listed.Name);
        const Held child = OpenFolder(below, false);
        record.Enter(listed.Name);
        Walk(record, child.get(), below);
        record.Leave();
    }
}

}  // namespace

bool IsFolder(const std::string& path)
{
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(win32::SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

WalkedFolder WalkFolder(const std::string& path, const std::function<bool(std::string_view)>& wanted,
                        std::set<FileIdentity>& walked)
{
    WalkedFolder result;
    WalkRecord record(wanted, walked, result);
    const Held root = OpenFolder(path, true);
    Walk(record, root.get(), path);
    return result;
}

}  // namespace tavolin
