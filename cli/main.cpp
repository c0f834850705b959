/*
 * Prepares the process, then runs the converter on the arguments after the program name. Progress
 * is shown only when standard error is a terminal.
 */
#include "cli/RunConverter.h"
#include "platform/InterruptCleanup.h"
#include "platform/posix/StandardDescriptors.h"

#include <clocale>
#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    tavolin::OpenClosedStandardDescriptors();
    tavolin::InstallInterruptCleanup();
    std::setlocale(LC_CTYPE, "");  // the locale decides the code page the paths are in
    return tavolin::RunConverter(std::vector<std::string>(argv + 1, argv + argc), tavolin::SystemCodePage(), std::cout,
                                 std::cerr, {}, isatty(STDERR_FILENO) == 1);
}
