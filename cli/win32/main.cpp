#include "cli/RunConverter.h"
#include "cli/win32/ConsoleStream.h"
#include "cli/win32/FileArguments.h"
#include "platform/InterruptCleanup.h"
#include "platform/win32/WideText.h"

#include <ostream>

// The arguments come as UTF-16, whatever the system's code page, and go on as UTF-8;
// no shell of Windows expands their wildcards, so the program does.
int wmain(int argc, wchar_t** argv)
{
    tavolin::InstallInterruptCleanup();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(tavolin::win32::Narrow(argv[i]));
    tavolin::win32::ConsoleStreamBuf outBuffer(STD_OUTPUT_HANDLE);
    tavolin::win32::ConsoleStreamBuf errBuffer(STD_ERROR_HANDLE);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    DWORD consoleMode = 0;  // a console, not a file or a pipe, takes the progress line
    const bool errIsConsole = GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &consoleMode) != 0;
    const int status = tavolin::RunConverter(arguments, tavolin::SystemCodePage(), out, err,
                                             tavolin::win32::ExpandFileArgument, errIsConsole);
    out.flush();
    err.flush();
    return status;
}
