#pragma once
// What the earlier output in the run's folder decides, asked of the file examined and
// never of its name again: whether it may be replaced, what the file that replaces it
// takes over from it, and the replace itself.
#include "platform/EarlierOutput.h"
#include "platform/TemporaryName.h"

#include <string>

namespace tavolin {

struct EarlierOutput::System {
    // O_PATH, without following a link: whoever may or may not read it, nothing opened has a
    // side effect. Held, the file cannot be freed and its number given to another meanwhile.
    int fd = -1;  // -1: nothing stood there
};

// A regular file whose permission bits let no one write it (chmod a-w), whoever runs the
// conversion, root included.
bool IsMarkedReadOnly(const EarlierOutput& earlier);

// Whether the folder forbids replacing or removing a name (chattr +a).
bool FolderIsAppendOnly(int folder);

// Whether the folder is sticky (chmod +t, as /tmp is) and what stood at the name belongs
// neither to the one converting nor to the folder's owner: the rule the kernel applies to
// O_CREAT there (fs.protected_regular), so that no one can plant a file for another to fill.
bool IsAnotherUsersInAStickyFolder(int folder, const EarlierOutput& earlier);

// Gives the file open as fd the permission bits and the ACL and extended attributes of
// the earlier output, and where the system allows, its owner and group, as an editor that
// saves by rename does; nothing when it is no regular file or there was none. False when
// any of the bits, the ACL or the attributes cannot be read or given, but for a file
// system that has no ACLs or attributes at all.
bool TakeOverAttributes(const EarlierOutput& earlier, int fd);

// Gives the file at temporary, a name in folder, the name name, where the earlier output
// stood: only while name still holds that very file, or where there was none, only while
// name is free (Taken when it is not). Otherwise temporary still names the new file, or is
// emptied where it came to hold another.
NameTry ReplaceEarlierOutput(int folder, std::string& temporary, const std::string& name, const EarlierOutput& earlier);

}  // namespace tavolin
