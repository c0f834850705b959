#include "cli/RunConverter.h"

#include "cli/ConsoleOutlets.h"
#include "conversion/ConvertFile.h"
#include "conversion/Product.h"
#include "platform/PlatformError.h"

#include <ostream>

namespace tavolin {
namespace {

constexpr const char* kUsage =
    "usage: tavolin-convert [-v|--verbose] FILE...\n"
    "Writes the audio blocks of each Windows Media Audio FILE, unchanged, into a\n"
    "WAVE file beside it: song.wma becomes song__wma.wav.\n"
    "  -v, --verbose  also print the codec name and the diagnostic log of each run\n"
    "  --help         print this text\n"
    "  --version      print the program's version\n"
    "  --             treat every later argument as a file\n";

struct Request {
    bool verbose = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
    std::string unknownOption;
};

Request ParseArguments(const std::vector<std::string>& arguments)
{
    Request request;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument[0] != '-')
            request.files.push_back(argument);
        else if (argument == "--")
            optionsEnded = true;
        else if (argument == "-v" || argument == "--verbose")
            request.verbose = true;
        else if (argument == "--help")
            request.help = true;
        else if (argument == "--version")
            request.version = true;
        else if (request.unknownOption.empty())
            request.unknownOption = argument;
    }
    return request;
}

}  // namespace

int RunConverter(const std::vector<std::string>& arguments, CodePage codePage, std::ostream& out, std::ostream& err)
{
    const Request request = ParseArguments(arguments);
    if (request.help) {
        out << kUsage;
        return kExitConverted;
    }
    if (request.version) {
        out << kVersionCaption << '\n';
        return kExitConverted;
    }
    if (!request.unknownOption.empty() || request.files.empty()) {
        if (!request.unknownOption.empty())
            err << "tavolin-convert: unknown option " << request.unknownOption << '\n';
        err << kUsage;
        return kExitUsage;
    }

    ConsoleOutlets outlets(out, err, request.verbose, codePage);
    bool anyFailed = false;
    for (const std::string& file : request.files) {
        outlets.BeginFile(file);
        try {
            ConvertFile(file, outlets, codePage);
        } catch (...) {
            outlets.ReportError(CurrentErrorReportText());
        }
        anyFailed = anyFailed || outlets.Failed();
    }
    return anyFailed ? kExitFailed : kExitConverted;
}

}  // namespace tavolin
