#include "ui/FormModel.h"

#include "conversion/ConvertFile.h"
#include "conversion/Progress.h"
#include "texts/Messages.h"
#include "ui/DropRule.h"
#include "ui/RunHandler.h"

namespace tavolin::ui {

FormModel::FormModel(FormView& view, CodePage codePage) : view_(view), codePage_(codePage) {}

template <typename Body>
void FormModel::Handle(Body&& body)
{
    RunHandler(body, [this](const std::string& report) { view_.ShowErrorReport(report); }, codePage_);
}

void FormModel::FormCreate()
{
    Handle([&] { view_.AcceptDrops(); });
}

void FormModel::Button1Click()
{
    Handle([&] {
        if (const std::optional<std::string> chosen = view_.ExecuteOpenDialog(kWmaFilter))
            view_.SetPathCaption(*chosen);
    });
}

void FormModel::Button2Click()
{
    Handle([&] {
        try {
            ConvertFile(OpenRunFiles(view_.PathCaption()), *this, codePage_);
        } catch (const RunCancelled&) {
            // the window is closing: nothing to show
        }
    });
}

void FormModel::WMDropFiles(const std::vector<std::string>& paths)
{
    Handle([&] {
        if (paths.empty())
            return;
        view_.SetPathCaption(paths.front());
        if (!IsWmaPath(view_.PathCaption(), codePage_)) {
            view_.ShowNotice(kNotWmaNotice);
            view_.SetPathCaption({});
        }
    });
}

void FormModel::ShowCodecName(const std::string& name) { view_.SetCodecCaption(name); }

void FormModel::SetCodecVersion(CodecVersion version) { view_.SetVersionItem(VersionItemOf(version)); }

// Any item but "7(8)" is version 9, even none checked (-1).
CodecVersion FormModel::SelectedCodecVersion() const
{
    return view_.VersionItem() == VersionItemOf(CodecVersion::Version8) ? CodecVersion::Version8
                                                                          : CodecVersion::Version9;
}

void FormModel::ClearLog() { view_.ClearLog(); }

void FormModel::AppendLog(const std::string& line) { view_.AppendLog(line); }

void FormModel::ShowNotice(Notice notice) { view_.ShowNotice(NoticeText(notice)); }

bool FormModel::ShowProgress(std::uint64_t done, std::uint64_t total)
{
    return view_.ShowProgress(total > 0 ? static_cast<int>(done * 100 / total) : 100);
}

}  // namespace tavolin::ui
