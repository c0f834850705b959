#include "cli/RunConverter.h"

#include "cli/CallPlan.h"
#include "cli/ConsoleOutlets.h"
#include "cli/ConsoleText.h"
#include "conversion/ConversionError.h"
#include "conversion/ConvertFile.h"
#include "platform/FileIdentity.h"
#include "texts/Messages.h"
#include "texts/Product.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

namespace tavolin {
namespace {

#ifdef _WIN32
constexpr bool kSlashAsksForHelp = true;  // as every Windows program takes it
#else
constexpr bool kSlashAsksForHelp = false;  // a path, like any other
#endif

struct Request {
    bool verbose = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> files;
    std::string unknownOption;
};

void AddFiles(std::vector<std::string>& files, const std::string& argument, const FileExpansion& expand)
{
    if (!expand) {
        files.push_back(argument);
        return;
    }
    const std::vector<std::string> named = expand(argument);
    files.insert(files.end(), named.begin(), named.end());
}

Request ParseArguments(const std::vector<std::string>& arguments, const FileExpansion& expand)
{
    Request request;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && kSlashAsksForHelp && argument == "/?")
            request.help = true;
        else if (optionsEnded || argument.size() < 2 || argument[0] != '-')
            AddFiles(request.files, argument, expand);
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

// Converts one file; the output it wrote, or nothing when it failed.
std::optional<std::string> ConvertOne(const std::string& file, ConsoleOutlets& outlets, CodePage codePage)
{
    try {
        const ConversionResult result = ConvertFile(OpenRunFiles(file), outlets, codePage);
        if (result.Notice != Notice::End)
            return std::nullopt;
        outlets.ReportConverted(result);
        return result.OutputPath;
    } catch (...) {
        outlets.ReportError(CurrentErrorReportText(codePage));
        return std::nullopt;
    }
}

using WrittenOutputs = std::vector<std::pair<FileIdentity, std::string>>;  // each output made, with its input

// Why the file is not converted at all, or nothing: its output would replace an input
// of the call, or the file an earlier one of the call was just converted to.
std::optional<std::string> Refusal(const PlannedFile& planned, const WrittenOutputs& written, CodePage codePage)
{
    if (planned.ReplacedInput)
        return ErrorText(ConversionError(ConversionErrorKind::ReplacesInput, planned.Output, *planned.ReplacedInput),
                         codePage);
    const std::optional<FileIdentity> before = IdentifyFile(planned.Output);
    const auto earlier = std::find_if(written.begin(), written.end(),
                                      [&](const auto& entry) { return before && entry.first == *before; });
    if (earlier == written.end())
        return std::nullopt;
    return SameOutputText(planned.Output, earlier->second, codePage);
}

// Converts each file in turn, as the call's plan allows, so that no input of the call
// and no result of it is lost.
bool ConvertFiles(const Request& request, CodePage codePage, std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    ConsoleOutlets outlets(out, err, request.verbose, codePage, errIsTerminal);
    const std::vector<PlannedFile> plan = PlanCall(request.files, codePage);
    WrittenOutputs written;
    bool anyFailed = false;
    for (std::size_t i = 0; i < request.files.size(); ++i) {
        const std::string& file = request.files[i];
        outlets.BeginFile(file, i + 1, request.files.size());
        std::optional<std::string> converted;
        if (const std::optional<std::string> refusal = Refusal(plan[i], written, codePage))
            outlets.ReportError(ErrorReportText(*refusal));
        else
            converted = ConvertOne(file, outlets, codePage);
        if (converted)
            if (const auto identity = IdentifyFile(*converted))
                written.emplace_back(*identity, file);
        anyFailed = anyFailed || !converted;
    }
    return !anyFailed;
}

int RunRequest(const Request& request, CodePage codePage, std::ostream& out, std::ostream& err, bool errIsTerminal)
{
    if (request.help) {
        out << kConverterUsage;
        return kExitConverted;
    }
    if (request.version) {
        out << kVersionCaption << '\n';
        return kExitConverted;
    }
    if (!request.unknownOption.empty() || request.files.empty()) {
        if (!request.unknownOption.empty())
            err << kUnknownOption << ConsoleText(request.unknownOption, codePage) << '\n';
        err << kConverterUsage;
        return kExitUsage;
    }
    return ConvertFiles(request, codePage, out, err, errIsTerminal) ? kExitConverted : kExitFailed;
}

}  // namespace

int RunConverter(const std::vector<std::string>& arguments, CodePage codePage, std::ostream& out, std::ostream& err,
                 const FileExpansion& expand, bool errIsTerminal)
{
    int status = RunRequest(ParseArguments(arguments, expand), codePage, out, err, errIsTerminal);
    // A report that could not be written is a failure too, not a silent success.
    if (!out.flush() && status == kExitConverted) {
        err << kCannotWriteStandardOutput;
        status = kExitFailed;
    }
    return status;
}

}  // namespace tavolin
