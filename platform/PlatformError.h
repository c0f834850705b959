#pragma once
// Faults the platform raises, each carrying the exact text the error report shows.
#include <stdexcept>
#include <string>

namespace tavolin {

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& text) : std::runtime_error(text) {}
};

PlatformError OpenError(const std::string& path);
PlatformError CreateError(const std::string& path);
PlatformError WriteError(const std::string& path);
PlatformError ZeroDivideError();
PlatformError InvalidFloatOperationError();
PlatformError RangeError();
PlatformError OutOfMemoryError();

// The text of the standard error report for the exception being handled:
// call only inside a catch block. Shared by the window and the converter.
std::string CurrentErrorReportText();

// The report's full-stop rule: "." is appended when the last byte sorts after ".".
std::string ErrorReportText(const std::string& message);

}  // namespace tavolin
