#include "platform/FolderWalk.h"

#include "platform/WalkRecord.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tavolin {
namespace {

FileIdentity IdentityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using OpenDir = std::unique_ptr<DIR, DirCloser>;

OpenDir OpenFolder(int fd)
{
    if (fd < 0)
        return nullptr;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr)
        ::close(fd);
    return OpenDir(dir);
}

// O_NOFOLLOW: a name that became a link since it was listed is not a folder to enter.
OpenDir OpenFolderIn(int parent, const char* name)
{
    return OpenFolder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::string Joined(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names in dir, sorted by their bytes: the files of wanted names and every link, and the
// folders; other files are passed over. False when the listing fails.
bool List(DIR* dir, WalkRecord& record, std::vector<std::string>& files, std::vector<std::string>& folders)
{
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {  // a file system that does not say: asked by name
            struct stat info {};
            if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_DIR)
            folders.push_back(name);
        else if (type == DT_LNK || record.Wanted(name))
            files.push_back(name);
        else
            record.PassOver();
    }
    if (errno != 0)
        return false;
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    return true;
}

// The file or link name in dir, at path, looked at without following a link.
void AddFile(WalkRecord& record, int dir, const std::string& name, std::string path, const FileIdentity& folder)
{
    WalkedEntry& entry = record.Add(WalkedEntry::Kind::File, std::move(path), folder);
    struct stat info {};
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;  // its run will say why it cannot be opened
    if (S_ISLNK(info.st_mode))
        entry.What = WalkedEntry::Kind::Link;
    entry.Identity = IdentityOf(info);
    entry.Size = static_cast<std::uint64_t>(info.st_size);
}

// The folder open as dir, at path; nullptr is one that could not be opened.
void Walk(WalkRecord& record, DIR* dir, const std::string& path)
{
    struct stat self {};
    std::vector<std::string> files;
    std::vector<std::string> folders;
    if (dir == nullptr || ::fstat(::dirfd(dir), &self) != 0) {
        record.Add(WalkedEntry::Kind::Unopened, path);
        return;
    }
    if (!record.FirstVisit(IdentityOf(self)))
        return;
    if (!List(dir, record, files, folders)) {
        record.Add(WalkedEntry::Kind::Unopened, path);
        return;
    }
    for (const std::string& name : files)
        AddFile(record, ::dirfd(dir), name, Joined(path, name), IdentityOf(self));
    for (const std::string& name : folders) {
        const OpenDir child = OpenFolderIn(::dirfd(dir), name.c_str());
        record.Enter(name);
        Walk(record, child.get(), Joined(path, name));
        record.Leave();
    }
}

}  // namespace

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

WalkedFolder WalkFolder(const std::string& path, const std::function<bool(std::string_view)>& wanted,
                        std::set<FileIdentity>& walked)
{
    WalkedFolder result;
    WalkRecord record(wanted, walked, result);
    // The argument is reached as any argument is: a link there is followed.
    const OpenDir root = OpenFolder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Walk(record, root.get(), path);
    return result;
}

}  // namespace tavolin
