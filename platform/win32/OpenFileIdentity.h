#pragma once
// Which file a handle has open.
#include "platform/FileIdentity.h"

#include <optional>
#include <windows.h>

namespace tavolin {

std::optional<FileIdentity> IdentifyOpenFile(HANDLE file);

}  // namespace tavolin
