#pragma once
// The named temporary files that an interrupt removes, any number of them. The handlers read
// the list while a run may change it, from a signal handler or from another thread, so it is
// read without a lock or an allocation: entries are never freed, only released and taken again,
// and each one's state is a lock-free atomic that says who may touch its path.
#include <string>

namespace tavolin {

// What a held path is relative to, as each OS names its temporaries.
#ifdef _WIN32
struct RemovalFolder {};  // none: Windows names them by full paths
#else
struct RemovalFolder {
    int fd;  // the folder's descriptor, or AT_FDCWD
};
#endif

struct TemporaryRemoval;

// Adds path, relative to folder; returns the entry to release once the file is gone or
// has its final name.
TemporaryRemoval* RemoveOnInterrupt(RemovalFolder folder, const std::string& path);
// Takes the entry out, so that an interrupt leaves its file alone; nullptr is none.
void ReleaseRemoval(TemporaryRemoval* entry);

// Calls remove on the folder and path of each entry held: for the handlers, async-signal-safe
// when remove is.
void RemoveHeldFiles(void (*remove)(RemovalFolder folder, const char* path));

}  // namespace tavolin
