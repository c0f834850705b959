#include "platform/CodePage.h"
#include "platform/InterruptCleanup.h"
#include "ui/win32/Unit1.h"

#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    tavolin::InstallInterruptCleanup();
    // Loads the version 6 controls the manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TForm1 Form1(tavolin::SystemCodePage());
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
