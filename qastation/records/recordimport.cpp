/*
 * Reads records from a path and writes them into a RecordStore in batches. importPath looks at the
 * path with stat: a folder goes to importFolder, which takes each regular "*.json" file as one
 * record, and a file, pipe, socket or standard input goes to importStream. importStream takes each
 * nonblank line as one record, unless the first nonblank line is a lone "{", when the whole stream
 * is one record. Every record passes through importOne, which tries QuickRecord::read, falls back
 * to parse and check, and queues the row; flush writes the queue at batchSize rows or batchBytes,
 * opening the store's write connection on its first batch. After the last importPath, finish
 * writes what is left, syncs a Local target and ends the writes, and the destructor ends them if
 * finish did not; refusals are counted and handed with their place to the handler and do not stop
 * the import, while a store failure does.
 */
#include "recordimport.h"

#include <cmath>

#include "quickrecord.h"
#include "recordfields.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonArray>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What QJsonDocument lets through although JSON does not: a raw control
// character inside a string (a NUL among them) and a lone UTF-16 surrogate in an
// escape. Empty when the text has neither.
QString strictJsonFault(const QByteArray &json)
{
    // Four hex digits from byte `at` as a number, or -1 when fewer than four bytes are left or
    // they are not hex.
    auto hex = [&](int at) {
        bool ok = false;
        const uint code = at + 4 <= json.size() ? json.mid(at, 4).toUInt(&ok, 16) : 0;
        return ok ? int(code) : -1;
    };
    // Outside strings only a NUL is looked for: a line feed or a tab is allowed between tokens,
    // and parse() has already run QJsonDocument::fromJson on the text before this scan.
    bool inString = false;
    const int n = json.size();
    for (int i = 0; i < n; ++i) {
        const uchar c = uchar(json[i]);
        // A NUL is refused anywhere, in a string or between tokens; the byte is counted from 1.
        if (c == 0)
            return QStringLiteral("a NUL byte at byte %1").arg(i + 1);
        if (!inString) {
            inString = c == '"';
            continue;
        }
        // An unescaped quote ends the string; an escaped one is stepped over below, so \" never
        // ends it.
        if (c == '"') {
            inString = false;
        } else if (c < 0x20) {
            return QStringLiteral("a raw control character in a string at byte %1").arg(i + 1);
        } else if (c == '\\' && i + 1 < n) {
            ++i;
            if (json[i] != 'u')
                continue;
            const int code = hex(i + 1);
            if (code >= 0xd800 && code <= 0xdbff) {
                const int low = i + 6 < n && json[i + 5] == '\\' && json[i + 6] == 'u' ? hex(i + 7) : -1;
                // A missing or out-of-range low half refuses the text; the position reported, i
                // counted from 0, is the backslash's place counted from 1.
                if (low < 0xdc00 || low > 0xdfff)
                    return QStringLiteral("a lone surrogate \\u%1 at byte %2").arg(code, 4, 16, QLatin1Char('0')).arg(i);
                i += 10;
            } else if (code >= 0xdc00 && code <= 0xdfff) {
                // A low surrogate with no high one before it.
                return QStringLiteral("a lone surrogate \\u%1 at byte %2").arg(code, 4, 16, QLatin1Char('0')).arg(i);
            } else {
                i += 4;
            }
        }
    }
    return QString();
}

// One JSON value as compact JSON text: QJsonDocument writes only arrays and objects, so the value
// is wrapped in a one-element array and the brackets are cut off. A string comes out with its
// quotes, a null as null.
QString jsonText(const QJsonValue &value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// A UTC time as ISO 8601 with "Z" or "+00:00"; null when it is anything else.
QDateTime utcTime(const QString &text)
{
    // Compiled once. The seconds may carry one to nine fraction digits; the zone must be Z, +00:00
    // or +0000, so a local time or any other offset does not match.
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2})(?:\\.(\\d{1,9}))?(?:Z|\\+00:?00)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return QDateTime();
    // The calendar is checked here: a day that does not exist, or hour 24, makes the time invalid
    // although the pattern matched.
    QDateTime time = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!time.isValid())
        return QDateTime();
    // The text was UTC, so the parsed fields are taken as UTC, not as local time.
    time.setTimeSpec(Qt::UTC);
    // The fraction becomes milliseconds by padding to three digits and cutting after three: "5"
    // gives 500, "123456" gives 123 (cut, not rounded), and no fraction gives 0.
    return time.addMSecs(match.captured(2).leftJustified(3, QLatin1Char('0')).left(3).toInt());
}

} // namespace

// Keeps a reference to the store, which must outlive this import.
RecordImport::RecordImport(const RecordStore &store, RecordStore::Source target, RefusalHandler refused)
    : m_store(store)
    , m_target(target)
    , m_refusal(std::move(refused))
{
}

