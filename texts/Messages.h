#pragma once
// Every text the window and the console show, in one place, in UTF-8; a text that
// also holds path bytes is made whole in the paths' code page. The page's own words
// are in PageTexts.json beside this.
//
// A run, or a drop on the window, ends in one of two ways:
// - a notice, the system's own finding (Notice: the run's end, no format record,
//   no whole block, a protected file; or the window's refusal of a dropped file that
//   is not WMA), which the window shows in its notice box and the console as a
//   failure unless it is "end";
// - an error, a fault thrown: the platform's file faults (PlatformError) and the
//   conversion's own (ConversionError), which every front shows as the standard
//   error report, the message with its full stop.
#include "conversion/ConversionError.h"
#include "conversion/Notices.h"
#include "platform/CodePage.h"
#include "platform/PlatformError.h"

#include <cstdint>
#include <string>

namespace tavolin {

// ---- Notices --------------------------------------------------------------------

const char* NoticeText(Notice notice);

// The window's and the page's refusal of a dropped file without the ".wma" extension.
inline constexpr const char* kNotWmaNotice = "WMAじゃない";

// ---- Errors ---------------------------------------------------------------------

// The message, paths included, without the report's full stop.
std::string ErrorText(const PlatformError& error, CodePage codePage = CodePage::Utf8);
std::string ErrorText(const ConversionError& error, CodePage codePage = CodePage::Utf8);

// The report's full-stop rule: "." is appended when the last byte sorts after ".".
std::string ErrorReportText(const std::string& message);

// The standard error report for the exception being handled: call only inside a
// catch block. Shared by the windows and the converter.
std::string CurrentErrorReportText(CodePage codePage = CodePage::Utf8);

// The window cannot be made at start-up.
inline constexpr const char* kWindowNotCreated = "ウィンドウを作成できません.";

// ---- The console ----------------------------------------------------------------

inline constexpr const char* kConverterUsage =
    "usage: tavolin-convert [-v|--verbose] FILE...\n"
    "Writes the audio blocks of each Windows Media Audio FILE, unchanged, into a\n"
    "WAVE file beside it: song.wma becomes song__wma.wav.\n"
    "  -v, --verbose  also print the codec name and the diagnostic log of each run\n"
    "  --help         print this text\n"
    "  --version      print the program's version\n"
    "  --             treat every later argument as a file\n";
inline constexpr const char* kUnknownOption = "tavolin-convert: unknown option ";  // then the option
inline constexpr const char* kCannotWriteStandardOutput = "tavolin-convert: cannot write to standard output\n";
inline constexpr const char* kCodecLabel = "codec: ";  // then the codec name
// The window's program started where no display is.
inline constexpr const char* kNoDisplay =
    "tavolin: there is no display to open the window on.\n"
    "To convert without the window: tavolin-convert FILE.wma\n";

// A converted file's output lacks the payloads of count damaged packets: said, but no failure.
std::string SkippedPacketsText(std::uint32_t count, CodePage codePage);

// The refusal of a batch's file whose output is the file an earlier input of the call
// was just converted to.
std::string SameOutputText(const std::string& output, const std::string& earlierInput, CodePage codePage);

}  // namespace tavolin
