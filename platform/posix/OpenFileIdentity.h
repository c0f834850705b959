#pragma once
// Which file a descriptor has open.
#include "platform/FileIdentity.h"

#include <optional>

namespace tavolin {

std::optional<FileIdentity> IdentifyOpenFile(int fd);

}  // namespace tavolin