// The order is Qt's parser, then the strict scan for what that parser lets through, then a check
// that the top level is an object, then check(). Byte positions in the texts are counted from 1.
QString RecordImport::parse(const QByteArray &json, QJsonObject *record)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset + 1);
    const QString fault = strictJsonFault(json);
    if (!fault.isEmpty())
        return QStringLiteral("not JSON (%1)").arg(fault);
    if (!document.isObject())
        return QStringLiteral("not a record (JSON, but not an object)");
    *record = document.object();
    // check() works on the record already handed back and brings its time to the stored form in
    // place.
    return check(*record);
}

// Returns the first fault found, in field order. On success only recordedAt is rewritten.
QString RecordImport::check(QJsonObject &record)
{
    const QJsonValue uid = record.value(QStringLiteral("uid"));
    // A uid or serial number of only whitespace counts as missing.
    if (!uid.isString() || uid.toString().trimmed().isEmpty())
        return QStringLiteral("no uid");
    const QJsonValue kind = record.value(QStringLiteral("kind"));
    if (!kind.isString())
        return QStringLiteral("no kind");
    if (!RecordFields::kinds.contains(kind.toString()))
        return QStringLiteral("unknown kind \"%1\"").arg(kind.toString());
    const QJsonValue at = record.value(QStringLiteral("recordedAt"));
    if (!at.isString())
        return QStringLiteral("no time (recordedAt)");
    // A time is kept only in UTC; any other zone is refused, not converted.
    const QDateTime time = utcTime(at.toString());
    if (!time.isValid())
        return QStringLiteral("the time \"%1\" is not a UTC time").arg(at.toString());
    const QJsonValue printer = record.value(QStringLiteral("printer"));
    if (!printer.isObject())
        return QStringLiteral("no printer");
    const QJsonValue serial = printer.toObject().value(QStringLiteral("serialNumber"));
    if (!serial.isString() || serial.toString().trimmed().isEmpty())
        return QStringLiteral("no serial number");
    const QJsonValue checklist = record.value(QStringLiteral("checklist"));
    // A missing or null checklist counts as an empty one, so no box is checked.
    if (!checklist.isUndefined() && !checklist.isNull() && !checklist.isObject())
        return QStringLiteral("the checklist is not an object");
    const QJsonObject boxes = checklist.toObject();
    for (auto box = boxes.constBegin(); box != boxes.constEnd(); ++box) {
        // Each verdict must be a string from RecordFields::verdicts. The refusal shows the value
        // as JSON, so a number or a null can be told from a text.
        if (!box.value().isString() || !RecordFields::verdicts.contains(box.value().toString()))
            return QStringLiteral("box %1 has the verdict %2").arg(box.key(), jsonText(box.value()));
    }
    // The printer keeps its offsets as 32-bit whole numbers and the station writes
    // them as text, an optional minus and digits: anything else is not one of its values.
    const QJsonObject offsets = record.value(QStringLiteral("offsets")).toObject();
    // An absent offsets field reads as an empty object, leaving nothing to check.
    for (auto offset = offsets.constBegin(); offset != offsets.constEnd(); ++offset) {
        const QString text = offset.value().toString();
        // whole holds for a string of an optional minus and at least one digit, such as "-12" or
        // "007". A JSON number, whose toString() is empty, "+5" and "1.0" are not whole.
        bool whole = offset.value().isString() && !text.isEmpty() && text != QLatin1String("-");
        for (int i = text.startsWith(QLatin1Char('-')) ? 1 : 0; whole && i < text.size(); ++i)
            whole = text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
        bool ok = false;
        const double value = text.toDouble(&ok);
        // The range is checked first, both for whole texts and for any other text that reads as a
        // finite number. So "99999999999" and "1e12" are refused as beyond the range, while "2.5"
        // passes it and is refused below as not whole.
        if ((whole || (ok && std::isfinite(value))) && !(value >= -2147483648.0 && value <= 2147483647.0))
            return QStringLiteral("offset %1 is %2, beyond the printer's 32-bit range")
                .arg(offset.key(), jsonText(offset.value()));
        if (!whole)
            return QStringLiteral("offset %1 is %2, not a whole number as the station writes it")
                .arg(offset.key(), jsonText(offset.value()));
    }
    // Stored times compare as text: one form for all of them.
    record.insert(QStringLiteral("recordedAt"), time.toString(Qt::ISODateWithMs));
    return QString();
}

