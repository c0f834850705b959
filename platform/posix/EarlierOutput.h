#pragma once
// What an earlier output in the run's folder decides: whether it may be replaced,
// and what the file that replaces it takes over from it. Each names the earlier
// output by its name in the folder open as the descriptor folder.
#include <string>

namespace tavolin {

// A regular file there whose permission bits let no one write it (chmod a-w),
// whoever runs the conversion, root included.
bool IsMarkedReadOnly(int folder, const std::string& name);

// Whether the folder forbids replacing or removing a name (chattr +a).
bool FolderIsAppendOnly(int folder);

// Whether the folder is sticky (chmod +t, as /tmp is) and what stands at name belongs
// neither to the one converting nor to the folder's owner: the rule the kernel applies to
// O_CREAT there (fs.protected_regular), so that no one can plant a file for another to fill.
bool IsAnotherUsersInAStickyFolder(int folder, const std::string& name);

// Gives the file open as fd the permission bits and the ACL and extended attributes of
// the regular file at name, and where the system allows, its owner and group, as an
// editor that saves by rename does; nothing when no regular file is there. False when
// any of the bits, the ACL or the attributes cannot be read or given, but for a file
// system that has no ACLs or attributes at all.
bool TakeOverAttributes(int folder, const std::string& name, int fd);

}  // namespace tavolin
