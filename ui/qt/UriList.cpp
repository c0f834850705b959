/*
 * Turns text/uri-list bytes into local paths. Each line that is not blank and not a comment is
 * checked for a file: scheme with an empty or localhost host. It is then cut to its path part and
 * percent-decoded, all on QByteArray, so no text decoding happens.
 */
#include "ui/qt/UriList.h"

#include <QMimeData>

#include <optional>

namespace tavolin::ui {
namespace {

// The path part of a file: address on this machine (no host, or localhost).
std::optional<QByteArray> LocalPathPart(QByteArray uri)
{
    if (!uri.toLower().startsWith("file:"))
        return std::nullopt;
    // Removes the five characters of "file:"; the scheme test above ignores case.
    uri.remove(0, 5);
    if (uri.startsWith("//")) {
        // Example: "//localhost/tmp/a.wma" has its slash at 11 and host "localhost", leaving
        // "/tmp/a.wma". For "///x" the slash is at 2, so the host is empty.
        const qsizetype slash = uri.indexOf('/', 2);
        if (slash == -1)
            return std::nullopt;
        const QByteArray host = uri.mid(2, slash - 2).toLower();
        if (!host.isEmpty() && host != "localhost")
            return std::nullopt;
        uri.remove(0, slash);
    }
    // A relative form such as "file:a.wma" is rejected.
    return uri.startsWith('/') ? std::optional(uri) : std::nullopt;
}

}  // namespace

std::vector<std::string> LocalFilePaths(const QByteArray& uriList)
{
    std::vector<std::string> paths;
    for (const QByteArray& line : uriList.split('\n')) {
        // trimmed also drops the carriage return of CRLF line endings.
        const QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.startsWith('#'))
            continue;
        if (const std::optional<QByteArray> path = LocalPathPart(uri))
            paths.push_back(QByteArray::fromPercentEncoding(*path).toStdString());
    }
    return paths;
}

std::vector<std::string> LocalFilePaths(const QMimeData& data)
{
    return LocalFilePaths(data.data(QStringLiteral("text/uri-list")));
}

}  // namespace tavolin::ui