bool RecordImport::importPath(const QString &path)
{
    // Standard input is read as a stream and left open.
    if (path == QLatin1String("-"))
        return importStream(STDIN_FILENO, QStringLiteral("(standard input)"));
    struct stat info {};
    // stat follows symbolic links, so a link to a folder is read as a folder and a link to a file
    // as that file.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        refuse(path, QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        // An unreadable path is a refusal, hence true: the caller goes on to the next path.
        return true;
    }
    if (S_ISDIR(info.st_mode))
        return importFolder(path);
    // A pipe ("<(...)", /dev/stdin) is read as it comes; a device never ends.
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode)) {
        refuse(path, QStringLiteral("not a file, a pipe or a folder"));
        return true;
    }
    // A blocking open: a FIFO waits here until it has a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        refuse(path, QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return true;
    }
    // The descriptor is closed whatever importStream returned.
    const bool ok = importStream(fd, path);
    ::close(fd);
    return ok;
}

bool RecordImport::importFolder(const QString &path)
{
    const QDir folder(path);
    // The "*.json" entries, hidden ones too, sorted by name so copies are read in the same order
    // each time. System lets broken links and special files through, to be refused one by one
    // below.
    const QStringList names = folder.entryList({QStringLiteral("*.json")},
                                               QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString &name : names) {
        const QString place = folder.filePath(name);
        // Only regular files: a link to /dev/zero never ends, a FIFO never opens.
        struct stat info {};
        if (::stat(QFile::encodeName(place).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
            refuse(place, QStringLiteral("not a regular file"));
            continue;
        }
        // Opened without blocking and checked again with fstat: if the entry became a FIFO or a
        // device after stat, the open does not wait and the file is refused, not read.
        const int fd = ::open(QFile::encodeName(place).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            refuse(place, fd < 0 ? QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))
                                 : QStringLiteral("not a regular file"));
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        QByteArray bytes;
        // A size over maxRecordBytes is refused without a read. The loop checks again as it reads,
        // since the file can grow, and stops once the limit is passed, so at most one 64 KiB chunk
        // beyond it is held.
        bool tooLong = info.st_size > maxRecordBytes;
        QString readError;
        while (!tooLong) {
            char chunk[65536];
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            // A read cut short by a signal is tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                readError = QString::fromLocal8Bit(std::strerror(errno));
            // Zero is the end of the file; an error also ends the loop, with readError set.
            if (got <= 0)
                break;
            bytes.append(chunk, int(got));
            tooLong = bytes.size() > maxRecordBytes;
        }
        ::close(fd);
        // Too long is reported before a read error; neither stops the folder.
        if (tooLong) {
            refuse(place, QStringLiteral("longer than any record (over %1 bytes)").arg(maxRecordBytes));
            continue;
        }
        if (!readError.isEmpty()) {
            refuse(place, QStringLiteral("cannot be read: %1").arg(readError));
            continue;
        }
        // False only when the store failed, and that ends the whole import.
        if (!importOne(bytes, place))
            return false;
    }
    return true;
}

