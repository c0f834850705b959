#pragma once
// What an earlier output at the final path decides: whether it may be replaced,
// and what the file that replaces it takes over from it.
#include <string>

namespace tavolin {

// A regular file at path whose permission bits let no one write it (chmod a-w),
// whoever runs the conversion, root included.
bool IsMarkedReadOnly(const std::string& path);

// Whether the folder of path forbids replacing or removing a name (chattr +a).
bool FolderIsAppendOnly(const std::string& folder);

// Gives the file open as fd the permission bits and, where the system allows, the
// owner, group, ACL and extended attributes of the regular file at path, as an
// editor that saves by rename does; nothing when no regular file is there.
// False when even the permission bits cannot be set.
bool TakeOverAttributes(const std::string& path, int fd);

}  // namespace tavolin
