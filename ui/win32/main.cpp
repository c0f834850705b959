#include "platform/CodePage.h"
#include "platform/InterruptCleanup.h"
#include "ui/win32/MessageBoxes.h"
#include "ui/win32/StartUpError.h"
#include "ui/win32/Unit1.h"

#include <commctrl.h>
#include <objbase.h>

namespace {

// Shows the form and answers its messages until it is closed.
int Run(TForm1& Form1, int show)
{
    ShowWindow(Form1.Handle, show);
    Form1.TakeCommandLine(GetCommandLineW());  // "Open with" and a file dropped on the program's icon
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, Space and Enter move between and press the buttons, as in a dialog.
        if (IsDialogMessageW(Form1.Handle, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

int MakeAndRun(int show)
{
    try {
        TForm1 Form1(tavolin::SystemCodePage());
        return Run(Form1, show);
    } catch (const tavolin::ui::win32::StartUpError& error) {
        tavolin::ui::win32::ShowErrorReport(error.what());
        return 1;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    tavolin::InstallInterruptCleanup();
    // The window's thread is a single-threaded apartment, as the shell's objects (the taskbar list) want.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // Loads the version 6 controls the manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const int status = MakeAndRun(show);
    if (com)
        CoUninitialize();  // once the form and its taskbar list are gone
    return status;
}
