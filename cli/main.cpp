#include "cli/RunConverter.h"

#include <clocale>
#include <iostream>

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "");  // the locale decides the code page the paths are in
    return tavolin::RunConverter(std::vector<std::string>(argv + 1, argv + argc), tavolin::SystemCodePage(), std::cout,
                                 std::cerr);
}
