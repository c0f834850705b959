#include "platform/RunFiles.h"

#include "platform/EarlierOutput.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"

#include <map>

namespace tavolin {
namespace {

// The folder the input file was opened in, held with it.
class InputFolder final : public OutputPlace {
public:
    explicit InputFolder(const InputFile& input) : input_(input) {}

    std::optional<FileIdentity> EarlierFile(const std::string& path) override { return Examined(path).Identity(); }

    bool IsTheInput(const std::string& path) override
    {
        const std::optional<FileIdentity>& atPath = Examined(path).Identity();
        return atPath && atPath == input_.Identity();
    }

    std::unique_ptr<OutputSink> Create(const std::string& path) override
    {
        return std::make_unique<OutputFile>(input_.ParentFolder(), path, Examined(path));
    }

private:
    const EarlierOutput& Examined(const std::string& path)
    {
        std::unique_ptr<EarlierOutput>& earlier = examined_[path];
        if (!earlier)
            earlier = std::make_unique<EarlierOutput>(input_.ParentFolder(), path);
        return *earlier;
    }

    const InputFile& input_;
    std::map<std::string, std::unique_ptr<EarlierOutput>> examined_;  // held as long as the outputs made over them
};

}  // namespace

RunFiles OpenRunFiles(const std::string& path)
{
    auto input = std::make_unique<InputFile>(path);
    auto outputs = std::make_unique<InputFolder>(*input);
    return {std::move(input), std::move(outputs)};
}

}  // namespace tavolin
