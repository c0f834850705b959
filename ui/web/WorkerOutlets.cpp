#include "ui/web/WorkerOutlets.h"

#include "texts/Messages.h"

#include <emscripten.h>

namespace tavolin::ui {
namespace {

// Module.tavolinReport is the worker's: it posts each report to the page.
EM_JS(void, Report, (const char* kind, const char* text), {
    Module['tavolinReport'](UTF8ToString(kind), UTF8ToString(text));
});

// Module.tavolinOnProgress is the worker's: it posts the bar's percentage to the page.
EM_JS(void, ReportProgress, (double done, double total), {
    Module['tavolinOnProgress'](done, total);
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
    ReportProgress(static_cast<double>(done), static_cast<double>(total));
    return true;
}

void ReportError(const std::string& report) { Report("error", report.c_str()); }

}  // namespace tavolin::ui
