// The window suites' main: the test's thread is the window's, and a single-threaded
// apartment as in the program, so the open dialog and the taskbar list act as there.
#include <gtest/gtest.h>
#include <objbase.h>

int main(int argc, char** argv)
{
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (com)
        CoUninitialize();
    return status;
}
