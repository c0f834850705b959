#include "platform/TextEncoding.h"

#include <iconv.h>

namespace tavolin {

std::string InCodePage(std::string_view utf8, CodePage codePage)
{
    if (codePage == CodePage::Utf8 || utf8.empty())
        return std::string(utf8);
    const iconv_t convert = ::iconv_open(kCp932Name, "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1))
        return std::string(utf8);
    std::string out(utf8.size() * 2, '\0');  // no character takes more bytes in CP932 than in UTF-8
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    const bool converted = ::iconv(convert, &in, &inLeft, &put, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(convert);
    if (!converted)
        return std::string(utf8);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace tavolin
