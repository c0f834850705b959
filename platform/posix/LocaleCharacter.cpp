#include "platform/FirstCharacter.h"

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <iconv.h>

namespace tavolin {
namespace {

// One converter per thread, opened on first use: iconv keeps state in it.
class Cp932Table {
public:
    Cp932Table() : convert_(::iconv_open("WCHAR_T", kCp932Name)) {}
    ~Cp932Table()
    {
        if (Opened())
            ::iconv_close(convert_);
    }
    Cp932Table(const Cp932Table&) = delete;
    Cp932Table& operator=(const Cp932Table&) = delete;

    // The code point of bytes, all of one character, or kNoCharacter.
    char32_t Code(std::string_view bytes)
    {
        if (!Opened())
            return kNoCharacter;
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        wchar_t code = 0;
        char* out = reinterpret_cast<char*>(&code);
        std::size_t outLeft = sizeof code;
        ::iconv(convert_, nullptr, nullptr, nullptr, nullptr);
        const bool converted = ::iconv(convert_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        return converted && inLeft == 0 && outLeft == 0 ? static_cast<char32_t>(code) : kNoCharacter;
    }

private:
    bool Opened() const { return convert_ != reinterpret_cast<iconv_t>(-1); }

    iconv_t convert_;
};

// A pair that the table does not assign is two bytes that are no character, not a
// lead byte whose trail would start the next character.
Character Cp932Character(std::string_view text)
{
    static thread_local Cp932Table table;
    const bool pair = IsCp932LeadByte(static_cast<unsigned char>(text[0])) && text.size() >= 2 &&
                      IsCp932TrailByte(static_cast<unsigned char>(text[1]));
    const std::size_t length = pair ? 2 : 1;
    return {length, table.Code(text.substr(0, length))};
}

Character InLocale(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (MB_CUR_MAX == 1 && lead <= 0x9F)
        return {1, lead};
    std::mbstate_t state{};
    wchar_t code = 0;
    const std::size_t length = std::mbrtowc(&code, text.data(), text.size(), &state);
    if (length == 0 || length > text.size())  // a NUL is ASCII; -1 and -2 are no character
        return {1, kNoCharacter};
    return {length, static_cast<char32_t>(code)};
}

}  // namespace

Character LocaleCharacter(std::string_view text, CodePage codePage)
{
    return codePage == CodePage::Cp932 ? Cp932Character(text) : InLocale(text);
}

}  // namespace tavolin
