// qarecords: reads the QA records the station wrote, from the same store
// (QL_RECORDS_DIR, QL_RECORDS_SERVER): list, one unit's history, exports,
// imports of exports and USB copies, and the QA office's report.
#include "csvreader.h"
#include "outputfile.h"
#include "recordexport.h"
#include "recordfields.h"
#include "recordimport.h"
#include "recordreport.h"
#include "recordstore.h"
#include "reportpage.h"
#include "reportprogress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Printed to standard output for --help, with exit status 0. It goes to standard error with exit
// status 2 when the command line is wrong.
const char usage[] =
    "Usage: qarecords [--local] COMMAND\n"
    "  list                 one line per record, oldest first\n"
    "  show SERIAL          every field of every record of one unit\n"
    "  export --csv         all records as CSV (header row, RFC 4180 quoting)\n"
    "  export --jsonl       all records as JSON, one per line\n"
    "  sync                 send the records this station still holds for the server\n"
    "  import FILE|FOLDER...\n"
    "                       add records from JSON-lines exports or folders of USB copies\n"
    "                       (SERIAL_TIME.json) or \"-\" (standard input); known uids are\n"
    "                       skipped, bad records and uids known with other content refused\n"
    "  report [--since DATE] [--until DATE] [--type MODEL] (--json | --html FILE)\n"
    "                       ships, units, first-pass yield, checklist and offset figures,\n"
    "                       capability and the shifts found per station;\n"
    "                       DATE as YYYY-MM-DD (UTC), MODEL QuillonMax, ZepraMax or MardelMax\n"
    "  limits freeze [--since DATE] [--until DATE] [--type MODEL] [--force]\n"
    "                       keep the offsets' centre lines and sigmas of this baseline:\n"
    "                       reports judge against them from now on; refused when a\n"
    "                       station has under 100 units or the baseline holds a change\n"
    "                       (--force freezes anyway)\n"
    "  limits list [--json] the frozen limits and the tolerances\n"
    "  limits clear [--spec]\n"
    "                       remove the frozen limits (--spec: the tolerances)\n"
    "  limits spec FILE.csv tolerances, header type,offset,lsl,usl\n"
    "Records are read from the server in QL_RECORDS_SERVER when it is set (--local: from\n"
    "this station's database instead), else from QL_RECORDS_DIR (default /var/lib/qlmachineqa).\n";

// The first error of a write to standard output: a full disk, a closed pipe.
int outputErrno = 0;

