// Wire form of a print job handed to the simulated printer.
#include "printjob.h"

#include <QList>
#include <QUrl>

namespace {
// The largest copy count parse accepts.
constexpr int maxCopies = 9999;
}

// Splitting on ',' is reliable because encode percent-encodes every text field; *job is written
// only after every check passes, so on false it is left unchanged. An empty printer or title is
// accepted; only the file must be non-empty.
bool PrintJob::parse(const QByteArray &fields, PrintJob *job, QString *problem)
{
    const QList<QByteArray> parts = fields.split(',');
    if (parts.size() != 4) {
        *problem = QStringLiteral("a print job needs COPIES,PRINTER,TITLE,FILE");
        return false;
    }
    bool ok = false;
    const int copies = parts.at(0).toInt(&ok);
    if (!ok || copies < 1 || copies > maxCopies) {
        *problem = QStringLiteral("copies must be 1 to %1").arg(maxCopies);
        return false;
    }
    const QString file = QUrl::fromPercentEncoding(parts.at(3));
    if (file.isEmpty()) {
        *problem = QStringLiteral("a print job needs a file");
        return false;
    }
    job->copies = copies;
    job->printer = QUrl::fromPercentEncoding(parts.at(1));
    job->title = QUrl::fromPercentEncoding(parts.at(2));
    job->file = file;
    return true;
}

QByteArray PrintJob::encode() const
{
    // '/' stays unescaped in the file path; e.g. copies 2 and title "a,b" give "2,…,a%2Cb,…",
    // whose comma parse cannot mistake for a field separator.
    return QByteArray::number(copies) + ',' + QUrl::toPercentEncoding(printer) + ','
        + QUrl::toPercentEncoding(title) + ',' + QUrl::toPercentEncoding(file, "/");
}
