#include "tests/support/ConverterCall.h"

#include "platform/TextEncoding.h"

#include <sstream>

namespace tavolin::test {

ConverterOutcome CallConverter(const std::vector<std::string>& arguments, CodePage codePage,
                               const FileExpansion& expand)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunConverter(arguments, codePage, out, err, expand);
    ConverterOutcome o{status, out.str(), err.str(), ""};
    const std::size_t lastLine = o.err.size() < 2 ? std::string::npos : o.err.rfind('\n', o.err.size() - 2);
    const std::size_t start = lastLine == std::string::npos ? 0 : lastLine + 1;
    const std::string summaryStart = InCodePage("変換 ", codePage);
    if (o.err.compare(start, summaryStart.size(), summaryStart) == 0) {
        o.summary = o.err.substr(start, o.err.rfind(InCodePage("、", codePage)) - start);  // the time is its last part
        o.err.erase(start);
    }
    return o;
}

}  // namespace tavolin::test
