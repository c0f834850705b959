#include "platform/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>

namespace tavolin {
namespace {

// The bytes a UTF-8 character that starts with lead takes, a stray byte alone.
std::size_t Utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

}  // namespace

std::string InCodePage(std::string_view utf8, CodePage codePage)
{
    if (codePage == CodePage::Utf8 || utf8.empty())
        return std::string(utf8);
    const iconv_t convert = ::iconv_open(codePage == CodePage::Cp932 ? kCp932Name : nl_langinfo(CODESET), "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1))
        return std::string(utf8);
    std::string out(utf8.size() * 2, '\0');  // no character takes more bytes in a locale's set than in UTF-8
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0 && ::iconv(convert, &in, &inLeft, &put, &outLeft) == static_cast<std::size_t>(-1) &&
           errno != E2BIG) {
        // A character the code page lacks is a "?", as the C locale's programs show it.
        const std::size_t skipped = std::min(Utf8Length(static_cast<unsigned char>(*in)), inLeft);
        in += skipped;
        inLeft -= skipped;
        *put++ = '?';
        --outLeft;
    }
    ::iconv_close(convert);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace tavolin
