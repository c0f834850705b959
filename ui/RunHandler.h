#pragma once
// Every handler of both windows runs through here, so that a fault becomes the
// standard error report and never reaches the event loop: the window stays usable.
#include "platform/PlatformError.h"

#include <string>

namespace tavolin::ui {

// showErrorReport gets the report's text, in the core's encoding.
template <typename Body, typename ShowErrorReport>
void RunHandler(Body&& body, ShowErrorReport&& showErrorReport)
{
    std::string report;
    try {
        body();
        return;
    } catch (...) {
        report = CurrentErrorReportText();
    }
    showErrorReport(report);  // outside the catch block, so a fault in the box is not swallowed
}

}  // namespace tavolin::ui
