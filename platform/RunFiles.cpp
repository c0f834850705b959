#include "platform/RunFiles.h"

#include "platform/FileIdentity.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"

namespace tavolin {
namespace {

// The folder the input file was opened in, held with it.
class InputFolder final : public OutputPlace {
public:
    explicit InputFolder(const InputFile& input) : input_(input) {}

    bool IsTheInput(const std::string& path) const override
    {
        const std::optional<FileIdentity> atPath = IdentifyFileIn(input_.ParentFolder(), path);
        return atPath && atPath == input_.Identity();
    }

    std::unique_ptr<OutputSink> Create(const std::string& path) override
    {
        return std::make_unique<OutputFile>(input_.ParentFolder(), path);
    }

private:
    const InputFile& input_;
};

}  // namespace

RunFiles OpenRunFiles(const std::string& path)
{
    auto input = std::make_unique<InputFile>(path);
    auto outputs = std::make_unique<InputFolder>(*input);
    return {std::move(input), std::move(outputs)};
}

}  // namespace tavolin
