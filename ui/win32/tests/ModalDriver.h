#pragma once
// Answers the modal boxes a handler opens while the test's thread waits in it:
// from a thread of its own it records every message box and clicks its OK button,
// and gives an open dialog the answer the test chose (cancelled when it chose none).
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>
#include <shellapi.h>  // after windows.h, which it needs

namespace tavolin::ui::win32::test {

struct SeenBox {
    std::string title;
    std::string text;
    bool icon = false;
    bool glyphsHeld = false;  // whether the text's font has a glyph for each of its characters
    std::vector<std::string> buttons;
    POINT centreOffset{};  // of the box from the centre of the screen's work area
    std::string noted;     // whatever the note function read while the box was up
};

struct SeenDialog {
    std::vector<std::string> filters;  // the file-type list, as shown
};

class ModalDriver {
public:
    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // The path typed into the next open dialog's name box; empty cancels it.
    void AnswerOpenDialog(std::string path);
    void NoteWhileShown(std::function<std::string()> note);

    std::vector<SeenBox> Boxes() const;
    std::vector<SeenDialog> Dialogs() const;

private:
    void Poll();
    void Acknowledge(HWND box);
    void Answer(HWND dialog);

    mutable std::mutex mutex_;
    std::string answer_;
    std::function<std::string()> note_;
    std::vector<SeenBox> boxes_;
    std::vector<SeenDialog> dialogs_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

// Checks a box is as every notice and error report is: titled "Tavolin", OK its
// only button, centred on the screen; with the text given, every glyph of it in its
// font, and the error icon or none.
void ExpectBox(const SeenBox& box, const std::string& text, bool icon);

// A WM_DROPFILES drop as the shell makes one: a DROPFILES block with the paths
// in UTF-16. The form's handler frees it.
HDROP MakeDrop(const std::vector<std::string>& paths);

}  // namespace tavolin::ui::win32::test
