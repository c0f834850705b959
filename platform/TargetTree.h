#pragma once
// The tree below a target folder that a call's outputs go to. Each folder of it is opened
// relative to the one holding it (a descriptor on POSIX; on Windows a handle held without
// delete sharing) and made where missing, mode 0777 less the umask; below the root no link
// is followed: a link, or a file, where a folder is needed is no folder to write in. A folder
// the tree made that holds nothing when the tree goes, or when an interrupt ends the process
// (InterruptCleanup.h), is removed again.
#include "platform/Folder.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tavolin {

class TargetTree {
public:
    // The root at path, a link there followed as for any argument; it must exist.
    explicit TargetTree(const std::string& path);
    ~TargetTree();  // removes the folders it made that are empty, the deepest first
    TargetTree(const TargetTree&) = delete;
    TargetTree& operator=(const TargetTree&) = delete;

    // The folder at the names below the root, made where missing, to be held for a run;
    // nullptr when it cannot be reached, made or opened. Safe on any thread.
    std::unique_ptr<Folder> Open(const std::vector<std::string>& names);

private:
    struct System;  // each OS's own: the root held, and each folder made with its removal on an interrupt
    std::mutex mutex_;  // over the folders made
    std::unique_ptr<System> system_;
};

}  // namespace tavolin
