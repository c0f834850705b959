#include "ui/web/WorkerOutlets.h"

#include <emscripten.h>

namespace tavolin::ui {
namespace {

// Module.tavolinReport is the worker's: it posts each report to the page.
EM_JS(void, Report, (const char* kind, const char* text), {
    Module['tavolinReport'](UTF8ToString(kind), UTF8ToString(text));
});

}  // namespace

void WorkerOutlets::ShowCodecName(const std::string& name) { Report("codec", name.c_str()); }

void WorkerOutlets::ClearLog() { Report("clear", ""); }

void WorkerOutlets::AppendLog(const std::string& line) { Report("log", line.c_str()); }

void WorkerOutlets::ShowNotice(Notice notice)
{
    Report(notice == Notice::End ? "end" : "notice", NoticeText(notice));
}

void ReportError(const std::string& report) { Report("error", report.c_str()); }

}  // namespace tavolin::ui
