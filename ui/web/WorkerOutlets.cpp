#include "ui/web/WorkerOutlets.h"

#include "conversion/Progress.h"
#include "texts/Messages.h"

#include <emscripten.h>

namespace tavolin::ui {
namespace {

// Module.tavolinReport is the worker's: it posts each report to the page.
EM_JS(void, Report, (const char* kind, const char* text), {
    Module['tavolinReport'](UTF8ToString(kind), UTF8ToString(text));
});

// Module.tavolinOnProgress is the worker's: it posts the bar's percentage to the page.
EM_JS(void, ReportProgress, (int percent), {
    Module['tavolinOnProgress'](percent);
});

}  // namespace

void WorkerOutlets::ShowCodecName(const std::string& name) { Report("codec", name.c_str()); }

void WorkerOutlets::ClearLog() { Report("clear", ""); }

void WorkerOutlets::AppendLog(const std::string& line) { Report("log", line.c_str()); }

void WorkerOutlets::ShowNotice(Notice notice)
{
    Report(notice == Notice::End ? "end" : "notice", NoticeText(notice));
}

// The page has no way to cancel a run: it ends with its worker.
bool WorkerOutlets::ShowProgress(std::uint64_t done, std::uint64_t total)
{
    ReportProgress(Percent(done, total));
    return true;
}

void ReportError(const std::string& report) { Report("error", report.c_str()); }

}  // namespace tavolin::ui
