#pragma once
// Label1: holds the chosen input's path as the exact bytes the system gave and
// shows a readable form of them, elided at its start when the label is too narrow.
#include "platform/PathText.h"

#include <QLabel>

#include <string>

class QFontMetrics;

namespace tavolin::ui {

// A path, or any text holding path or codec bytes, as text: the code page's characters,
// each byte that forms none as U+FFFD.
QString ReadablePath(const std::string& path, CodePage codePage);

// path as it fits in width: whole when it does, else its end after "…", cut at a "/"
// where that leaves the file name whole.
QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

class TPathLabel : public QLabel {
    Q_OBJECT

public:
    TPathLabel(CodePage codePage, QWidget* parent);

    // The bytes are the label's caption; what it shows and its tooltip follow from them.
    void SetPath(std::string path);
    const std::string& Path() const { return path_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPath();

    CodePage codePage_;
    std::string path_;
};

}  // namespace tavolin::ui