// Reads in 64 KiB chunks, splits at line feeds and imports each nonblank line with the place
// "name:line". A first nonblank line that is a lone "{" switches to copy mode: the rest of the
// stream, up to maxRecordBytes, is one record whose place is the name alone. A line over
// maxRecordBytes is refused once that many bytes wait without a line feed, and the rest of it is
// skipped.
bool RecordImport::importStream(int fd, const QString &name)
{
    QByteArray buffer;
    qint64 lineNumber = 0;
    bool first = true;
    bool copy = false; // one indented record: the whole stream
    bool skipping = false; // the rest of an overlong line
    bool ended = false;
    QString readError;
    // Line numbers count every line from 1, blank ones too.
    auto place = [&] { return QStringLiteral("%1:%2").arg(name).arg(lineNumber); };
    while (!ended) {
        char chunk[1 << 16];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            readError = QString::fromLocal8Bit(std::strerror(errno));
        if (got <= 0) {
            ended = true;
            // A last line without a line feed gets one, so the split below treats it like the
            // others.
            if (!buffer.isEmpty() && !buffer.endsWith('\n'))
                buffer.append('\n'); // the last line, without its line feed
        } else {
            buffer.append(chunk, int(got));
        }
        // In copy mode each chunk only grows the buffer, and the whole is imported once the stream
        // ends.
        if (copy) {
            if (buffer.size() > maxRecordBytes) {
                refuse(name, QStringLiteral("longer than any record (over %1 bytes)").arg(maxRecordBytes));
                return true;
            }
            if (ended)
                return importOne(buffer, name);
            continue;
        }
        int from = 0;
        for (;;) {
            const int end = buffer.indexOf('\n', from);
            if (end < 0)
                break;
            // The line feed that ends a line already refused at the size check below; that line's
            // number was counted there.
            if (skipping) {
                skipping = false;
                from = end + 1;
                continue;
            }
            ++lineNumber;
            // A whole line over the limit that arrived within one buffer.
            if (end - from > maxRecordBytes) {
                refuse(place(), QStringLiteral("longer than any record (over %1 bytes)").arg(maxRecordBytes));
                // After any line is refused or imported, a later lone "{" no longer starts a copy.
                first = false;
                from = end + 1;
                continue;
            }
            // Trimming drops a carriage return, so CRLF lines read like LF ones, and it makes a
            // line of spaces blank.
            const QByteArray line = buffer.mid(from, end - from).trimmed();
            from = end + 1;
            if (line.isEmpty())
                continue;
            // For an indented copy, "{" on its own line and the fields on the lines after it. The
            // "{" line was already taken off, so it is put back before the unread rest.
            if (first && line == "{") {
                copy = true;
                buffer = "{\n" + buffer.mid(from);
                from = 0;
                break;
            }
            first = false;
            // A false from importOne means the store failed: the rest of the stream is left
            // unread.
            if (!importOne(line, place()))
                return false;
        }
        if (copy) {
            if (ended)
                return importOne(buffer, name);
            continue;
        }
        // What remains is the start of a line whose line feed has not come yet.
        buffer.remove(0, from);
        if (!skipping && buffer.size() > maxRecordBytes) {
            // Refused now, without holding the rest of it.
            ++lineNumber;
            refuse(place(), QStringLiteral("longer than any record (over %1 bytes)").arg(maxRecordBytes));
            first = false;
            skipping = true;
            buffer.clear();
        } else if (skipping) {
            // Still inside the refused line: its bytes are dropped as they come.
            buffer.clear();
        }
    }
    // A read error is reported at the line after the last one counted; the lines before it stay
    // imported.
    if (!readError.isEmpty())
        refuse(QStringLiteral("%1:%2").arg(name).arg(lineNumber + 1), QStringLiteral("cannot be read: %1").arg(readError));
    return true;
}

// The quick reader is tried first; only when it declines is the record parsed and checked in full.
// A refusal returns true, so the import goes on.
bool RecordImport::importOne(const QByteArray &json, const QString &place)
{
    RecordStore::Row row;
    if (!QuickRecord::read(json, &row)) {
        QJsonObject record;
        const QString why = parse(json, &record);
        if (!why.isEmpty()) {
            refuse(place, why);
            return true;
        }
        row = RecordStore::rowOf(record);
    }
    // m_places stays parallel to m_batch, so flush() can name the place of each conflicting row.
    m_batch.append(row);
    m_places.append(place);
    m_batchBytes += json.size();
    // Flushed when either limit is reached: batchSize rows, or batchBytes of record text as it
    // came in.
    return (m_batch.size() < batchSize && m_batchBytes < batchBytes) || flush();
}

bool RecordImport::flush()
{
    int added = 0;
    QList<int> conflicts;
    // One connection for every batch, synced once at the end: an import is run
    // again after a crash, and known records are skipped.
    if (!m_writing && !m_batch.isEmpty()) {
        // The write connection is opened for the first batch with rows and held until finish() or
        // the destructor ends it.
        if (!m_store.beginWrites(m_target, &m_error))
            return false;
        m_writing = true;
    }
    // On failure m_error says why and the batch is kept.
    if (!m_store.addRecords(m_target, m_batch, &added, &conflicts, &m_error, false))
        return false;
    // Conflicts come back as places in the batch. Each one is refused, so it counts in both
    // conflicts() and refused().
    for (int index : conflicts)
        refuse(m_places[index], QStringLiteral("uid %1 is already in the store with other content")
                                    .arg(m_batch[index].uid));
    m_conflicts += conflicts.size();
    m_added += added;
    // Skipped rows are those neither added nor in conflict: of 10 rows with 7 added and 1
    // conflict, 2 are skipped as already known.
    m_skipped += m_batch.size() - added - conflicts.size();
    m_batch.clear();
    m_places.clear();
    m_batchBytes = 0;
    return true;
}

bool RecordImport::finish()
{
    // A Local target is synced only after the last batch was written, and a failed flush skips the
    // sync; the writes end either way.
    const bool ok = flush() && (m_target != RecordStore::Local || m_store.syncLocal(&m_error));
    if (m_writing)
        m_store.endWrites();
    // Cleared so the destructor does not end the writes a second time.
    m_writing = false;
    return ok;
}

RecordImport::~RecordImport()
{
    // An import left without finish(), for example after a store failure, still gives its
    // connection back.
    if (m_writing)
        m_store.endWrites();
}

void RecordImport::refuse(const QString &place, const QString &why)
{
    // Counted whether or not there is a handler.
    ++m_refused;
    if (m_refusal)
        m_refusal(place, why);
}
