/*
 * Maps the character set that nl_langinfo reports for the locale to a code page, matching names
 * regardless of case; any set not listed falls to CodePage::Locale.
 */
#include "platform/CodePage.h"

#include <initializer_list>
#include <langinfo.h>
#include <strings.h>

namespace tavolin {
namespace {

bool IsOneOf(const char* codeset, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (strcasecmp(codeset, name) == 0)
            return true;
    return false;
}

}  // namespace

CodePage SystemCodePage()
{
    const char* codeset = nl_langinfo(CODESET);
    // CODESET follows the LC_CTYPE locale in force at the call; a null answer is taken as UTF-8.
    if (codeset == nullptr || IsOneOf(codeset, {"UTF-8", "UTF8"}))
        return CodePage::Utf8;
    if (IsOneOf(codeset, {"SHIFT_JIS", "SJIS", "CP932", "WINDOWS-31J"}))
        return CodePage::Cp932;
    // glibc names the C locale's character set so.
    if (IsOneOf(codeset, {"ANSI_X3.4-1968", "ASCII", "US-ASCII"}))
        return CodePage::Ascii;
    return CodePage::Locale;
}

}  // namespace tavolin
