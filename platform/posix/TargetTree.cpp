#include "platform/TargetTree.h"

#include "platform/TemporaryRemovals.h"
#include "platform/posix/FolderSystem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavolin {
namespace {

struct MadeFolder {
    std::vector<std::string> Names;  // below the root
    TemporaryRemoval* Removal = nullptr;
};

// O_PATH: a folder one may search but not list is still a place to write in. O_NOFOLLOW with
// O_DIRECTORY: a link at the name is refused, not opened as itself.
int OpenBelow(int folder, const std::string& name)
{
    const int fd = ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string Relative(const std::vector<std::string>& names, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path += (i == 0 ? "" : "/") + names[i];
    return path;
}

}  // namespace

struct TargetTree::System {
    int root = -1;
    std::vector<MadeFolder> made;  // in the order made: a folder after the one holding it

    // The descriptor of the folder at names, made where missing when make says so; -1 when none.
    int Reach(const std::vector<std::string>& names, bool make, std::mutex& mutex);
    // Makes the folder names[count - 1] in folder, held for removal on an interrupt.
    void Make(int folder, const std::vector<std::string>& names, std::size_t count);
};

void TargetTree::System::Make(int folder, const std::vector<std::string>& names, std::size_t count)
{
    const MakingHeldFile making;
    // Held before it exists, so that an interrupt at any moment finds it.
    TemporaryRemoval* removal = RemoveFolderOnInterrupt({root}, Relative(names, count));
    if (::mkdirat(folder, names[count - 1].c_str(), 0777) != 0) {
        ReleaseRemoval(removal);
        return;
    }
    made.push_back({{names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count)}, removal});
}

int TargetTree::System::Reach(const std::vector<std::string>& names, bool make, std::mutex& mutex)
{
    int folder = root < 0 ? -1 : ::dup(root);
    for (std::size_t i = 0; i < names.size() && folder >= 0; ++i) {
        int next = OpenBelow(folder, names[i]);
        if (next < 0 && errno == ENOENT && make) {
            const std::lock_guard lock(mutex);
            Make(folder, names, i + 1);
            next = OpenBelow(folder, names[i]);
        }
        ::close(folder);
        folder = next;
    }
    return folder;
}

TargetTree::TargetTree(const std::string& path) : system_(std::make_unique<System>())
{
    system_->root = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

TargetTree::~TargetTree()
{
    // The newest first: a folder before the one holding it. One that holds anything stays.
    for (auto made = system_->made.rbegin(); made != system_->made.rend(); ++made) {
        std::vector<std::string> parent = made->Names;
        const std::string name = parent.back();
        parent.pop_back();
        const int folder = system_->Reach(parent, false, mutex_);
        if (folder >= 0) {
            ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
            ::close(folder);
        }
        ReleaseRemoval(made->Removal);
    }
    if (system_->root >= 0)
        ::close(system_->root);
}

std::unique_ptr<Folder> TargetTree::Open(const std::vector<std::string>& names)
{
    const int folder = system_->Reach(names, true, mutex_);
    if (folder < 0)
        return nullptr;
    auto held = std::make_unique<Folder::System>();
    held->fd = folder;
    return std::make_unique<Folder>(std::move(held));
}

}  // namespace tavolin
