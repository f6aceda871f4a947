// A file written whole or not at all: the bytes go to a temporary file beside the
// target, which replaces the target only once complete and on disk. A target that
// exists and is not a regular file (a device, a FIFO, a socket, a folder), or a link
// to one, is refused: nothing is written there and it is left as it was.
#pragma once

#include <QByteArray>
#include <QString>

class OutputFile
{
public:
    explicit OutputFile(const QString &path);
    // A write never committed takes its temporary file with it; the target stays whole.
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    bool open();
    bool write(const QByteArray &bytes);
    // Syncs the bytes, puts them in place of the target and syncs its folder.
    bool commit();
    // What went wrong, in words: the system's own for a failed call (its errno text).
    QString errorString() const { return m_error; }

    // True when `path` may be written: nothing there yet, a regular file, or a link
    // that ends at one. Else false and `why` ("a FIFO, not a regular file").
    // `resolved` (optional) receives the file to replace: a link's final target.
    static bool checkTarget(const QString &path, QString *why, QString *resolved = nullptr);

private:
    bool failed(const QString &why);
    void discard();

    QString m_path;
    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    QString m_error;
};
