/*
 * Qt side of the main window. The constructor builds every widget, then names, places and
 * tab-orders them from the kComponents table. User events go to the FormModel, which calls back
 * through the FormView methods here. Button2 starts a run on run_, a second thread. FormView calls
 * made from that thread go through OnWindowThread, which blocks the run until the window's thread
 * has done them. A close during a run sets closing_, so ShowProgress answers false, and the window
 * then closes from EndRun once the run has returned.
 */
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
#include <QThread>

#include <type_traits>

namespace {

using tavolin::ui::Component;
using tavolin::ui::ComponentRow;
using tavolin::ui::RowOf;

// False when the uri-list names only non-local addresses, so such a drag is refused.
bool CarriesLocalFile(const QMimeData* data)
{
    return !tavolin::ui::LocalFilePaths(*data).empty();
}

QString CaptionOf(Component component)
{
    // Table captions are UTF-8 text, unlike paths, which keep their code page.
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

// model_ receives *this before any widget exists. FormCreate, the model's first step, is called
// last, once every widget is in place.
TForm1::TForm1(tavolin::CodePage codePage, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      codePage_(codePage),
      model_(*this, codePage)
{
    setWindowTitle(QString::fromUtf8(tavolin::kVersionCaption));
    setWindowIcon(tavolin::ui::FormIcon());
    QFont font;
    // Qt uses the first family it finds, falling back to the second.
    font.setFamilies({QString::fromUtf8("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    setFont(font);
    QPalette palette = this->palette();
    // The window takes the button colour as its background.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    // The window is fixed at the table's client size and cannot be resized.
    setFixedSize(tavolin::ui::kClientWidth, tavolin::ui::kClientHeight);

    Label1 = new tavolin::ui::TPathLabel(codePage, this);
    QPalette highlight = Label1->palette();
    // Label1 is filled with the palette's Light colour so the path area stands out from the
    // window.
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
    // This order must match Component's enumerators, because ComponentOf indexes this array by the
    // enum's value.
    components_ = {Label1, Button1, Button2, Memo1, RadioGroup1, Label2, Label3};

    QWidget* previousStop = nullptr;
    // The tab chain follows the table's row order. Rows marked kNoTabStop are left out, and each
    // remaining widget is chained after the previous stop.
    for (const ComponentRow& row : tavolin::ui::kComponents) {
        QWidget* component = ComponentOf(row.component);
        component->setObjectName(QString::fromUtf8(row.name));
        component->setGeometry(row.at.left, row.at.top, row.at.width, row.at.height);
        if (!row.visible)
            component->setVisible(false);  // the others show with the form
        // A row with an empty caption keeps the table's geometry instead of being resized to its
        // text.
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
        // Outside a run, the session's end is left to Qt's usual handling.
        if (run_.joinable())
            close();
    });

    // Centres the window on its screen's available area.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TForm1::~TForm1()
{
    // Reached during a run only when the application ends without closing the window:
    // the run is cancelled, and its calls answered until it has stopped.
    closing_ = true;
    // EndRun, queued by the run's thread, runs inside this loop. It joins run_, which ends the
    // loop. Blocking calls from the run are served here too, so the run cannot stall waiting on
    // the window.
    while (run_.joinable())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QWidget* TForm1::ComponentOf(Component component) const
{
    // components_ was filled in Component order, so the enum's value is the index.
    return components_[static_cast<std::size_t>(component)];
}

void TForm1::FormCreate() { model_.FormCreate(); }

void TForm1::Button1Click() { model_.Button1Click(); }

// The run goes on its own thread; until it ends the window takes no input but a close.
void TForm1::Button2Click()
{
    // A second click during a run is ignored.
    if (run_.joinable())
        return;
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The title shows the start of the run's progress before the thread begins.
    ShowProgress(0);
    run_ = std::thread([this] {
        model_.Button2Click();
        // EndRun is queued to the window's thread, so the join there happens only after the
        // model's Button2Click has returned.
        QMetaObject::invokeMethod(this, &TForm1::EndRun, Qt::QueuedConnection);
    });
}

void TForm1::EndRun()
{
    // After this join run_ is no longer joinable, which reopens drops and plain closing.
    run_.join();
    QApplication::restoreOverrideCursor();
    setWindowTitle(QString::fromUtf8(tavolin::kVersionCaption));
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    // A close asked for during the run is carried out now that the run is over.
    if (closing_)
        close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Without a run the window closes at once. During a run the close is only remembered and done
    // later by EndRun.
    if (!run_.joinable())
        return event->accept();
    closing_ = true;
    event->ignore();
}

template <typename Body>
auto TForm1::OnWindowThread(Body&& body)
{
    // On the window's own thread the body runs directly. A BlockingQueuedConnection to the
    // caller's own thread would deadlock.
    if (QThread::currentThread() == thread())
        return body();
    if constexpr (std::is_void_v<decltype(body())>) {
        QMetaObject::invokeMethod(this, body, Qt::BlockingQueuedConnection);
    } else {
        // The result type must be default-constructible. Capturing by reference is sound because
        // the call blocks until the body has run.
        decltype(body()) result{};
        QMetaObject::invokeMethod(this, [&] { result = body(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

void TForm1::WMDropFiles(const std::vector<std::string>& paths) { model_.WMDropFiles(paths); }

void TForm1::TakeCommandLine(const std::vector<std::string>& arguments)
{
    // No arguments means nothing to take.
    if (arguments.empty())
        return;
    // Queued, so that a refusal's notice comes once the window is there to be seen.
    QMetaObject::invokeMethod(
        this, [this, arguments] { WMDropFiles(arguments); }, Qt::QueuedConnection);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!run_.joinable() && CarriesLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (!run_.joinable() && CarriesLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    if (run_.joinable() || !CarriesLocalFile(event->mimeData()))
        return;
    // The paths are copied into the queued call, since the drop's MIME data belongs to the drag
    // and may not outlive this event.
    event->acceptProposedAction();
    // Handled once the drop is over, so that a notice never holds up the program the files came from.
    QMetaObject::invokeMethod(
        this, [this, paths = tavolin::ui::LocalFilePaths(*event->mimeData())] { WMDropFiles(paths); },
        Qt::QueuedConnection);
}

void TForm1::AcceptDrops() { setAcceptDrops(true); }

std::string TForm1::PathCaption() const
{
    // const_cast is needed because OnWindowThread is not const; the body only reads the path.
    return const_cast<TForm1*>(this)->OnWindowThread([this] { return Label1->Path(); });
}

void TForm1::SetPathCaption(const std::string& path) { Label1->SetPath(path); }

void TForm1::SetCodecCaption(const std::string& name)
{
    OnWindowThread([&] {
        Label3->setText(tavolin::ui::FromCodePage(name, codePage_));
        // Resizes the label to fit the new name.
        Label3->adjustSize();
    });
}

int TForm1::VersionItem() const
{
    return const_cast<TForm1*>(this)->OnWindowThread([this] { return RadioGroup1->ItemIndex(); });
}

void TForm1::SetVersionItem(int index)
{
    OnWindowThread([&] { RadioGroup1->SetItemIndex(index); });
}

void TForm1::ClearLog()
{
    OnWindowThread([&] { Memo1->clear(); });
}

void TForm1::AppendLog(const std::string& line)
{
    OnWindowThread([&] { Memo1->appendPlainText(tavolin::ui::FromCodePage(line, codePage_)); });
}

// A run's notice comes with the caption back as it was; a window that is closing shows none.
void TForm1::ShowNotice(const std::string& text)
{
    OnWindowThread([&] {
        // A closing window skips the notice, so no box holds up the shutdown.
        if (closing_)
            return;
        setWindowTitle(QString::fromUtf8(tavolin::kVersionCaption));
        tavolin::ui::ShowNotice(QString::fromUtf8(text));
    });
}

// The report is in the code page paths are in, decoded as Label1 decodes them.
void TForm1::ShowErrorReport(const std::string& report)
{
    OnWindowThread([&] {
        if (closing_)
            return;
        setWindowTitle(QString::fromUtf8(tavolin::kVersionCaption));
        tavolin::ui::ShowErrorReport(tavolin::ui::FromCodePage(report, codePage_));
    });
}

bool TForm1::ShowProgress(int percent)
{
    return OnWindowThread([&] {
        // Once a close is pending the title stays as it is, and false is returned to the run.
        if (!closing_)
            setWindowTitle(QString::fromStdString(tavolin::ProgressCaption(percent)));
        return !closing_;
    });
}

std::optional<std::string> TForm1::ExecuteOpenDialog(const tavolin::ui::DialogFilter& filter)
{
    // The one entry, shown as written; Qt reads the pattern from its parentheses.
    OpenDialog1->setNameFilter(QString::fromUtf8(filter.shown));
    // exec shows the dialog modally and returns when it is dismissed.
    if (OpenDialog1->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    // encodeName turns the chosen name back into the bytes used for file names, so the path is
    // kept as bytes like a dropped one.
    return QFile::encodeName(chosen.first()).toStdString();
}
