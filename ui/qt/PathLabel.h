#pragma once
// Label1: holds the chosen input's path as the exact bytes the system gave and
// shows a readable form of them, elided at its start when the label is too narrow.
#include "platform/CodePage.h"

#include <QLabel>

#include <string>

class QFontMetrics;

namespace tavolin::ui {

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
