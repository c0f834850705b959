#include "cli/win32/ConsoleStream.h"

#include "platform/win32/WideText.h"

namespace tavolin::win32 {
namespace {

constexpr std::size_t kPendingLimit = 4096;

// Where the last whole UTF-8 character of text ends: a character cut by the
// buffer's end waits for its other bytes instead of turning into two wrong ones.
std::size_t WholeCharactersEnd(const std::string& text)
{
    std::size_t start = text.size();
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            start = text.size() - back;
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return back >= length ? text.size() : start;
        }
    }
    return text.size();
}

}  // namespace

ConsoleStreamBuf::ConsoleStreamBuf(DWORD standardHandle) : handle_(GetStdHandle(standardHandle))
{
    DWORD mode = 0;
    console_ = GetConsoleMode(handle_, &mode) != 0;
}

std::streambuf::int_type ConsoleStreamBuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ConsoleStreamBuf::xsputn(const char* text, std::streamsize n)
{
    // Lines end with CR LF, as Windows programs' text does, in a console and in a file alike.
    for (const char c : std::string_view(text, static_cast<std::size_t>(n))) {
        if (c == '\n')
            pending_ += '\r';
        pending_ += c;
    }
    if (pending_.size() >= kPendingLimit && !WritePending())
        return 0;
    return n;
}

int ConsoleStreamBuf::sync() { return WritePending() ? 0 : -1; }

bool ConsoleStreamBuf::WritePending()
{
    const std::size_t end = console_ ? WholeCharactersEnd(pending_) : pending_.size();
    bool written = true;
    if (console_) {
        const std::wstring wide = Widen(std::string_view(pending_).substr(0, end));
        DWORD put = 0;
        written = wide.empty() || WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &put, nullptr);
    } else if (end > 0) {
        DWORD put = 0;
        written = WriteFile(handle_, pending_.data(), static_cast<DWORD>(end), &put, nullptr) && put == end;
    }
    pending_.erase(0, end);
    return written;
}

}  // namespace tavolin::win32
