// qarecords: reads the QA records the station wrote, from the same store
// (QL_RECORDS_DIR, QL_RECORDS_SERVER): list, one unit's history, exports.
#include "recordexport.h"
#include "recordfields.h"
#include "recordstore.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

const char usage[] =
    "Usage: qarecords [--local] COMMAND\n"
    "  list                 one line per record, oldest first\n"
    "  show SERIAL          every field of every record of one unit\n"
    "  export --csv         all records as CSV (header row, RFC 4180 quoting)\n"
    "  export --jsonl       all records as JSON, one per line\n"
    "  sync                 send the records this station still holds for the server\n"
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

QByteArray listing(const QList<RecordStore::Stored> &records, bool showPending)
{
    QList<QStringList> rows;
    rows << QStringList{QStringLiteral("RECORDED (UTC)"), QStringLiteral("KIND"), QStringLiteral("SERIAL"),
                        QStringLiteral("TYPE"), QStringLiteral("SOFTWARE"), QStringLiteral("STATION")};
    if (showPending)
        rows.first() << QStringLiteral("SERVER");
    for (const auto &stored : records) {
        const QJsonObject &r = stored.record;
        QStringList row{r.value(QStringLiteral("recordedAt")).toString(), r.value(QStringLiteral("kind")).toString(),
                        printerValue(r, "serialNumber"), printerValue(r, "printerType"),
                        printerValue(r, "softwareVersion"),
                        r.value(QStringLiteral("station")).toObject().value(QStringLiteral("host")).toString()};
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
        std::printf("Sent %d record(s) to the records server.\n", sent);
        return ok ? 0 : fail(error);
    }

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
