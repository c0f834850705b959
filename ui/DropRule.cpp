/*
 * Decides from the extension alone, lower-cased in ASCII, whether a dropped path is taken.
 */
#include "ui/DropRule.h"

#include "platform/AsciiCase.h"
#include "platform/PathText.h"

namespace tavolin::ui {

bool IsWmaPath(const std::string& path, CodePage codePage)
{
    return LowerCaseAscii(ExtractFileExt(path, codePage)) == ".wma";
}

}  // namespace tavolin::ui
