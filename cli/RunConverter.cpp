#include "cli/RunConverter.h"

#include "cli/CallJobs.h"
#include "cli/ConsoleText.h"
#include "texts/Messages.h"
#include "texts/Product.h"

#include <ostream>

namespace tavolin {
namespace {

int RunRequest(const CallRequest& request, CodePage codePage, std::ostream& out, std::ostream& err,
               bool errIsTerminal)
{
    if (request.help) {
        out << kConverterUsage;
        return kExitConverted;
    }
    if (request.version) {
        out << kVersionCaption << '\n';
        return kExitConverted;
    }
    if (!request.wrongOption.empty() || request.files.empty()) {
        if (!request.wrongOption.empty())
            err << kUnknownOption << ConsoleText(request.wrongOption, codePage) << '\n';
        err << kConverterUsage;
        return kExitUsage;
    }
    return ConvertCall(request, codePage, out, err, errIsTerminal) ? kExitConverted : kExitFailed;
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
