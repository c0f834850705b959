#include "platform/RunFiles.h"

#include "platform/InputFile.h"
#include "platform/OutputFile.h"

namespace tavolin {
namespace {

// A folder held while the input is, where the output is made.
class HeldFolder final : public OutputPlace {
public:
    // outputPath: the output's path there, or empty for the path it has beside the input.
    HeldFolder(const InputFile& input, const Folder& folder, std::string outputPath)
        : input_(input), folder_(folder), outputPath_(std::move(outputPath))
    {
    }

    std::string OutputPath(const std::string& besideInput) const override
    {
        return outputPath_.empty() ? besideInput : outputPath_;
    }

    bool IsTheInput(const std::string& path) const override
    {
        const std::optional<FileIdentity> atPath = IdentifyFileIn(folder_, path);
        return atPath && atPath == input_.Identity();
    }

    std::unique_ptr<OutputSink> Create(const std::string& path) override
    {
        return std::make_unique<OutputFile>(folder_, path);
    }

private:
    const InputFile& input_;
    const Folder& folder_;
    std::string outputPath_;
};

}  // namespace

RunFiles OpenRunFiles(const std::string& path, const std::optional<FileIdentity>& walkedFolder,
                      const std::optional<OutputTarget>& target)
{
    auto input = std::make_unique<InputFile>(path, walkedFolder);
    auto outputs = target ? std::make_unique<HeldFolder>(*input, target->Held, target->Path)
                          : std::make_unique<HeldFolder>(*input, input->ParentFolder(), std::string());
    return {std::move(input), std::move(outputs)};
}

}  // namespace tavolin
