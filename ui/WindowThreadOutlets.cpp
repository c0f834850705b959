/*
 * Relays the outlet calls of the run's thread to the window's model. Calls that need no answer are
 * posted and return at once. Calls that return a value or show a box wait on the window's thread.
 */
#include "ui/WindowThreadOutlets.h"

namespace tavolin::ui {

void WindowThreadOutlets::ShowCodecName(const std::string& name)
{
    // The name is copied because the posted call may run after this returns; the window is taken
    // by reference.
    view_.Post([&window = window_, name] { window.ShowCodecName(name); });
}

void WindowThreadOutlets::SetCodecVersion(CodecVersion version)
{
    view_.Post([&window = window_, version] { window.SetCodecVersion(version); });
}

CodecVersion WindowThreadOutlets::SelectedCodecVersion() const
{
    return WaitOnWindowThread(view_, [&] { return window_.SelectedCodecVersion(); });
}

void WindowThreadOutlets::ClearLog()
{
    view_.Post([&window = window_] { window.ClearLog(); });
}

void WindowThreadOutlets::AppendLog(const std::string& line)
{
    view_.Post([&window = window_, line] { window.AppendLog(line); });
}

void WindowThreadOutlets::ShowNotice(Notice notice)
{
    // Waiting rather than posting keeps the run from going on while the notice is shown, and lets
    // the reference captures stay valid.
    WaitOnWindowThread(view_, [&] { window_.ShowNotice(notice); });
}

bool WindowThreadOutlets::ShowProgress(std::uint64_t done, std::uint64_t total)
{
    // A false answer, given once the window is closing, reaches the run and cancels it.
    return WaitOnWindowThread(view_, [&] { return window_.ShowProgress(done, total); });
}

}  // namespace tavolin::ui
