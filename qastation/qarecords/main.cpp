// qarecords: reads the QA records the station wrote, from the same store
// (QL_RECORDS_DIR, QL_RECORDS_SERVER): list, one unit's history, exports,
// imports of exports and USB copies, and the QA office's report.
#include "recordexport.h"
#include "recordfields.h"
#include "recordimport.h"
#include "recordreport.h"
#include "recordstore.h"
#include "reportpage.h"
#include "reportprogress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

const char usage[] =
    "Usage: qarecords [--local] COMMAND\n"
    "  list                 one line per record, oldest first\n"
    "  show SERIAL          every field of every record of one unit\n"
    "  export --csv         all records as CSV (header row, RFC 4180 quoting)\n"
    "  export --jsonl       all records as JSON, one per line\n"
    "  sync                 send the records this station still holds for the server\n"
    "  import FILE|FOLDER...\n"
    "                       add records from JSON-lines exports or folders of USB copies\n"
    "                       (SERIAL_TIME.json); known uids are skipped, bad records refused\n"
    "  report [--since DATE] [--until DATE] [--type MODEL] (--json | --html FILE)\n"
    "                       ships, units, first-pass yield, checklist and offset figures;\n"
    "                       DATE as YYYY-MM-DD (UTC), MODEL QuillonMax, ZepraMax or MardelMax\n"
    "Records are read from the server in QL_RECORDS_SERVER when it is set (--local: from\n"
    "this station's database instead), else from QL_RECORDS_DIR (default /var/lib/qlmachineqa).\n";

void out(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "qarecords: %s\n", message.toLocal8Bit().constData());
    return 1;
}

QString printerValue(const QJsonObject &record, const char *field)
{
    return record.value(QStringLiteral("printer")).toObject().value(QLatin1String(field)).toString();
}

// "Name (badge)", the badge alone without a name, "-" when nobody was signed in.
QString operatorText(const QJsonObject &record)
{
    const QJsonObject person = record.value(QStringLiteral("operator")).toObject();
    const QString badge = person.value(QStringLiteral("badge")).toString();
    const QString name = person.value(QStringLiteral("name")).toString();
    if (badge.isEmpty())
        return QStringLiteral("-");
    return name.isEmpty() ? badge : QStringLiteral("%1 (%2)").arg(name, badge);
}

QByteArray listing(const QList<RecordStore::Stored> &records, bool showPending)
{
    QList<QStringList> rows;
    rows << QStringList{QStringLiteral("RECORDED (UTC)"), QStringLiteral("KIND"), QStringLiteral("SERIAL"),
                        QStringLiteral("TYPE"), QStringLiteral("SOFTWARE"), QStringLiteral("STATION"),
                        QStringLiteral("OPERATOR")};
    if (showPending)
        rows.first() << QStringLiteral("SERVER");
    for (const auto &stored : records) {
        const QJsonObject &r = stored.record;
        QStringList row{r.value(QStringLiteral("recordedAt")).toString(), r.value(QStringLiteral("kind")).toString(),
                        printerValue(r, "serialNumber"), printerValue(r, "printerType"),
                        printerValue(r, "softwareVersion"),
                        r.value(QStringLiteral("station")).toObject().value(QStringLiteral("host")).toString(),
                        operatorText(r)};
        if (showPending)
            row << (stored.pending ? QStringLiteral("pending") : QStringLiteral("sent"));
        // One record, one line, whatever a serial number holds.
        for (QString &field : row)
            field.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]")), QStringLiteral(" "));
        rows << row;
    }
    QList<int> widths;
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths << 0;
            widths[i] = qMax(widths[i], row[i].size());
        }
    }
    QByteArray text;
    for (const QStringList &row : rows) {
        QString line;
        for (int i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i];
        text += line.toUtf8() + '\n';
    }
    return text;
}

QByteArray history(const QList<RecordStore::Stored> &records, bool showPending)
{
    QList<QJsonObject> plain;
    for (const auto &stored : records)
        plain << stored.record;
    const QStringList columns = RecordFields::columns(plain);
    int width = 0;
    for (const QString &column : columns)
        width = qMax(width, column.size());
    QByteArray text;
    for (int i = 0; i < records.size(); ++i) {
        if (i > 0)
            text += '\n';
        QString heading = QStringLiteral("Record %1 of %2").arg(i + 1).arg(records.size());
        if (showPending && records[i].pending)
            heading += QStringLiteral(" (not on the server yet)");
        text += heading.toUtf8() + '\n';
        for (const QString &column : columns)
            text += (column + QLatin1Char(':')).leftJustified(width + 2).toUtf8()
                + RecordFields::flatValue(records[i].record, column).toUtf8() + '\n';
    }
    return text;
}

int usageError(const QString &message)
{
    std::fprintf(stderr, "qarecords: %s\n", message.toLocal8Bit().constData());
    std::fputs(usage, stderr);
    return 2;
}

