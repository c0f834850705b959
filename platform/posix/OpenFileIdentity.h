#pragma once
// Which file a descriptor has open, and which one a name in a folder is.
#include "platform/FileIdentity.h"

#include <optional>
#include <string>

namespace tavolin {

std::optional<FileIdentity> IdentifyOpenFile(int fd);

// What stands at name in the folder open as folder, a link itself; empty when nothing does.
std::optional<FileIdentity> IdentifyEntry(int folder, const std::string& name);

}  // namespace tavolin
