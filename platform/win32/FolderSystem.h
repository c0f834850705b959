#pragma once
// The folder as Windows holds it: a handle opened without delete sharing, so that no
// program can rename or replace the folder while the run holds it.
#include "platform/Folder.h"

#include <windows.h>

namespace tavolin {

struct Folder::System {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

}  // namespace tavolin
