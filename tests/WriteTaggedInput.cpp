// Writes the Japanese-tagged fixture to the path given, for the tests that read an
// output's tags with other programs.
#include "tests/support/TaggedInput.h"
#include "tests/support/TestFiles.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavolin-tagged-input PATH\n");
        return 2;
    }
    tavolin::test::WriteFile(argv[1], tavolin::test::JapaneseTaggedInput());
    return 0;
}
