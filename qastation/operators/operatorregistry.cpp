/*
 * Reads the operators CSV file into a hash from upper-cased badge to the file's spelling and a
 * cleaned name, and answers badge lookups from it. refresh() reads again only when the file is new
 * or its modification time or size differ from the last read, and keeps the outcome in m_problem
 * so later calls repeat it without reading. lookUp() checks the badge's form, then refreshes, then
 * takes any well-formed badge as itself when there is no file, or else needs it listed. load()
 * needs a header before any data and skips bad or repeated badges with a log line.
 */
#include "operatorregistry.h"

#include "scanforms.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// A badge file of a factory is a few hundred lines; anything this large is no such file.
constexpr qint64 maximumFileSize = 1024 * 1024;
constexpr int maximumNameLength = 64;

// One line of comma-separated fields; quoted fields may hold commas and doubled quotes.
QStringList csvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and i skips the second, so "a""b"
            // gives a"b.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote outside quotes opens a quoted run anywhere in a field, so x"y,z"w reads as
            // the one field xy,zw.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no trailing comma and is added here; an empty line gives one empty field.
    fields << field;
    return fields;
}

// A name as the header shows it: one line, no control characters, not endless.
QString cleanName(const QString &text)
{
    QString name;
    // Non-printing characters become spaces, which simplified() folds and trims before the length
    // cut.
    for (const QChar c : text)
        name += c.isPrint() ? c : QLatin1Char(' ');
    return name.simplified().left(maximumNameLength);
}

} // namespace

QString OperatorRegistry::defaultPath()
{
    return QStringLiteral("/etc/qlmachineqa/operators.csv");
}

OperatorRegistry::OperatorRegistry(const QString &path, bool named)
    : m_path(path)
    , m_named(named)
{
}

bool OperatorRegistry::refresh(QString *problem)
{
    const QFileInfo info(m_path);
    // A missing file is a problem only when its path was named; at the default path the problem is
    // cleared and lookUp() takes badges as themselves.
    if (!info.exists()) {
        m_names.clear();
        m_read = false;
        m_hasFile = false;
        m_problem = m_named ? QStringLiteral("the operators file %1 does not exist").arg(m_path) : QString();
    } else if (!m_read || info.lastModified() != m_readModified || info.size() != m_readSize) {
        m_readModified = info.lastModified();
        m_readSize = info.size();
        m_read = true;
        m_hasFile = true;
        m_problem.clear();
        // A failed load leaves no names and a non-empty problem, so lookUp() refuses every badge.
        if (!load(&m_problem))
            m_names.clear();
    }
    if (problem)
        *problem = m_problem;
    return m_problem.isEmpty();
}

bool OperatorRegistry::load(QString *problem)
{
    m_names.clear();
    QFile file(m_path);
    // Size is checked before opening so an oversized file is never read into memory.
    if (file.size() > maximumFileSize) {
        *problem = QStringLiteral("the operators file %1 is larger than 1 MB").arg(m_path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("the operators file %1 cannot be read (%2)").arg(m_path, file.errorString());
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool header = true;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A leading byte order mark would otherwise spoil the header's first field.
        if (i == 0 && line.startsWith(QChar(0xfeff)))
            line.remove(0, 1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = csvFields(line);
        // The first non-blank line must be the header; columns after name are allowed.
        if (header) {
            if (fields.size() < 2 || fields.at(0).trimmed().compare(QLatin1String("badge"), Qt::CaseInsensitive) != 0
                || fields.at(1).trimmed().compare(QLatin1String("name"), Qt::CaseInsensitive) != 0) {
                *problem = QStringLiteral("the operators file %1 does not start with the line \"badge,name\"").arg(m_path);
                return false;
            }
            header = false;
            continue;
        }
        const QString badge = fields.at(0).trimmed();
        if (!ScanForms::isBadge(badge)) {
            qDebug().noquote() << QStringLiteral("Operators file %1 line %2: \"%3\" is no badge (4 to 32 letters "
                                                 "and digits, not a serial number); line skipped")
                                      .arg(m_path).arg(i + 1).arg(ScanForms::shown(badge));
            continue;
        }
        // The upper-cased key makes badges compare case-insensitively; the first listing wins.
        const QString key = badge.toUpper();
        if (m_names.contains(key)) {
            qDebug().noquote() << QStringLiteral("Operators file %1 line %2: badge %3 is listed before; line skipped")
                                      .arg(m_path).arg(i + 1).arg(badge);
            continue;
        }
        // Fields after the badge are joined with commas again, so an unquoted name holding commas
        // stays whole.
        m_names.insert(key, {badge, cleanName(fields.mid(1).join(QLatin1Char(',')))});
    }
    // A file of only blank lines never met its header and is refused the same way.
    if (header) {
        *problem = QStringLiteral("the operators file %1 does not start with the line \"badge,name\"").arg(m_path);
        return false;
    }
    qDebug().noquote() << QStringLiteral("Operators file %1: %2 badge(s)").arg(m_path).arg(m_names.size());
    return true;
}

OperatorRegistry::Lookup OperatorRegistry::lookUp(const QString &badge)
{
    Lookup result;
    QString problem;
    // Form comes before the file, so a malformed scan is refused without reading it, even when the
    // file is unusable.
    if (!ScanForms::isBadge(badge)) {
        result.refusal = QCoreApplication::translate("OperatorSession", "%1 is not a badge.").arg(ScanForms::shown(badge));
        return result;
    }
    if (!refresh(&problem)) {
        result.refusal = QCoreApplication::translate("OperatorSession", "Badge %1 refused: %2.").arg(badge, problem);
        return result;
    }
    // Reached only for a missing file at the default path: the badge stands for itself and the
    // name stays empty.
    if (!m_hasFile) {
        result.known = true;
        result.badge = badge;
        return result;
    }
    const auto entry = m_names.constFind(badge.toUpper());
    if (entry == m_names.constEnd()) {
        result.refusal = QCoreApplication::translate("OperatorSession", "Badge %1 is not in the operators file.").arg(badge);
        return result;
    }
    result.known = true;
    // The badge as the file spells it, which may differ in case from the scan.
    result.badge = entry->first;
    result.name = entry->second;
    return result;
}
