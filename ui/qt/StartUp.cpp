#include "ui/qt/StartUp.h"

#include "texts/Messages.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tavolin::ui {
namespace {

// While the display opens, Qt's messages wait here: a failure to open it is
// fatal to Qt, and then only the short message is shown.
QStringList heldMessages;

void HoldOrEndForNoDisplay(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages << message;
        return;
    }
    std::fputs(kNoDisplay, stderr);
    std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrEndForNoDisplay);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : std::exchange(heldMessages, {}))
        qWarning().noquote() << message;
    return application;
}

void LoadQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace tavolin::ui
