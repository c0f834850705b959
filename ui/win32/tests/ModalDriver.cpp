/*
 * Runs a thread that, every 10 ms, finds this process's visible dialogs and handles them while the
 * test's thread is held inside a handler. A dialog with the message text control is treated as a
 * message box: its title, text, font coverage, icon, visible buttons, offset from the work area's
 * centre and the test's note are recorded, then its OK button is clicked or it is closed. A dialog
 * with the file-type combo box is treated as an open dialog: its filters are recorded, then it
 * gets the queued path or is cancelled. The test sets the answer and the note, and reads the
 * records, through the same mutex.
 */
#include "ui/win32/tests/ModalDriver.h"

#include "platform/win32/WideText.h"
#include "ui/win32/Controls.h"
#include "ui/win32/FontFaces.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <cstring>
#include <shlobj.h>
#include <utility>

namespace tavolin::ui::win32::test {
namespace {

constexpr int kMessageTextId = 0xFFFF;  // the message box's text
constexpr int kFileNameBoxId = 0x047C;  // cmb13, the open dialog's file name
constexpr int kFileNameEditId = 0x0480; // edt1, where a dialog has no combo box for it
constexpr int kFileTypeBoxId = 0x0470;  // cmb1, the open dialog's file types

std::string ClassOf(HWND window)
{
    // GetClassNameW writes at most 64 units including the terminator, which is enough for the
    // short class names compared here.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return tavolin::win32::Narrow(name);
}

// Named callbacks, not lambdas: on i686 an enumeration callback must be stdcall.
BOOL CALLBACK AddChild(HWND child, LPARAM list)
{
    // The list is the vector's address, passed as the LPARAM by Children or ShownDialogs.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    // EnumChildWindows walks every descendant, not only direct children, so controls nested inside
    // a box are included.
    EnumChildWindows(parent, AddChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

BOOL CALLBACK AddShownDialog(HWND window, LPARAM list)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // EnumWindows lists the top-level windows of every process, so only this process's visible
    // windows of the standard dialog class are kept.
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && ClassOf(window) == "#32770")
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The visible dialogs of this process: message boxes and file dialogs alike.
std::vector<HWND> ShownDialogs()
{
    std::vector<HWND> dialogs;
    EnumWindows(AddShownDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

bool ShowsIcon(HWND box)
{
    for (HWND child : Children(box)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (ClassOf(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}

// Whether the font the text control draws with holds the glyphs of its text, less its blanks.
bool HoldsItsGlyphs(HWND text)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)), sizeof font, &font);
    std::wstring shown = tavolin::win32::Widen(CaptionOf(text));
    // Blanks and line breaks have no glyph to check, so "a b\r\n" is checked as "ab".
    std::erase_if(shown, [](wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n'; });
    return HoldsGlyphs(font, shown);
}

POINT CentreOffset(HWND box)
{
    // A box may be seen before it is moved to its place: its place is read once it stays put.
    RECT frame{};
    GetWindowRect(box, &frame);
    // At most 50 reads 10 ms apart, about half a second; the loop stops as soon as two reads in a
    // row agree.
    for (int wait = 0; wait < 50; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        RECT now{};
        GetWindowRect(box, &now);
        if (EqualRect(&now, &frame))
            break;
        frame = now;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // Integer centres: a frame spanning 100 to 300 and a work area spanning 0 to 400 both centre
    // on 200, which gives an x offset of 0.
    return {(frame.left + frame.right) / 2 - (work.left + work.right) / 2,
            (frame.top + frame.bottom) / 2 - (work.top + work.bottom) / 2};
}

}  // namespace

// thread_ is declared last, so the mutex, the records and both flags exist before the thread first
// runs.
ModalDriver::ModalDriver() : thread_([this] {
    while (!stop_) {
        Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Set only after the last Poll, so the destructor knows no further SendMessage from this
    // thread can be waiting on the test's thread.
    finished_ = true;
}) {}

ModalDriver::~ModalDriver()
{
    stop_ = true;
    // The driver may be waiting on a message it sent to this thread's windows: they are
    // answered until it has stopped.
    while (!finished_) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
}

void ModalDriver::AnswerOpenDialog(std::string path)
{
    std::lock_guard lock(mutex_);
    // Answer takes the path out with exchange, so each call serves a single dialog.
    answer_ = std::move(path);
}

void ModalDriver::NoteWhileShown(std::function<std::string()> note)
{
    std::lock_guard lock(mutex_);
    note_ = std::move(note);
}

std::vector<SeenBox> ModalDriver::Boxes() const
{
    std::lock_guard lock(mutex_);
    return boxes_;
}

std::vector<SeenDialog> ModalDriver::Dialogs() const
{
    std::lock_guard lock(mutex_);
    return dialogs_;
}

void ModalDriver::Poll()
{
    for (HWND dialog : ShownDialogs()) {
        if (GetDlgItem(dialog, kMessageTextId) != nullptr)
            Acknowledge(dialog);
        else if (GetDlgItem(dialog, kFileTypeBoxId) != nullptr)
            Answer(dialog);
    }
}

void ModalDriver::Acknowledge(HWND box)
{
    SeenBox seen;
    seen.title = CaptionOf(box);
    seen.text = CaptionOf(GetDlgItem(box, kMessageTextId));
    seen.glyphsHeld = HoldsItsGlyphs(GetDlgItem(box, kMessageTextId));
    seen.icon = ShowsIcon(box);
    HWND ok = nullptr;
    for (HWND child : Children(box)) {
        if (ClassOf(child) != "Button" || !IsWindowVisible(child))
            continue;
        seen.buttons.push_back(CaptionOf(child));
        if (GetDlgCtrlID(child) == IDOK)
            ok = child;
    }
    seen.centreOffset = CentreOffset(box);
    // The note is copied under the lock but called outside it, so a slow note does not block Boxes
    // or NoteWhileShown.
    std::function<std::string()> note;
    {
        std::lock_guard lock(mutex_);
        note = note_;
    }
    // The note is read before the click, so it captures what the form showed while the box was up.
    if (note)
        seen.noted = note();
    {
        std::lock_guard lock(mutex_);
        boxes_.push_back(seen);
    }
    // A box without an IDOK button is closed with WM_CLOSE instead.
    if (ok != nullptr)
        SendMessageW(ok, BM_CLICK, 0, 0);
    else
        SendMessageW(box, WM_CLOSE, 0, 0);
}

void ModalDriver::Answer(HWND dialog)
{
    SeenDialog seen;
    const HWND types = GetDlgItem(dialog, kFileTypeBoxId);
    const auto count = SendMessageW(types, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The extra unit holds the terminator; the resize to the returned length then drops it.
        std::wstring text(static_cast<std::size_t>(SendMessageW(types, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        seen.filters.push_back(tavolin::win32::Narrow(text));
    }
    std::string answer;
    {
        std::lock_guard lock(mutex_);
        dialogs_.push_back(seen);
        answer = std::exchange(answer_, std::string());
    }
    // An empty answer, whether never set or already used, cancels the dialog as if Cancel had been
    // pressed.
    if (answer.empty()) {
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    HWND name = GetDlgItem(dialog, kFileNameBoxId);
    if (name == nullptr)
        name = GetDlgItem(dialog, kFileNameEditId);
    SetCaption(name, answer);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
}

void ExpectBox(const SeenBox& box, const std::string& text, bool icon)
{
    EXPECT_EQ(box.title, "Tavolin");
    EXPECT_EQ(box.text, text);
    EXPECT_TRUE(box.glyphsHeld) << text;
    EXPECT_EQ(box.icon, icon) << text;
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"}) << text;
    // The summed offset may be at most 2 pixels: (1,-1) passes, (2,1) fails.
    EXPECT_LE(std::abs(box.centreOffset.x) + std::abs(box.centreOffset.y), 2) << text;
}

HDROP MakeDrop(const std::vector<std::string>& paths)
{
    std::wstring list;
    for (const std::string& path : paths)
        list += tavolin::win32::Widen(path) + L'\0';
    list += L'\0';
    const std::size_t bytes = list.size() * sizeof(wchar_t);
    // GHND allocates zero-filled memory, so the header's point and fNC fields start at zero.
    const HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    // pFiles is the byte offset from the block's start to the list, which begins right after the
    // header.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), bytes);
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

}  // namespace tavolin::ui::win32::test
