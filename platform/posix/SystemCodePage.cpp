#include "platform/CodePage.h"

#include <langinfo.h>
#include <initializer_list>
#include <strings.h>

namespace tavolin {

CodePage SystemCodePage()
{
    const char* codeset = nl_langinfo(CODESET);
    for (const char* name : {"SHIFT_JIS", "SJIS", "CP932", "WINDOWS-31J"})
        if (codeset != nullptr && strcasecmp(codeset, name) == 0)
            return CodePage::Cp932;
    return CodePage::Utf8;
}

}  // namespace tavolin
