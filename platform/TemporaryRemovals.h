#pragma once
// The named temporary files that an interrupt removes, any number of them. The handlers read
// the list while a run may change it, from a signal handler or from another thread, so it is
// read without a lock or an allocation: entries are never freed, only released and taken again,
// and each one's state is a lock-free atomic that says who may touch its path.
#include <string>

namespace tavolin {

struct TemporaryRemoval;

// What a held path is relative to, as each OS names its files: on POSIX the descriptor of
// an open folder (AT_FDCWD for none); on Windows nothing, for the paths held there are full.
#ifdef _WIN32
struct RemovalFolder {};
#else
struct RemovalFolder {
    int fd;
};
#endif

// Adds path, relative to folder; returns the entry to release once the file is gone or has
// its final name.
TemporaryRemoval* RemoveOnInterrupt(RemovalFolder folder, const std::string& path);
// The same for a folder the call made, removed on an interrupt when it is empty by then:
// after every file, and each folder before the folders made earlier, which may hold it.
TemporaryRemoval* RemoveFolderOnInterrupt(RemovalFolder folder, const std::string& path);
// Takes the entry out, so that an interrupt leaves its file alone; nullptr is none.
void ReleaseRemoval(TemporaryRemoval* entry);

// Brackets the making of a file or folder that is then held for removal, on whichever thread:
// an interrupt waits for the making to end before it removes what is held, and once an
// interrupt has begun nothing more is made (the thread waits for the process to end).
class MakingHeldFile {
public:
    MakingHeldFile();
    ~MakingHeldFile();
    MakingHeldFile(const MakingHeldFile&) = delete;
    MakingHeldFile& operator=(const MakingHeldFile&) = delete;
};

// Calls removeFile on the folder and path of each file held, then removeFolder on each folder
// held, the newest first: for the handlers, async-signal-safe when both are. Runs on other
// threads are stopped before they make another file.
void RemoveHeldFiles(void (*removeFile)(RemovalFolder folder, const char* path),
                     void (*removeFolder)(RemovalFolder folder, const char* path));

}  // namespace tavolin
