#include "RunConversion.h"

#include "ConvertFile.h"
#include "PlatformError.h"

namespace tavolin::test {

ConversionRun RunConversion(const std::string& path)
{
    ConversionRun run;
    try {
        ConvertFile(path, run.outlets);
    } catch (const PlatformError& e) {
        run.error = e.what();
    }
    return run;
}

}  // namespace tavolin::test
