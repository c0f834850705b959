#include "platform/EarlierOutput.h"

// The page offers each output as a download: no file of the user's is ever replaced.
namespace tavolin {

struct EarlierOutput::System {};

EarlierOutput::EarlierOutput(const Folder&, const std::string&) : system_(std::make_unique<System>()) {}

EarlierOutput::~EarlierOutput() = default;

}  // namespace tavolin
