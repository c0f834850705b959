#include "ui/qt/Unit1.h"

#include "texts/Product.h"
#include "ui/qt/FormIcon.h"
#include "ui/qt/FromCodePage.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/PathLabel.h"
#include "ui/qt/RadioGroup.h"
#include "ui/qt/UriList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>

namespace {

using tavolin::ui::Component;
using tavolin::ui::ComponentRow;
using tavolin::ui::RowOf;

bool CarriesLocalFile(const QMimeData* data)
{
    return !tavolin::ui::LocalFilePaths(*data).empty();
}

QString CaptionOf(Component component)
{
    return QString::fromUtf8(RowOf(component).caption);
}

QLabel* MakeLabel(QWidget* parent, Component component)
{
    auto* label = new QLabel(CaptionOf(component), parent);
    label->setTextFormat(Qt::PlainText);  // a codec name holding "<" is still a name
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* MakeButton(QWidget* parent, Component component)
{
    auto* button = new QPushButton(CaptionOf(component), parent);
    button->setAutoDefault(true);  // Enter presses the focused button, as Space does
    return button;
}

QStringList VersionItems()
{
    QStringList items;
    for (const char* item : tavolin::ui::kVersionItems)
        items << QString::fromUtf8(item);
    return items;
}

}  // namespace

TForm1::TForm1(tavolin::CodePage codePage, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      codePage_(codePage),
      model_(*this, codePage)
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
    setFixedSize(tavolin::ui::kClientWidth, tavolin::ui::kClientHeight);

    Label1 = new tavolin::ui::TPathLabel(codePage, this);
    QPalette highlight = Label1->palette();
    highlight.setColor(QPalette::Window, highlight.color(QPalette::Light));
    Label1->setPalette(highlight);
    Label1->setAutoFillBackground(true);

    Button1 = MakeButton(this, Component::Button1);
    Button2 = MakeButton(this, Component::Button2);
    Memo1 = new QPlainTextEdit(this);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // Extensions match whatever their case, as the drop check does.
    OpenDialog1->setFilter(OpenDialog1->filter() & ~QDir::CaseSensitive);

    RadioGroup1 = new TRadioGroup(CaptionOf(Component::RadioGroup1), VersionItems(), tavolin::ui::kVersionColumns, this);
    RadioGroup1->SetItemIndex(tavolin::ui::VersionItemOf(tavolin::kInitialVersion));
    Label2 = MakeLabel(this, Component::Label2);
    Label3 = MakeLabel(this, Component::Label3);
    components_ = {Label1, Button1, Button2, Memo1, RadioGroup1, Label2, Label3};

    QWidget* previousStop = nullptr;
    for (const ComponentRow& row : tavolin::ui::kComponents) {
        QWidget* component = ComponentOf(row.component);
        component->setObjectName(QString::fromUtf8(row.name));
        component->setGeometry(row.at.left, row.at.top, row.at.width, row.at.height);
        if (!row.visible)
            component->setVisible(false);  // the others show with the form
        if (row.autoSize && *row.caption != '\0')
            component->adjustSize();
        if (row.tabOrder == tavolin::ui::kNoTabStop)
            continue;
        if (previousStop != nullptr)
            setTabOrder(previousStop, component);
        previousStop = component;
    }

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    // The session ending during a run closes the window as its close button does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        if (model_.Running())
            close();
    });

    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

// Reached during a run only when the application ends without closing the window.
TForm1::~TForm1() { model_.StopRun(); }

QWidget* TForm1::ComponentOf(Component component) const
{
    return components_[static_cast<std::size_t>(component)];
}

void TForm1::FormCreate() { model_.FormCreate(); }

void TForm1::Button1Click() { model_.Button1Click(); }

void TForm1::Button2Click() { model_.Button2Click(); }

void TForm1::closeEvent(QCloseEvent* event)
{
    event->setAccepted(model_.CloseQuery());
}

void TForm1::RunOnThread(std::function<void()> body, std::function<void()> ended)
{
    run_ = std::thread([this, body = std::move(body), ended = std::move(ended)] {
        body();
        Post([this, ended] {
            run_.join();
            ended();
        });
    });
}

// Queued: the calls keep the order they were made in, whatever thread makes them.
void TForm1::Post(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void TForm1::AwaitThread()
{
    while (run_.joinable())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TForm1::WMDropFiles(const std::vector<std::string>& paths) { model_.WMDropFiles(paths); }

void TForm1::TakeCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return;
    // Queued, so that a refusal's notice comes once the window is there to be seen.
    QMetaObject::invokeMethod(
        this, [this, arguments] { WMDropFiles(arguments); }, Qt::QueuedConnection);
}

// Each drag event is asked again whether drops are taken: a run refuses them.
void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && CarriesLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptDrops() && CarriesLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    if (!acceptDrops() || !CarriesLocalFile(event->mimeData()))
        return;
    event->acceptProposedAction();
    // Handled once the drop is over, so that a notice never holds up the program the files came from.
    QMetaObject::invokeMethod(
        this, [this, paths = tavolin::ui::LocalFilePaths(*event->mimeData())] { WMDropFiles(paths); },
        Qt::QueuedConnection);
}

void TForm1::AcceptDrops(bool accept) { setAcceptDrops(accept); }

void TForm1::EnableButtons(bool enabled)
{
    Button1->setEnabled(enabled);
    Button2->setEnabled(enabled);
}

void TForm1::ShowBusyCursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TForm1::SetFormCaption(const std::string& caption) { setWindowTitle(QString::fromUtf8(caption)); }

// Qt offers no taskbar progress on Linux's desktops: the caption alone shows it.
void TForm1::ShowTaskProgress(std::optional<int>) {}

void TForm1::Close() { close(); }

std::string TForm1::PathCaption() const { return Label1->Path(); }

void TForm1::SetPathCaption(const std::string& path) { Label1->SetPath(path); }

void TForm1::SetCodecCaption(const std::string& name)
{
    Label3->setText(tavolin::ui::FromCodePage(name, codePage_));
    Label3->adjustSize();
}

int TForm1::VersionItem() const { return RadioGroup1->ItemIndex(); }

void TForm1::SetVersionItem(int index) { RadioGroup1->SetItemIndex(index); }

void TForm1::ClearLog() { Memo1->clear(); }

void TForm1::AppendLog(const std::string& line)
{
    Memo1->appendPlainText(tavolin::ui::FromCodePage(line, codePage_));
}

void TForm1::ShowNotice(const std::string& text) { tavolin::ui::ShowNotice(QString::fromUtf8(text)); }

// The report is in the code page paths are in, decoded as Label1 decodes them.
void TForm1::ShowErrorReport(const std::string& report)
{
    tavolin::ui::ShowErrorReport(tavolin::ui::FromCodePage(report, codePage_));
}

std::optional<std::string> TForm1::ExecuteOpenDialog(const tavolin::ui::DialogFilter& filter)
{
    // The one entry, shown as written; Qt reads the pattern from its parentheses.
    OpenDialog1->setNameFilter(QString::fromUtf8(filter.shown));
    if (OpenDialog1->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return QFile::encodeName(chosen.first()).toStdString();
}