int importRecords(const RecordStore &store, RecordStore::Source target, const QString &where,
                  const QStringList &paths)
{
    RecordImport import(store, target, [](const QString &place, const QString &why) {
        std::fprintf(stderr, "%s: %s\n", place.toLocal8Bit().constData(), why.toLocal8Bit().constData());
    });
    bool ok = true;
    for (const QString &path : paths) {
        if (!(ok = import.importPath(path)))
            break;
    }
    ok = ok && import.finish();
    std::printf("Added %d record(s), skipped %d already in %s, refused %d.\n", import.added(), import.skipped(),
                where.toLocal8Bit().constData(), import.refused());
    std::fflush(stdout);
    if (!ok)
        return fail(QStringLiteral("cannot write the records into %1: %2").arg(where, import.error()));
    return import.refused() > 0 ? 1 : 0;
}

int report(const RecordStore &store, RecordStore::Source source, const QString &where, QStringList args)
{
    RecordReport::Filter filter;
    QString htmlFile;
    bool json = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--json")) {
            json = true;
            continue;
        }
        if (args.isEmpty())
            return usageError(QStringLiteral("%1 needs a value").arg(option));
        const QString value = args.takeFirst();
        if (option == QLatin1String("--since") || option == QLatin1String("--until")) {
            const QDate day = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!day.isValid() || value.size() != 10)
                return usageError(QStringLiteral("%1 wants a date as YYYY-MM-DD, not \"%2\"").arg(option, value));
            (option == QLatin1String("--since") ? filter.since : filter.until) = day;
        } else if (option == QLatin1String("--type")) {
            if (!QStringList{"QuillonMax", "ZepraMax", "MardelMax"}.contains(value))
                return usageError(QStringLiteral("--type is QuillonMax, ZepraMax or MardelMax, not \"%1\"").arg(value));
            filter.type = value;
        } else if (option == QLatin1String("--html")) {
            htmlFile = value;
        } else {
            return usageError(QStringLiteral("unknown option %1").arg(option));
        }
    }
    if (json == !htmlFile.isEmpty())
        return usageError(QStringLiteral("report wants one of --json and --html FILE"));
    if (filter.since.isValid() && filter.until.isValid() && filter.since > filter.until)
        return usageError(QStringLiteral("--since is after --until"));

    ReportProgress progress;
    auto step = [&](const QString &text) { progress.step(text); };
    RecordReport figures;
    QString error;
    if (!figures.compute(store, source, filter, step, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));
    if (json) {
        out(QJsonDocument(figures.figures()).toJson(QJsonDocument::Indented));
        return std::fflush(stdout) == 0 ? 0 : fail(QStringLiteral("cannot write the output"));
    }
    const QByteArray page = ReportPage::html(figures, where, step);
    step(QStringLiteral("writing %1").arg(htmlFile));
    QSaveFile file(htmlFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(htmlFile, file.errorString()));
    return 0;
}

// The HTML report draws its charts through Qt Widgets' graphics scene: it needs
// a QApplication, and a display it never shows anything on.
bool drawsCharts(int argc, char *argv[])
{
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
    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<QTemporaryDir> runtimeDir;
    if (drawsCharts(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A GUI application wants a runtime folder; a report run from cron has none.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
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

    QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out(usage);
        return 0;
    }
    const bool forceLocal = args.removeAll(QStringLiteral("--local")) > 0;
    if (args.isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }

    const RecordStore store;
    const QString command = args.takeFirst();
    const RecordStore::Source source = store.hasServer() && !forceLocal ? RecordStore::Server : RecordStore::Local;
    const bool showPending = source == RecordStore::Local && store.hasServer();
    const QString where = source == RecordStore::Server ? QStringLiteral("the records server")
                                                        : store.databasePath();

    if (command == QLatin1String("sync") && args.isEmpty()) {
        QString error;
        int sent = 0;
        const bool ok = store.sendPending(&error, &sent);
        // A failure with nothing sent says only what went wrong.
        if (ok || sent > 0)
            std::printf("Sent %d record(s) to the records server.\n", sent);
        std::fflush(stdout);
        return ok ? 0 : fail(error);
    }
    if (command == QLatin1String("import")) {
        if (args.isEmpty())
            return usageError(QStringLiteral("import needs a file or folder"));
        return importRecords(store, source, where, args);
    }
    if (command == QLatin1String("report"))
        return report(store, source, where, args);

    QString serial;
    enum { List, Show, Csv, JsonLines } action;
    if (command == QLatin1String("list") && args.isEmpty()) {
        action = List;
    } else if (command == QLatin1String("show") && args.size() == 1) {
        action = Show;
        serial = args.first();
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

    QList<RecordStore::Stored> records;
    QString error;
    if (!store.read(source, serial, &records, &error))
        return fail(QStringLiteral("cannot read the records from %1: %2").arg(where, error));

    QList<QJsonObject> plain;
    for (const auto &stored : records)
        plain << stored.record;
    switch (action) {
    case List:
        out(listing(records, showPending));
        break;
    case Show:
        if (records.isEmpty())
            return fail(QStringLiteral("no records of %1 in %2").arg(serial, where));
        out(history(records, showPending));
        break;
    case Csv:
        out(RecordExport::csv(plain));
        break;
    case JsonLines:
        out(RecordExport::jsonLines(plain));
        break;
    }
    return std::fflush(stdout) == 0 ? 0 : fail(QStringLiteral("cannot write the output"));
}
