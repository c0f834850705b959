#pragma once
// The files under a folder argument, found by a walk that opens each folder relative to the
// one holding it (a descriptor on POSIX; on Windows a handle held without delete sharing), so
// that a folder renamed or replaced by a link meanwhile cannot lead the walk elsewhere. No
// link met on the way is followed (on Windows, no reparse point); the argument itself is
// reached as any argument is, a link there followed.
#include "platform/FileIdentity.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavolin {

struct WalkedEntry {
    enum class Kind {
        File,      // a file whose name the walk was asked for
        Link,      // a link (of any name), passed over
        Unopened,  // a folder that could not be opened or listed
    };
    Kind What = Kind::File;
    std::string Path;                  // the argument's path joined with the names below it
    std::vector<std::string> Folders;  // the folders from below the argument down to the one holding it
    std::optional<FileIdentity> Identity;  // the file, where the walk could look at it
    FileIdentity FolderIdentity;           // the folder holding it, which its run must find again
    std::uint64_t Size = 0;
};

struct WalkedFolder {
    std::vector<WalkedEntry> Entries;  // in the walk's order
    std::size_t Others = 0;            // files of other names, passed over
};

// Whether path reaches a folder, a link there followed.
bool IsFolder(const std::string& path);

// Walks the folder at path: in each folder, the files in the byte order of their names, then
// the subfolders in the same order, each walked in turn. wanted says which file names are
// entries; a folder already walked in this call (given twice, or mounted inside itself) is
// walked once, its identity kept in walked.
WalkedFolder WalkFolder(const std::string& path, const std::function<bool(std::string_view name)>& wanted,
                        std::set<FileIdentity>& walked);

}  // namespace tavolin
