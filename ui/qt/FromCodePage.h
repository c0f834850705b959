#pragma once
// Bytes in the code page the paths are in, as the text a widget shows.
#include "platform/CodePage.h"

#include <QString>

#include <string>

namespace tavolin::ui {

// Any text holding path or codec bytes (a path, a codec name, a log line, an error
// report) as the code page's characters, each byte that forms none as U+FFFD.
QString FromCodePage(const std::string& bytes, CodePage codePage);

}  // namespace tavolin::ui
