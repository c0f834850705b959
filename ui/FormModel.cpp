/*
 * Carries out the window's behaviour through the FormView. Handlers run through Handle, so a fault
 * becomes an error report. Button2Click starts a run on its own thread, and Run converts with
 * runOutlets_, which relay the outlet calls back to this model on the window's thread. running_
 * and closing_ are shared by all of it: running_ makes the input handlers ignore clicks and drops
 * during a run, and closing_ silences boxes and makes ShowProgress return false. EndRun restores
 * the window, or closes it.
 */
#include "ui/FormModel.h"

#include "conversion/ConvertFile.h"
#include "conversion/Progress.h"
#include "texts/Messages.h"
#include "texts/Product.h"
#include "ui/DropRule.h"
#include "ui/RunHandler.h"

namespace tavolin::ui {

FormModel::FormModel(FormView& view, CodePage codePage) : view_(view), codePage_(codePage) {}

template <typename Body>
void FormModel::Handle(Body&& body)
{
    // Handlers already run on the window's thread, so their reports are shown directly.
    RunHandler(body, [this](const std::string& report) { ShowErrorReport(report); }, codePage_);
}

void FormModel::FormCreate()
{
    Handle([&] { view_.AcceptDrops(true); });
}

void FormModel::Button1Click()
{
    // The guard stands outside Handle, so a click during a run does nothing, not even a report.
    if (running_)
        return;
    Handle([&] {
        if (const std::optional<std::string> chosen = view_.ExecuteOpenDialog(kWmaFilter))
            view_.SetPathCaption(*chosen);
    });
}

void FormModel::Button2Click()
{
    if (running_)
        return;
    Handle([&] {
        const std::string path = view_.PathCaption();
        // Input is shut before the thread starts, so no click or drop can start a second run.
        view_.EnableButtons(false);
        view_.AcceptDrops(false);
        view_.ShowBusyCursor(true);
        ShowPercent(0);
        running_ = true;
        try {
            // The path is captured by value because the body may run after this handler has
            // returned.
            view_.RunOnThread([this, path] { Run(path); }, [this] { EndRun(); });
        } catch (...) {
            EndRun();  // no thread, no run: the window takes input again
            // The fault goes on to Handle, which shows it as the error report.
            throw;
        }
    });
}

void FormModel::Run(const std::string& path)
{
    // This runs on the run's thread, so its report reaches the view by waiting on the window's
    // thread. RunCancelled is swallowed, so a cancelled run shows no report.
    RunHandler(
        [&] {
            try {
                ConvertFile(OpenRunFiles(path), runOutlets_, codePage_);
            } catch (const RunCancelled&) {
                // the window is closing: nothing to show
            }
        },
        [this](const std::string& report) { WaitOnWindowThread(view_, [&] { ShowErrorReport(report); }); },
        codePage_);
}

void FormModel::EndRun()
{
    // Cleared first, so ReadyForBox stops resetting the caption and the handlers take input again.
    running_ = false;
    view_.ShowBusyCursor(false);
    view_.SetFormCaption(kVersionCaption);
    view_.ShowTaskProgress(std::nullopt);
    view_.EnableButtons(true);
    view_.AcceptDrops(true);
    // A close asked for during the run, through CloseQuery, is carried out now that the run has
    // ended.
    if (closing_)
        view_.Close();
}

bool FormModel::CloseQuery()
{
    if (!running_)
        return true;
    // The close is refused, but closing_ makes the next ShowProgress return false, which cancels
    // the run. EndRun then closes the window.
    closing_ = true;
    return false;
}

void FormModel::StopRun()
{
    if (!running_)
        return;
    // With closing_ set, boxes show nothing and progress answers false while AwaitThread carries
    // out the run's posted calls.
    closing_ = true;
    view_.AwaitThread();
}

void FormModel::WMDropFiles(const std::vector<std::string>& paths)
{
    if (running_)
        return;
    Handle([&] {
        if (paths.empty())
            return;
        view_.SetPathCaption(paths.front());
        // The caption just set is judged rather than paths.front(), and the refusal shows while
        // the refused path still stands.
        if (!IsWmaPath(view_.PathCaption(), codePage_)) {
            view_.ShowNotice(kNotWmaNotice);
            view_.SetPathCaption({});
        }
    });
}

void FormModel::ShowCodecName(const std::string& name) { view_.SetCodecCaption(name); }

void FormModel::SetCodecVersion(CodecVersion version) { view_.SetVersionItem(VersionItemOf(version)); }

// Any item but "7(8)" is version 9, even none checked (-1).
CodecVersion FormModel::SelectedCodecVersion() const
{
    return view_.VersionItem() == VersionItemOf(CodecVersion::Version8) ? CodecVersion::Version8
                                                                          : CodecVersion::Version9;
}

void FormModel::ClearLog() { view_.ClearLog(); }

void FormModel::AppendLog(const std::string& line) { view_.AppendLog(line); }

void FormModel::ShowNotice(Notice notice)
{
    if (ReadyForBox())
        view_.ShowNotice(NoticeText(notice));
}

void FormModel::ShowErrorReport(const std::string& report)
{
    if (ReadyForBox())
        view_.ShowErrorReport(report);
}

bool FormModel::ReadyForBox()
{
    if (closing_)
        return false;
    // During a run the caption shows a percentage, so a box comes with the plain caption.
    if (running_)
        view_.SetFormCaption(kVersionCaption);
    return true;
}

bool FormModel::ShowProgress(std::uint64_t done, std::uint64_t total)
{
    // This false answer is what cancels the run once the window is closing.
    if (closing_)
        return false;
    ShowPercent(Percent(done, total));
    return true;
}

void FormModel::ShowPercent(int percent)
{
    view_.SetFormCaption(ProgressCaption(percent));
    view_.ShowTaskProgress(percent);
}

}  // namespace tavolin::ui
