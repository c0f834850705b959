#include "ui/DropRule.h"

namespace tavolin::ui {

bool IsWmaPath(const std::string& path, CodePage codePage)
{
    return LowerCaseAscii(ExtractFileExt(path, codePage)) == ".wma";
}

}  // namespace tavolin::ui
