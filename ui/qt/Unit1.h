#pragma once
// The program's one window: a .wma file is chosen by dropping it on the window
// or browsing for it, and the run button turns it into a WAVE file beside it. Its
// components are its children, each named as the form table names it.
#include "platform/PathText.h"
#include "ui/FormModel.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TRadioGroup;

namespace tavolin::ui {
class TPathLabel;
}

class TForm1 : public QWidget, private tavolin::ui::FormView {
    Q_OBJECT

public:
    // codePage is the one paths are in, decided once at start-up.
    explicit TForm1(tavolin::CodePage codePage, QWidget* parent = nullptr);
    ~TForm1() override;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    // Takes the first of the dropped files' paths, as the system gave their bytes.
    void WMDropFiles(const std::vector<std::string>& paths);
    // The files named on the command line, taken as a drop once the window is up.
    void TakeCommandLine(const std::vector<std::string>& arguments);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The widget of the table's row.
    QWidget* ComponentOf(tavolin::ui::Component component) const;

    void AcceptDrops(bool accept) override;
    void EnableButtons(bool enabled) override;
    void ShowBusyCursor(bool busy) override;
    void SetFormCaption(const std::string& caption) override;
    void ShowTaskProgress(std::optional<int> percent) override;
    void Close() override;
    std::string PathCaption() const override;
    void SetPathCaption(const std::string& path) override;
    void SetCodecCaption(const std::string& name) override;
    int VersionItem() const override;
    void SetVersionItem(int index) override;
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    void ShowNotice(const std::string& text) override;
    void ShowErrorReport(const std::string& report) override;
    std::optional<std::string> ExecuteOpenDialog(const tavolin::ui::DialogFilter& filter) override;
    void RunOnThread(std::function<void()> body, std::function<void()> ended) override;
    void Post(std::function<void()> call) override;
    void AwaitThread() override;

    tavolin::ui::TPathLabel* Label1;  // the chosen input's path, as bytes: the one place it is kept
    QPushButton* Button1;
    QPushButton* Button2;
    QPlainTextEdit* Memo1;  // the last run's diagnostic log, never shown
    QFileDialog* OpenDialog1;
    TRadioGroup* RadioGroup1;  // the codec version of the last run, never shown
    QLabel* Label2;
    QLabel* Label3;  // the codec name of the last run

    tavolin::CodePage codePage_;
    tavolin::ui::FormModel model_;
    std::array<QWidget*, tavolin::ui::kComponents.size()> components_{};  // in the order of Component
    std::thread run_;  // joinable until the run's end has been handled
};