// After the first failed write nothing more is written. A short fwrite does not always set errno,
// so EIO is recorded then. Streaming callers check outputErrno after each call and stop once it is
// set.
void out(const QByteArray &bytes)
{
    if (!outputErrno && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
        outputErrno = errno ? errno : EIO;
}

// Returns 1 so callers can return it straight away as the process exit status.
int fail(const QString &message)
{
    std::fprintf(stderr, "qarecords: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// Everything written reached its file: else exit 1 and say so.
int finishOutput(int status = 0)
{
    // Buffered bytes reach the file only at fflush, so a full disk may first show here; ferror
    // catches a failure of an earlier write. The given status stands when everything was written,
    // else the result is 1.
    if (!outputErrno && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        outputErrno = errno ? errno : EIO;
    if (outputErrno)
        return fail(QStringLiteral("cannot write the output: %1").arg(QString::fromLocal8Bit(std::strerror(outputErrno))));
    return status;
}

// For messages on standard error: file names and reasons pass through RecordFields::printable
// first, then into the locale's encoding.
QByteArray safe(const QString &text)
{
    return RecordFields::printable(text).toLocal8Bit();
}

// "Name (badge)", the badge alone without a name, "-" when nobody was signed in.
QString operatorText(const QString &badge, const QString &name)
{
    // The badge decides: a name with no badge still prints "-".
    if (badge.isEmpty())
        return QStringLiteral("-");
    return name.isEmpty() ? badge : QStringLiteral("%1 (%2)").arg(name, badge);
}

// One line per record, columns aligned: a first pass over the rows finds the
// widths, the second writes each line as it reads it. Nothing is held.
int listing(const RecordStore &store, RecordStore::Source source, const QString &where, bool showPending)
{
    QStringList header{QStringLiteral("RECORDED (UTC)"), QStringLiteral("KIND"), QStringLiteral("SERIAL"),
                       QStringLiteral("TYPE"), QStringLiteral("SOFTWARE"), QStringLiteral("STATION"),
                       QStringLiteral("OPERATOR")};
    if (showPending)
        header << QStringLiteral("SERVER");
    // The same row builder serves both passes, so the widths measured in the first fit the lines
    // written in the second.
    auto fieldsOf = [&](const RecordStore::Listed &r) {
        QStringList row{r.recordedAt, r.kind, r.serialNumber, r.printerType, r.softwareVersion, r.station,
                        operatorText(r.operatorBadge, r.operatorName)};
        if (showPending)
            row << (r.pending ? QStringLiteral("pending") : QStringLiteral("sent"));
        // One record, one line, whatever a serial number holds; nothing for the terminal to obey.
        for (QString &field : row)
            field = RecordFields::printable(field);
        return row;
    };
    QVector<int> widths(header.size());
    auto widen = [&](const QStringList &row) {
        for (int i = 0; i < row.size(); ++i)
            widths[i] = qMax(widths[i], row[i].size());
    };
    auto line = [&](const QStringList &row) {
        QString text;
        for (int i = 0; i < row.size(); ++i)
            text += i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i];
        out(text.toUtf8() + '\n');
        // False once a write has failed, which tells store.list to stop.
        return outputErrno == 0;
    };
    widen(header);
    QString error;
    // First pass: it only measures, always asking for the next record.
    if (!store.list(source, [&](const RecordStore::Listed &r) {
            widen(fieldsOf(r));
            return true;
        }, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
    // The header goes out only after the first pass succeeded, so a store that cannot be read
    // leaves standard output empty.
    line(header);
    if (!store.list(source, [&](const RecordStore::Listed &r) { return line(fieldsOf(r)); }, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
    return finishOutput();
}

// Every field of every record of one unit: a first pass for the fields and
// their count, the second writes each record as it reads it.
int history(const RecordStore &store, RecordStore::Source source, const QString &where, const QString &serial,
            bool showPending)
{
    RecordExport::ColumnSet columnSet;
    int count = 0;
    QString error;
    // First pass: collects the union of field names over the unit's records and counts the
    // records, so each heading can say "of N".
    if (!store.readEach(source, serial, [&](const RecordStore::Stored &stored) {
            columnSet.add(stored.record);
            ++count;
            return true;
        }, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
    // An unknown serial is an error with exit status 1, not an empty listing.
    if (count == 0)
        return fail(QStringLiteral("no records of %1 in %2").arg(serial, where));
    const QStringList columns = columnSet.columns();
    // Labels are padded to the longest column name plus two, colon included. With a longest name
    // of 12, every label with its colon is padded to 14 characters.
    int width = 0;
    for (const QString &column : columns)
        width = qMax(width, column.size());
    int i = 0;
    if (!store.readEach(source, serial, [&](const RecordStore::Stored &stored) {
            if (i >= count)
                return false; // recorded since the first pass
            QByteArray text;
            // A blank line separates records; the first record gets none.
            if (i > 0)
                text += '\n';
            // ++i numbers the records from 1 to count.
            QString heading = QStringLiteral("Record %1 of %2").arg(++i).arg(count);
            if (showPending && stored.pending)
                heading += QStringLiteral(" (not on the server yet)");
            text += heading.toUtf8() + '\n';
            for (const QString &column : columns)
                text += (column + QLatin1Char(':')).leftJustified(width + 2).toUtf8()
                    + RecordFields::printable(RecordFields::flatValue(stored.record, column)).toUtf8() + '\n';
            out(text);
            return outputErrno == 0;
        }, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
    return finishOutput();
}

// Every record as CSV (a first pass for the columns) or as JSON lines, each
// written as it is read.
int exportRecords(const RecordStore &store, RecordStore::Source source, const QString &where, bool csv)
{
    QString error;
    QStringList columns;
    // CSV needs its header before the first row, and the header is the union of every record's
    // fields, so it takes a pass of its own. JSON lines need no header and are written in one
    // pass.
    if (csv) {
        RecordExport::ColumnSet columnSet;
        if (!store.readEach(source, QString(), [&](const RecordStore::Stored &stored) {
                columnSet.add(stored.record);
                return true;
            }, &error))
            return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
        columns = columnSet.columns();
        out(RecordExport::csvRow(columns));
    }
    if (!store.readEach(source, QString(), [&](const RecordStore::Stored &stored) {
            // Each CSV row is laid out against the header's columns, in their order.
            out(csv ? RecordExport::csvRow(stored.record, columns) : RecordExport::jsonLine(stored.record));
            return outputErrno == 0;
        }, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
    return finishOutput();
}

// Exit status 2 sets a misused command line apart from failures, which exit 1.
int usageError(const QString &message)
{
    std::fprintf(stderr, "qarecords: %s\n", message.toLocal8Bit().constData());
    std::fputs(usage, stderr);
    return 2;
}

int importRecords(const RecordStore &store, RecordStore::Source target, const QString &where,
                  const QStringList &paths)
{
    // Each refused record or file is reported on standard error as place: why, both made
    // printable.
    RecordImport import(store, target, [](const QString &place, const QString &why) {
        std::fprintf(stderr, "%s: %s\n", safe(place).constData(), safe(why).constData());
    });
    bool ok = true;
    for (const QString &path : paths) {
        // Stops at the first path whose import fails; later paths are not tried.
        if (!(ok = import.importPath(path)))
            break;
    }
    // finish runs only when every path went through.
    ok = ok && import.finish();
    // The summary is printed even when writing failed, so what was added before the failure is
    // known.
    out(QStringLiteral("Added %1 record(s), skipped %2 already in %3, refused %4%5.\n")
            .arg(import.added()).arg(import.skipped()).arg(where).arg(import.refused())
            .arg(import.conflicts() ? QStringLiteral(" (%1 in conflict with a stored record)").arg(import.conflicts())
                                    : QString())
            .toLocal8Bit());
    // Refused records make the exit status 1 even when everything else was kept. The summary is
    // flushed before any failure message, so it comes first.
    const int status = finishOutput(import.refused() > 0 ? 1 : 0);
    if (!ok)
        return fail(QStringLiteral("cannot write the records into %1: %2").arg(where, import.error()));
    return status;
}

// --since, --until and --type: true when `option` is one of them. A bad value sets *status.
bool filterOption(const QString &option, const QString &value, RecordReport::Filter *filter, int *status)
{
    // The date must parse as yyyy-MM-dd and be exactly 10 characters long, so only the full
    // YYYY-MM-DD form passes.
    if (option == QLatin1String("--since") || option == QLatin1String("--until")) {
        const QDate day = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid() || value.size() != 10)
            *status = usageError(QStringLiteral("%1 wants a date as YYYY-MM-DD, not \"%2\"").arg(option, value));
        else
            (option == QLatin1String("--since") ? filter->since : filter->until) = day;
        // Returns true even for a bad value, so the caller does not also call the option unknown;
        // the caller checks *status for the failure.
        return true;
    }
    if (option == QLatin1String("--type")) {
        // The same three models the usage text names and limitsSpec accepts.
        if (!QStringList{"QuillonMax", "ZepraMax", "MardelMax"}.contains(value))
            *status = usageError(QStringLiteral("--type is QuillonMax, ZepraMax or MardelMax, not \"%1\"").arg(value));
        else
            filter->type = value;
        return true;
    }
    return false;
}

// NaN prints as "-"; any other value prints with up to 10 significant digits.
QString number(double value)
{
    return std::isnan(value) ? QStringLiteral("-") : QString::number(value, 'g', 10);
}

int limitsList(const RecordStore &store, RecordStore::Source source, const QString &where, bool json)
{
    QList<RecordStore::FrozenLimits> frozen;
    QList<RecordStore::Tolerance> specs;
    QString error;
    if (!store.readLimits(source, &frozen, &specs, &error))
        return fail(QStringLiteral("cannot read the limits from %1: %2").arg(where, error));
    if (json) {
        QJsonArray frozenList, specList;
        for (const auto &l : frozen)
            frozenList.append(QJsonObject{{"type", l.printerType}, {"offset", l.offset}, {"station", l.station},
                                          {"centre", l.centre}, {"sigma", l.n > 1 ? QJsonValue(l.sigma) : QJsonValue()},
                                          {"n", double(l.n)},
                                          {"since", l.since.isEmpty() ? QJsonValue() : QJsonValue(l.since)},
                                          {"until", l.until.isEmpty() ? QJsonValue() : QJsonValue(l.until)},
                                          {"frozenAt", l.frozenAt}});
        for (const auto &spec : specs)
            specList.append(QJsonObject{{"type", spec.printerType}, {"offset", spec.offset},
                                        {"lsl", std::isnan(spec.lsl) ? QJsonValue() : QJsonValue(spec.lsl)},
                                        {"usl", std::isnan(spec.usl) ? QJsonValue() : QJsonValue(spec.usl)}});
        out(QJsonDocument(QJsonObject{{"frozen", frozenList}, {"tolerances", specList}}).toJson());
        return finishOutput();
    }
    QByteArray text;
    if (frozen.isEmpty()) {
        text += "No frozen limits: reports judge each range by its own limits.\n";
    } else {
        // In QString::arg a negative field width left-aligns and a positive one right-aligns, so
        // names line up on the left and numbers on the right.
        text += QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8\n")
                    .arg("TYPE", -10).arg("OFFSET", -17).arg("STATION", -12).arg("CENTRE", 12).arg("SIGMA", 10)
                    .arg("N", 8).arg("BASELINE", -23).arg("FROZEN (UTC)").toUtf8();
        for (const auto &l : frozen)
            text += QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8\n")
                        .arg(RecordFields::printable(l.printerType), -10).arg(RecordFields::printable(l.offset), -17)
                        .arg(l.station.isEmpty() ? QStringLiteral("(all)") : RecordFields::printable(l.station), -12)
                        .arg(number(l.centre), 12).arg(l.n > 1 ? number(l.sigma) : QStringLiteral("-"), 10)
                        .arg(l.n, 8)
                        .arg(QStringLiteral("%1..%2").arg(l.since.isEmpty() ? QStringLiteral("first") : l.since,
                                                          l.until.isEmpty() ? QStringLiteral("last") : l.until), -23)
                        .arg(l.frozenAt.left(16))
                        .toUtf8();
    }
    if (specs.isEmpty()) {
        text += "No tolerances: no capability.\n";
    } else {
        // The tolerance table follows after a blank line; a missing side shows as "-" through
        // number().
        text += QStringLiteral("\n%1  %2  %3  %4\n").arg("TYPE", -10).arg("OFFSET", -17).arg("LSL", 12).arg("USL", 12).toUtf8();
        for (const auto &spec : specs)
            text += QStringLiteral("%1  %2  %3  %4\n").arg(RecordFields::printable(spec.printerType), -10)
                        .arg(RecordFields::printable(spec.offset), -17).arg(number(spec.lsl), 12).arg(number(spec.usl), 12)
                        .toUtf8();
    }
    out(text);
    return finishOutput();
}

// Tolerances from a CSV file: header type,offset,lsl,usl; a side may be empty.
int limitsSpec(const RecordStore &store, RecordStore::Source source, const QString &where, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QList<RecordStore::Tolerance> specs;
    int refused = 0;
    auto refuse = [&](int line, const QString &why) {
        std::fprintf(stderr, "%s:%d: %s\n", safe(path).constData(), line, safe(why).constData());
        ++refused;
    };
    // The reader's default row bound of 4096 bytes applies.
    CsvReader reader(&file);
    QStringList fields;
    QString why;
    bool header = true;
    // The line each type and offset was first kept from: a later row for it is refused.
    QHash<QString, int> keptAt;
    // Runs until End, which also comes when the file cannot be read; reader.error() tells the two
    // apart after the loop.
    for (CsvReader::Result result; (result = reader.next(&fields, &why)) != CsvReader::End;) {
        const int line = reader.line();
        if (result == CsvReader::Refused) {
            // A refused first row is fatal: without a header there is nothing to check the columns
            // against.
            if (header)
                return fail(QStringLiteral("%1:%2: the header is not type,offset,lsl,usl (%3)").arg(path).arg(line).arg(why));
            refuse(line, why);
            continue;
        }
        for (QString &field : fields)
            field = field.trimmed();
        if (header) {
            header = false;
            // The header must be exactly these four names, lowercase, in this order.
            if (fields != QStringList{"type", "offset", "lsl", "usl"})
                return fail(QStringLiteral("%1:%2: the header is not type,offset,lsl,usl").arg(path).arg(line));
            continue;
        }
        if (fields.size() != 4) {
            refuse(line, QStringLiteral("%1 fields, not 4 (type,offset,lsl,usl)").arg(fields.size()));
            continue;
        }
        if (!QStringList{"QuillonMax", "ZepraMax", "MardelMax"}.contains(fields[0])) {
            refuse(line, QStringLiteral("unknown printer type \"%1\"").arg(fields[0]));
            continue;
        }
        if (!RecordFields::offsets().contains(fields[1])) {
            refuse(line, QStringLiteral("unknown offset \"%1\"").arg(fields[1]));
            continue;
        }
        // Both limits start as NaN, which means that side is not given.
        RecordStore::Tolerance spec{fields[0], fields[1], std::nan(""), std::nan("")};
        bool good = true;
        // Stops at the first bad side; an empty side stays NaN.
        for (int side = 2; side < 4 && good; ++side) {
            if (fields[side].isEmpty())
                continue;
            bool ok = false;
            const double value = fields[side].toDouble(&ok);
            if (!ok || !std::isfinite(value)) {
                refuse(line, QStringLiteral("%1 \"%2\" is not a number").arg(side == 2 ? "lsl" : "usl", fields[side]));
                good = false;
            }
            (side == 2 ? spec.lsl : spec.usl) = value;
        }
        if (!good)
            continue;
        if (std::isnan(spec.lsl) && std::isnan(spec.usl)) {
            refuse(line, QStringLiteral("neither lsl nor usl"));
            continue;
        }
        // Written as !(lsl < usl) so equal limits are refused too: lsl 5 with usl 5 fails.
        if (!std::isnan(spec.lsl) && !std::isnan(spec.usl) && !(spec.lsl < spec.usl)) {
            refuse(line, QStringLiteral("lsl %1 is not below usl %2").arg(fields[2], fields[3]));
            continue;
        }
        // One tolerance per model and offset; the key joins the two with a space.
        const QString key = spec.printerType + QLatin1Char(' ') + spec.offset;
        if (keptAt.contains(key)) {
            refuse(line, QStringLiteral("a second row for %1 (the first is line %2)").arg(key).arg(keptAt.value(key)));
            continue;
        }
        keptAt.insert(key, line);
        specs << spec;
    }
    // A read error discards every row, so nothing is saved.
    if (!reader.error().isEmpty())
        return fail(QStringLiteral("cannot read %1: %2").arg(path, reader.error()));
    // Still expecting the header means the file had no rows at all.
    if (header)
        return fail(QStringLiteral("%1: empty; the header is type,offset,lsl,usl").arg(path));
    QString error;
    // The kept rows are saved even when some were refused; the refusals make the exit status 1.
    if (!store.saveTolerances(source, specs, &error))
        return fail(QStringLiteral("cannot keep the limits in %1: %2").arg(where, error));
    out(QStringLiteral("Kept the tolerances of %1 offset(s) in %2, refused %3.\n")
            .arg(specs.size()).arg(where).arg(refused).toLocal8Bit());
    return finishOutput(refused > 0 ? 1 : 0);
}

int limits(const RecordStore &store, RecordStore::Source source, const QString &where, QStringList args)
{
    // takeFirst needs a non-empty list, hence the guard; an empty action falls through to the
    // usage error below.
    const QString action = args.isEmpty() ? QString() : args.takeFirst();
    if (action == QLatin1String("list")) {
        if (args.size() > 1 || (args.size() == 1 && args.first() != QLatin1String("--json")))
            return usageError(QStringLiteral("limits list takes only --json"));
        // --json is the only extra word accepted.
        return limitsList(store, source, where, !args.isEmpty());
    }
    if (action == QLatin1String("clear")) {
        if (args.size() > 1 || (args.size() == 1 && args.first() != QLatin1String("--spec")))
            return usageError(QStringLiteral("limits clear takes only --spec"));
        int removed = 0;
        QString error;
        // With --spec the tolerances are cleared; without it, the frozen limits.
        if (!store.clearLimits(source, !args.isEmpty(), &removed, &error))
            return fail(QStringLiteral("cannot clear the limits in %1: %2").arg(where, error));
        out(QStringLiteral("Removed %1 %2 limit(s) from %3.\n")
                .arg(removed).arg(args.isEmpty() ? QStringLiteral("frozen") : QStringLiteral("tolerance"), where)
                .toLocal8Bit());
        return finishOutput();
    }
    if (action == QLatin1String("spec")) {
        if (args.size() != 1)
            return usageError(QStringLiteral("limits spec wants one CSV file"));
        return limitsSpec(store, source, where, args.first());
    }
    if (action != QLatin1String("freeze"))
        return usageError(QStringLiteral("limits wants freeze, list, clear or spec"));
    RecordReport::Filter filter;
    // --force is removed wherever it stands, so the remaining words must be option and value
    // pairs.
    const bool force = args.removeAll(QStringLiteral("--force")) > 0;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return usageError(QStringLiteral("%1 needs a value").arg(option));
        int status = 0;
        if (!filterOption(option, args.takeFirst(), &filter, &status))
            return usageError(QStringLiteral("unknown option %1").arg(option));
        if (status)
            return status;
    }
    // Equal dates are allowed, giving a one-day baseline.
    if (filter.since.isValid() && filter.until.isValid() && filter.since > filter.until)
        return usageError(QStringLiteral("--since is after --until"));
    QList<RecordStore::FrozenLimits> baseline;
    QList<RecordReport::BaselineFault> faults;
    QString error;
    if (!RecordReport::baseline(store, source, filter, &baseline, &faults, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
    // An empty baseline is a failure, not an empty freeze.
    if (baseline.isEmpty())
        return fail(QStringLiteral("no offsets in the baseline: nothing frozen"));
    // A baseline too short to know its spread, or one holding a change, would
    // judge every later report wrongly: refused unless forced, and then marked.
    for (const RecordReport::BaselineFault &fault : qAsConst(faults)) {
        // A series is one model, offset and station. A fault with no change recorded is one with
        // too few units.
        const QString series = QStringLiteral("%1 %2 at %3").arg(fault.printerType, fault.offset,
                                                              fault.station.isEmpty() ? QStringLiteral("(no host)")
                                                                                      : fault.station);
        const QString why = fault.change.isEmpty()
            ? QStringLiteral("%1 has %2 unit(s) in the baseline, fewer than %3").arg(series).arg(fault.units)
                  .arg(RecordReport::minimumUnits)
            : QStringLiteral("%1 changed in the baseline: %2 from %3 (%4), expected by chance %5")
                  .arg(series, fault.change.value(QStringLiteral("rule")).toString(),
                       fault.change.value(QStringLiteral("firstRecordedAt")).toString(),
                       fault.change.value(QStringLiteral("firstSerialNumber")).toString())
                  .arg(fault.change.value(QStringLiteral("expectedByChance")).toDouble(), 0, 'g', 2);
        std::fprintf(stderr, "qarecords: %s%s\n", safe(why).constData(),
                     force ? ": frozen anyway (--force)" : "");
    }
    // Every fault has already been reported above, before this refusal.
    if (!faults.isEmpty() && !force)
        return fail(QStringLiteral("nothing frozen: pick a longer or steadier baseline, or --force"));
    if (!faults.isEmpty()) {
        // A forced freeze is marked in every limit's frozenAt, whether or not its own series had a
        // fault.
        for (RecordStore::FrozenLimits &l : baseline)
            l.frozenAt += QStringLiteral(" forced");
    }
    // saveLimits also receives the --type model, which is empty when the option was not given.
    if (!store.saveLimits(source, filter.type, baseline, &error))
        return fail(QStringLiteral("cannot keep the limits in %1: %2").arg(where, error));
    // Limits with an empty station are the ones pooled over all stations; the rest belong to
    // single stations.
    int pooled = 0;
    for (const auto &l : baseline)
        pooled += l.station.isEmpty() ? 1 : 0;
    out(QStringLiteral("Froze the limits of %1 offset(s), and of each station's (%2), in %3.\n")
            .arg(pooled).arg(baseline.size() - pooled).arg(where).toLocal8Bit());
    return finishOutput();
}

int report(const RecordStore &store, RecordStore::Source source, const QString &where, QStringList args)
{
    RecordReport::Filter filter;
    QString htmlFile;
    bool json = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // --json is a flag; every other option takes the next word as its value.
        if (option == QLatin1String("--json")) {
            json = true;
            continue;
        }
        if (args.isEmpty())
            return usageError(QStringLiteral("%1 needs a value").arg(option));
        const QString value = args.takeFirst();
        int status = 0;
        if (filterOption(option, value, &filter, &status)) {
            if (status)
                return status;
        } else if (option == QLatin1String("--html")) {
            htmlFile = value;
        } else {
            return usageError(QStringLiteral("unknown option %1").arg(option));
        }
    }
    // Exactly one output is wanted: giving both or neither is a usage error.
    if (json == !htmlFile.isEmpty())
        return usageError(QStringLiteral("report wants one of --json and --html FILE"));
    if (filter.since.isValid() && filter.until.isValid() && filter.since > filter.until)
        return usageError(QStringLiteral("--since is after --until"));

    // A target that cannot be written is refused before the records are read.
    QString refusal;
    // Checked before compute, which may read many records.
    if (!json && !OutputFile::checkTarget(htmlFile, &refusal))
        return fail(QStringLiteral("cannot write %1: %2").arg(htmlFile, refusal));

    ReportProgress progress;
    auto step = [&](const QString &text) { progress.step(text); };
    RecordReport figures;
    QString error;
    if (!figures.compute(store, source, filter, step, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
    if (json) {
        // Each piece is written as it comes, and the callback stops the writer once a write has
        // failed. A writer error is reported here only when the output itself was fine; otherwise
        // finishOutput reports the output failure.
        if (!figures.writeJson([](const QByteArray &bytes) {
                out(bytes);
                return outputErrno == 0;
            }, &error) && outputErrno == 0)
            return fail(error);
        return finishOutput();
    }
    // The whole page is built in memory, then written through OutputFile and committed.
    const QByteArray page = ReportPage::html(figures, where, step);
    step(QStringLiteral("writing %1").arg(htmlFile));
    OutputFile file(htmlFile);
    if (!file.open() || !file.write(page) || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(htmlFile, file.errorString()));
    // Nothing went to standard output, so there is nothing for finishOutput to check.
    return 0;
}

// The HTML report draws its charts through Qt Widgets' graphics scene: it needs
// a QApplication, and a display it never shows anything on.
bool drawsCharts(int argc, char *argv[])
{
    // Reads the raw argv, because it decides which application object to create: --html anywhere
    // after report asks for charts.
    bool reportCommand = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "report") == 0)
            reportCommand = true;
        else if (reportCommand && qstrcmp(argv[i], "--html") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // A reader that goes away (`| head -1`) is a failed write like any other:
    // checked, said, status 1; not a death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Only one of QApplication and QCoreApplication is created. It is held as the base class, so
    // the rest of main does not care which one it is.
    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<QTemporaryDir> runtimeDir;
    if (drawsCharts(argc, argv)) {
        // The offscreen platform lets charts be drawn with no display present.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A GUI application wants a runtime folder; a report run from cron has none.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // A temporary folder, removed when runtimeDir goes out of scope as main returns.
            runtimeDir.reset(new QTemporaryDir);
            if (runtimeDir->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
        }
        application.reset(new QApplication(argc, argv));
    } else {
        application.reset(new QCoreApplication(argc, argv));
    }
    QCoreApplication &app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("qarecords"));

    // The arguments after the program name.
    QStringList args = app.arguments().mid(1);
    // Help wins wherever it appears among the arguments, and it exits 0 with the usage on standard
    // output.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out(usage);
        return 0;
    }
    // --local may stand anywhere on the command line.
    const bool forceLocal = args.removeAll(QStringLiteral("--local")) > 0;
    if (args.isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }

    // A store of an earlier release is brought up to date on first open: say so when it takes long.
    ReportProgress upgradeProgress;
    RecordStore store;
    store.setProgress([&](const QString &step) { upgradeProgress.step(step); });
    const QString command = args.takeFirst();
    // The server is read when one is configured, unless --local asks for this station's database.
    const RecordStore::Source source = store.hasServer() && !forceLocal ? RecordStore::Server : RecordStore::Local;
    // The SERVER column (pending or sent) appears only when reading the local store while a server
    // exists to send to.
    const bool showPending = source == RecordStore::Local && store.hasServer();
    const QString where = source == RecordStore::Server ? QStringLiteral("the records server")
                                                        : store.databasePath();

    // sync takes no arguments; sync with extra words falls through to the usage error below.
    if (command == QLatin1String("sync") && args.isEmpty()) {
        QString error;
        int sent = 0;
        // sent counts the records delivered even when the run then failed.
        const bool ok = store.sendPending(&error, &sent);
        // A failure with nothing sent says only what went wrong.
        if (ok || sent > 0)
            out(QStringLiteral("Sent %1 record(s) to the records server.\n").arg(sent).toLocal8Bit());
        const int status = finishOutput();
        return ok ? status : fail(error);
    }
    if (command == QLatin1String("import")) {
        if (args.isEmpty())
            return usageError(QStringLiteral("import needs a file or folder"));
        return importRecords(store, source, where, args);
    }
    if (command == QLatin1String("report"))
        return report(store, source, where, args);
    if (command == QLatin1String("limits"))
        return limits(store, source, where, args);

    QString serial;
    enum { List, Show, Csv, JsonLines } action;
    if (command == QLatin1String("list") && args.isEmpty()) {
        action = List;
    } else if (command == QLatin1String("show") && args.size() == 1) {
        action = Show;
        serial = args.first();
        // exportRecords asks readEach for every record by passing a null serial. An empty argument
        // is turned into a non-null empty string, so show "" asks for that serial instead.
        if (serial.isNull())
            serial = QStringLiteral("");
    } else if (command == QLatin1String("export") && args == QStringList{QStringLiteral("--csv")}) {
        action = Csv;
    } else if (command == QLatin1String("export") && args == QStringList{QStringLiteral("--jsonl")}) {
        action = JsonLines;
    } else {
        std::fputs(usage, stderr);
        return 2;
    }

    // Each action maps to one writer above, and each writer returns the exit status.
    switch (action) {
    case List:
        return listing(store, source, where, showPending);
    case Show:
        return history(store, source, where, serial, showPending);
    case Csv:
        return exportRecords(store, source, where, true);
    case JsonLines:
        return exportRecords(store, source, where, false);
    }
    // No enumerator reaches this; it keeps every path returning a status.
    return 2;
}
