#pragma once
// What a new output takes from the earlier output it replaces, as an editor
// that saves by rename keeps it: the attributes, the creation time and the
// access list, so that a private file stays private.
#include "platform/win32/EarlierOutput.h"

#include <windows.h>

namespace tavolin::win32 {

// Gives file (open with FILE_WRITE_ATTRIBUTES and WRITE_DAC) the metadata of the
// earlier output, read from the file held; with none, only drops the temporary mark.
// False when the earlier output's access list cannot be read or given.
bool TakeReplacedMetadata(HANDLE file, const EarlierOutput& earlier);

}  // namespace tavolin::win32
