#pragma once
// Faults of the files the platform reads and writes. Each carries its kind and the
// path it concerns; the text the error report shows is made above the platform,
// by the message catalogue, only when it is shown.
#include <exception>
#include <string>
#include <utility>

namespace tavolin {

enum class ErrorKind {
    Open,    // the input cannot be opened
    Create,  // the output cannot be created
    Write,   // the output cannot be written
    Read,    // the input cannot be read, or changed since it was opened
};

class PlatformError : public std::exception {
public:
    PlatformError(ErrorKind kind, std::string path);

    ErrorKind Kind() const noexcept { return kind_; }
    const std::string& Path() const noexcept { return path_; }
    const char* what() const noexcept override { return "tavolin::PlatformError"; }

private:
    ErrorKind kind_;
    std::string path_;
};

// Create, where the output's name was free when the run looked and holds another's file by
// the commit: the commit leaves that file as it is, and a call that replaces nothing skips.
class OutputNameTaken : public PlatformError {
public:
    explicit OutputNameTaken(std::string path) : PlatformError(ErrorKind::Create, std::move(path)) {}
};

}  // namespace tavolin
