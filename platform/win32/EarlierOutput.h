#pragma once
// The earlier output as Windows holds it, and what it decides: whether it may be
// replaced, and the replace itself.
#include "platform/EarlierOutput.h"
#include "platform/TemporaryName.h"

#include <string>
#include <windows.h>

namespace tavolin {

struct EarlierOutput::System {
    // Opened with delete access but without delete sharing: while the run holds it, no other
    // program can rename, replace or delete it, so the name keeps this file until the commit.
    HANDLE handle = INVALID_HANDLE_VALUE;  // none: nothing stood there, or it could not be held
};

}  // namespace tavolin

namespace tavolin::win32 {

// A folder or a file marked read-only, which the run keeps as it is; or a file that another
// program holds so that it could not be held, which Windows would not let the run replace.
bool MayNotBeReplaced(const EarlierOutput& earlier);

// Gives file (open with DELETE) the name name in the folder open as folder, in the earlier
// output's place, or where there was none, only while the name is free (Taken when it is
// not). Otherwise the earlier output keeps its name.
NameTry PutInPlaceOf(HANDLE file, HANDLE folder, const std::wstring& name, const EarlierOutput& earlier);

}  // namespace tavolin::win32
