#pragma once
// A standard stream of the Windows console program: UTF-8 text goes to a console
// as UTF-16 (WriteConsoleW), so Japanese shows whatever the console's code page,
// and to a file or a pipe as the UTF-8 bytes themselves; each line ends with CR LF.
#include <streambuf>
#include <string>
#include <windows.h>

namespace tavolin::win32 {

class ConsoleStreamBuf : public std::streambuf {
public:
    explicit ConsoleStreamBuf(DWORD standardHandle);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int sync() override;

private:
    bool WritePending();

    HANDLE handle_;
    bool console_;
    std::string pending_;
};

}  // namespace tavolin::win32
