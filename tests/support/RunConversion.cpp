#include "tests/support/RunConversion.h"

#include "conversion/ConvertFile.h"
#include "platform/PlatformError.h"

namespace tavolin::test {

ConversionRun RunConversion(const std::string& path)
{
    ConversionRun run;
    try {
        ConvertFile(path, run.outlets, CodePage::Utf8);
    } catch (const PlatformError& e) {
        run.error = e.what();
    }
    return run;
}

}  // namespace tavolin::test
