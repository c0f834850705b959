#include "RunConverter.h"

#include <iostream>

int main(int argc, char** argv)
{
    return tavolin::RunConverter(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
