/*
 * Builds the output path from the input's through ChangeFileExt and the code page.
 */
#include "conversion/OutputName.h"

#include "platform/PathText.h"

namespace tavolin {

std::string WaveOutputPath(const std::string& inputPath, CodePage codePage)
{
    return ChangeFileExt(inputPath, "__wma.wav", codePage);
}

}  // namespace tavolin
