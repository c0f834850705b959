#pragma once
// Faults of the conversion itself, as opposed to the platform's file faults. Each
// carries its kind and the paths it concerns; its text is made by the message
// catalogue only when it is shown.
#include <exception>
#include <string>

namespace tavolin {

enum class ConversionErrorKind {
    InputTooLarge,   // the input holds 4 GiB or more
    OutputTooLarge,  // the output would reach 4 GiB
    ReplacesInput,   // the output's name is the input file itself: the output would destroy it
    ZeroDivide,
    InvalidFloatOperation,
    Range,
    OutOfMemory,     // the block buffer does not fit in memory
};

class ConversionError : public std::exception {
public:
    // inputPath: only for ReplacesInput, the input the output would replace.
    explicit ConversionError(ConversionErrorKind kind, std::string path = {}, std::string inputPath = {});

    ConversionErrorKind Kind() const noexcept { return kind_; }
    const std::string& Path() const noexcept { return path_; }
    const std::string& InputPath() const noexcept { return inputPath_; }
    const char* what() const noexcept override { return "tavolin::ConversionError"; }

private:
    ConversionErrorKind kind_;
    std::string path_;
    std::string inputPath_;
};

}  // namespace tavolin
