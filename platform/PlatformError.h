#pragma once
// Faults the platform raises. Each carries its kind and the path it concerns (and
// the input's, for a fault between the two files);
// the exact text the error report shows is built only when it is asked for.
#include "platform/PathText.h"

#include <exception>
#include <string>

namespace tavolin {

enum class ErrorKind {
    Open,            // the input cannot be opened
    Create,          // the output cannot be created
    Write,           // the output cannot be written
    Read,            // the input cannot be read, or changed since it was opened
    InputTooLarge,   // the input holds 4 GiB or more
    OutputTooLarge,  // the output would reach 4 GiB
    ReplacesInput,   // the output's name is the input file itself: the output would destroy it
    ZeroDivide,
    InvalidFloatOperation,
    Range,
    OutOfMemory,
};

class PlatformError : public std::exception {
public:
    explicit PlatformError(ErrorKind kind, std::string path = {}, std::string inputPath = {});

    ErrorKind Kind() const noexcept { return kind_; }
    const std::string& Path() const noexcept { return path_; }
    // The message, path included, without the report's full stop; its fixed words
    // in the code page the path is in.
    std::string Text(CodePage codePage = CodePage::Utf8) const;
    const char* what() const noexcept override;

private:
    ErrorKind kind_;
    std::string path_;
    std::string inputPath_;
    mutable std::string what_;
};

// The text of the standard error report for the exception being handled, in the
// code page paths are in: call only inside a catch block. Shared by the windows
// and the converter.
std::string CurrentErrorReportText(CodePage codePage = CodePage::Utf8);

// The report's full-stop rule: "." is appended when the last byte sorts after ".".
std::string ErrorReportText(const std::string& message);

}  // namespace tavolin
