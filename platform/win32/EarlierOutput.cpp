#include "platform/EarlierOutput.h"

#include <windows.h>

namespace tavolin {

struct EarlierOutput::System {};

EarlierOutput::EarlierOutput(const Folder&, const std::string& path)
    : system_(std::make_unique<System>()), identity_(IdentifyFile(path))
{
}

EarlierOutput::~EarlierOutput() = default;

}  // namespace tavolin
