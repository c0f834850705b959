#include "ui/qt/Unit1.h"

#include "conversion/ConvertFile.h"
#include "conversion/Product.h"
#include "ui/DropRule.h"
#include "ui/RunHandler.h"
#include "ui/qt/FormIcon.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/PathLabel.h"
#include "ui/qt/RadioGroup.h"
#include "ui/qt/UriList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kClientWidth = 389;
constexpr int kClientHeight = 96;
// The one filter entry, shown as written; Qt reads the pattern from the parentheses.
const char* const kWmaFilter = "wma(*.wma)";

// The shared wrapper, with Qt's error report box. The report is in the code page paths
// are in, decoded as Label1 decodes them.
template <typename Body>
void RunHandler(tavolin::CodePage codePage, Body&& body)
{
    tavolin::ui::RunHandler(
        body,
        [codePage](const std::string& report) {
            tavolin::ui::ShowErrorReport(tavolin::ui::ReadablePath(report, codePage));
        },
        codePage);
}

bool CarriesLocalFile(const QMimeData* data)
{
    return !tavolin::ui::LocalFilePaths(*data).empty();
}

QLabel* MakeLabel(QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);  // a codec name holding "<" is still a name
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* text, const QRect& geometry)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(geometry);
    button->setAutoDefault(true);  // Enter presses the focused button, as Space does
    return button;
}

}  // namespace

TForm1::TForm1(tavolin::CodePage codePage, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      codePage_(codePage)
{
    setWindowTitle(QString::fromUtf8(tavolin::kVersionCaption));
    setWindowIcon(tavolin::ui::FormIcon());
    QFont font;
    font.setFamilies({QString::fromUtf8("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(kClientWidth, kClientHeight);

    Label1 = new tavolin::ui::TPathLabel(codePage, this);
    Label1->setGeometry(20, 16, 269, 12);
    QPalette highlight = Label1->palette();
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Light));
    Label1->setPalette(highlight);
    Label1->setAutoFillBackground(true);

    Button1 = MakeButton(this, "参照", QRect(296, 8, 65, 25));
    Button2 = MakeButton(this, "実行", QRect(296, 40, 65, 25));

    // Memo1 and RadioGroup1 lie below the client area and stay hidden; runs still read and write them.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(32, 120, 113, 41);
    Memo1->setVisible(false);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // Extensions match whatever their case, as the drop check does.
    OpenDialog1->setFilter(OpenDialog1->filter() & ~QDir::CaseSensitive);

    RadioGroup1 = new TRadioGroup(QStringLiteral("Version"), {QStringLiteral("7(8)"), QStringLiteral("9")}, 2, this);
    RadioGroup1->setGeometry(200, 120, 105, 41);
    RadioGroup1->SetItemIndex(1);
    RadioGroup1->setVisible(false);

    Label2 = MakeLabel(this, QRect(240, 72, 124, 12));
    Label2->setText(QString::fromUtf8("WMA → WAV (0x0161)"));
    Label2->adjustSize();

    Label3 = MakeLabel(this, QRect(24, 48, 4, 12));

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Memo1);
    setTabOrder(Memo1, RadioGroup1);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

void TForm1::FormCreate()
{
    RunHandler(codePage_, [&] { setAcceptDrops(true); });
}

void TForm1::Button1Click()
{
    RunHandler(codePage_, [&] {
        OpenDialog1->setNameFilter(QString::fromUtf8(kWmaFilter));
        if (OpenDialog1->exec() != QDialog::Accepted)
            return;
        const QStringList chosen = OpenDialog1->selectedFiles();
        if (!chosen.isEmpty())
            Label1->SetPath(QFile::encodeName(chosen.first()).toStdString());
    });
}

void TForm1::Button2Click()
{
    // Nothing is checked first: an empty or stale path fails in the run as an error report.
    RunHandler(codePage_, [&] { tavolin::ConvertFile(Label1->Path(), *this, codePage_); });
}

void TForm1::WMDropFiles(const std::vector<std::string>& paths)
{
    RunHandler(codePage_, [&] {
        if (paths.empty())
            return;
        Label1->SetPath(paths.front());
        if (!tavolin::ui::IsWmaPath(Label1->Path(), codePage_)) {
            tavolin::ui::ShowNotice(QString::fromUtf8(tavolin::NoticeText(tavolin::Notice::NotWma)));
            Label1->SetPath({});
        }
    });
}

void TForm1::TakeCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return;
    // Queued, so that a refusal's notice comes once the window is there to be seen.
    QMetaObject::invokeMethod(
        this, [this, arguments] { WMDropFiles(arguments); }, Qt::QueuedConnection);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (CarriesLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (CarriesLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    if (!CarriesLocalFile(event->mimeData()))
        return;
    event->acceptProposedAction();
    // Handled once the drop is over, so that a notice never holds up the program the files came from.
    QMetaObject::invokeMethod(
        this, [this, paths = tavolin::ui::LocalFilePaths(*event->mimeData())] { WMDropFiles(paths); },
        Qt::QueuedConnection);
}

void TForm1::ShowCodecName(const std::string& name)
{
    Label3->setText(tavolin::ui::ReadablePath(name, codePage_));
    Label3->adjustSize();
}

void TForm1::SetVersionIndex(int index)
{
    RadioGroup1->SetItemIndex(index);
}

int TForm1::VersionIndex() const
{
    return RadioGroup1->ItemIndex();
}

void TForm1::ClearLog()
{
    Memo1->clear();
}

void TForm1::AppendLog(const std::string& line)
{
    Memo1->appendPlainText(tavolin::ui::ReadablePath(line, codePage_));
}

void TForm1::ShowNotice(tavolin::Notice notice)
{
    tavolin::ui::ShowNotice(QString::fromUtf8(tavolin::NoticeText(notice)));
}
