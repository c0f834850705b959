#pragma once
// The files a drag carries, read from its text/uri-list as bytes, so that a
// name that is no valid text in any encoding still reaches the run unchanged.
#include <QByteArray>

#include <string>
#include <vector>

class QMimeData;

namespace tavolin::ui {

// The local files' paths in the list's order, percent-decoded; other addresses are skipped.
std::vector<std::string> LocalFilePaths(const QByteArray& uriList);
std::vector<std::string> LocalFilePaths(const QMimeData& data);

}  // namespace tavolin::ui
