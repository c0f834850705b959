/*
 * Turns path bytes into text. Cp932 bytes go through Qt's decoder of that name, and everything
 * else, including Cp932 when Qt lacks that decoder, is read as UTF-8.
 */
#include "ui/qt/FromCodePage.h"

#include <QStringDecoder>

namespace tavolin::ui {

QString FromCodePage(const std::string& bytes, CodePage codePage)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (codePage == CodePage::Cp932) {
        QStringDecoder shiftJis(kCp932Name);
        if (shiftJis.isValid())
            return shiftJis(view);
    }
    return QString::fromUtf8(view);
}

}  // namespace tavolin::ui
