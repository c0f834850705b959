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

#include <cstddef>
#include <cstdint>
#include <optional>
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
    "usage: tavolin-convert [-v|--verbose] [--tags] [-n] [-t DIR] [-j N] FILE|FOLDER...\n"
    "Writes the audio blocks of each Windows Media Audio FILE, unchanged, into a\n"
    "WAVE file beside it: song.wma becomes song__wma.wav. A FOLDER stands for every\n"
    "file under it, at any depth, whose name ends in .wma or .asf (in any case);\n"
    "links met under it are not followed but skipped.\n"
    "  -t, --target-directory=DIR  write the outputs under DIR instead, as cp -r\n"
    "                   places copies: DIR/FOLDER/... for a folder, DIR/NAME__wma.wav\n"
    "                   for a file\n"
    "  -n, --no-clobber skip each file whose output name already holds a file\n"
    "  -j, --jobs=N     convert N files at once (default: the processors, at most 8)\n"
    "  -v, --verbose    also print the codec name and the diagnostic log of each run\n"
    "  --tags           also keep the length (a fact chunk) and the tags: title, artist,\n"
    "                   album, album artist, year, genre, track, disc, comment,\n"
    "                   copyright (LIST/INFO and ID3v2) and the pictures (ID3v2)\n"
    "  --help           print this text\n"
    "  --version        print the program's version\n"
    "  --               treat every later argument as a file\n";
// An option the converter does not know, or one whose value it cannot take; then the option.
inline constexpr const char* kUnknownOption = "tavolin-convert: unknown option ";
inline constexpr const char* kCannotWriteStandardOutput = "tavolin-convert: cannot write to standard output\n";
inline constexpr const char* kCodecLabel = "codec: ";  // then the codec name
// The window's program started where no display is.
inline constexpr const char* kNoDisplay =
    "tavolin: there is no display to open the window on.\n"
    "To convert without the window: tavolin-convert FILE.wma\n";

// A converted file's output lacks the payloads of count damaged packets: said, but no failure.
std::string SkippedPacketsText(std::uint32_t count, CodePage codePage);

// A file of a call passed over, which is no failure: its output's name holds a file (-n), or
// it is a link met in a folder's walk.
std::string ExistingOutputText(const std::string& output, CodePage codePage);
inline constexpr const char* kLinkPassedOver = "リンクは辿らないため飛ばしました";

// A folder of a walk that could not be opened or listed; without the report's full stop.
std::string UnopenedFolderText(const std::string& folder, CodePage codePage);

// What a call of several files did, on standard error at its end.
struct CallTally {
    std::size_t Converted = 0, Skipped = 0, Failed = 0;
    std::size_t Others = 0;  // files of folders passed over for their names
    std::uint64_t BytesWritten = 0;
};
std::string CallSummaryText(const CallTally& tally, double seconds, CodePage codePage);

// The progress line of a whole call: the files done of the call's, when it has more than one,
// the percent of all its bytes, and once known, the seconds left.
std::string CallProgressText(std::size_t filesDone, std::size_t files, unsigned percent,
                             std::optional<std::uint64_t> secondsLeft, CodePage codePage);

// The refusal of a batch's file whose output is the file an earlier input of the call
// was just converted to.
std::string SameOutputText(const std::string& output, const std::string& earlierInput, CodePage codePage);

}  // namespace tavolin
