#pragma once
// Every handler of both windows runs through here, so that a fault becomes the
// standard error report and never reaches the event loop: the window stays usable.
#include "texts/Messages.h"

#include <string>

namespace tavolin::ui {

// showErrorReport gets the report's text, in the code page paths are in.
template <typename Body, typename ShowErrorReport>
void RunHandler(Body&& body, ShowErrorReport&& showErrorReport, CodePage codePage = CodePage::Utf8)
{
    std::string report;
    try {
        body();
        return;
    } catch (...) {
        report = CurrentErrorReportText(codePage);
    }
    showErrorReport(report);  // outside the catch block, so a fault in the box is not swallowed
}

}  // namespace tavolin::ui
