#pragma once
// What both windows do with a dropped file that is not toolkit.
#include "platform/CodePage.h"

#include <string>

namespace tavolin::ui {

// A dropped file is taken only when its extension, lower-cased, is ".wma".
bool IsWmaPath(const std::string& path, CodePage codePage);

}  // namespace tavolin::ui
