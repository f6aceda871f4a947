// Benchmark of the QA records: generates the records of several stations (three
// printer types, some units unshipped and shipped again, failing boxes, drifting
// and stray offsets) as a JSON-lines export, then times `qarecords import` and
// `qarecords report` on it beside floors measured in the same run: for the
// import a plain loop that parses each line and inserts it (Python's json and
// sqlite3, one transaction, the same table and indexes), for the report a plain
// SQL read of the same rows. `--keep DIR` keeps the export, the store and the pages.
#include "recordfields.h"
#include "recordstore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>
#include <fcntl.h>
#include <malloc.h>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Handed to posix_spawn so that each child gets this process's environment, including the
// QL_RECORDS_DIR and QL_RECORDS_SERVER values set with qputenv just before each run.
extern char **environ;

namespace {

// A printer type: the prefix that starts its serial numbers and its checklist boxes. The order of
// the boxes matters, because box i fails at a rate of 0.002 + 0.02 / (i + 1).
struct Type {
    QString name;
    QString prefix;
    QStringList boxes;
};

// Each record draws an index into this list. That index also sets the offsets' base through 40 *
// typeIndex, so the types' offset bands sit 40 apart.
const QList<Type> types = {
    {"QuillonMax", "VKQM", {"headOffsetsBox", "horizOffsetsBox", "cutterOffsetsBox", "darknessBox", "usbDriveBox",
                            "serialNumberBox", "ethernetBox", "headCompleteBox", "horizCompleteBox",
                            "cutterCompleteBox", "darknessCompleteBox"}},
    {"ZepraMax", "VKZM", {"offsetsBox", "darknessBox", "antennaBox", "ethernetTestBox", "cutterCompleteBox",
                          "darknessCompleteBox"}},
    {"MardelMax", "VKMM", {"offsetsBox", "darknessBox", "antennaBox", "ethernetTestBox", "cutterCompleteBox",
                           "darknessCompleteBox"}},
};
// Offset i is centred on 100 * (i + 1) plus the type's shift. The fifth name, if there is one,
// also drifts across the run.
const QStringList offsetNames = RecordFields::offsets();
// Only stations[1] and stations[2] get the planted shift under --shift. The count of this list is
// printed as the number of stations.
const QStringList stations = {"qa-line1", "qa-line2", "qa-line3", "qa-rework", "qa-usb-only"};

// Box–Muller: a standard normal value from two uniform draws. generateDouble can return 0, so u is
// clamped to 1e-12 to keep log finite, which caps the magnitude near sqrt(-2 ln 1e-12) ≈ 7.4.
double normal(QRandomGenerator &random)
{
    const double u = std::max(random.generateDouble(), 1e-12);
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * random.generateDouble());
}

// `shifted`: a planted shift, five sigma up, of the first two offsets.
QJsonObject makeRecord(QRandomGenerator &random, const QDateTime &at, const QString &kind, int typeIndex,
                       const QString &serial, const QString &station, double progress, bool shifted)
{
    // typeIndex must be a valid index into types; generate only passes values drawn with
    // bounded(types.size()).
    const Type &type = types[typeIndex];
    QJsonObject checklist;
    for (int i = 0; i < type.boxes.size(); ++i) {
        // Some boxes fail more than others: a Pareto worth reading.
        const double failRate = 0.002 + 0.02 / (i + 1);
        const double roll = random.generateDouble();
        // There are three bands on one roll. For box 0, failRate is 0.022: below 0.022 is failed,
        // up to 0.0352 is untouched, and the rest passed. For box 1 the bands end at 0.012 and
        // 0.0192.
        checklist.insert(type.boxes[i], roll < failRate ? "failed" : roll < failRate * 1.6 ? "untouched" : "passed");
    }
    QJsonObject offsets;
    for (int i = 0; i < offsetNames.size(); ++i) {
        // For example, offset 0 of type 1 has mean 140 and sigma 3. The +15 planted shift below is
        // therefore five sigma.
        double value = 100 * (i + 1) + 40 * typeIndex + 3 * normal(random);
        if (i == 4)
            value += 6 * progress; // a slow drift on the line
        // About 0.2% of values jump 25 up or down, with the direction chosen by a fair bounded(2).
        if (random.generateDouble() < 0.002)
            value += (random.bounded(2) ? 1 : -1) * 25; // a stray unit
        if (shifted && i < 2)
            value += 15;
        // Stored as the text of a rounded integer, such as "140", not as a JSON number.
        offsets.insert(offsetNames[i], QString::number(qRound(value)));
    }
    static const QStringList badges = {"OP1001", "OP1002", "OP1003", "OP1004", "OP1005", "OP1006"};
    // Draws 0..6 over six badges. The value 6, about one record in seven, means no operator, and
    // the field becomes JSON null.
    const int badge = random.bounded(badges.size() + 1);
    const QJsonValue person = badge == badges.size()
        ? QJsonValue()
        : QJsonValue(QJsonObject{{"badge", badges[badge]}, {"name", QStringLiteral("Operator %1").arg(badge + 1)}});
    // About 1% of records carry a label scan that does not match, with a fixed serial and matches
    // false.
    const bool matches = random.generateDouble() > 0.01;
    // The uid joins the serial with a millisecond timestamp. An unship record gets an empty
    // checklist, while its offsets are still drawn.
    return {
        {"operator", person},
        {"labelScan", QJsonObject{{"serialNumber", matches ? serial : QStringLiteral("VKXX00000000")}, {"matches", matches}}},
        {"uid", QStringLiteral("%1-%2").arg(serial, at.toString("yyyyMMddHHmmsszzz"))},
        {"recordedAt", at.toString(Qt::ISODateWithMs)},
        {"kind", kind},
        {"station", QJsonObject{{"host", station}, {"version", "3.0.5.5"}}},
        {"printer", QJsonObject{{"serialNumber", serial}, {"printerType", type.name}, {"macId", "00:1b:2c:3d:4e:5f"},
                                {"softwareVersion", "2.1.0-14-g3f2a1c"}, {"firmwareVersion", "4.2.7"},
                                {"printerMileage", "18342"}, {"supplyType", "1"}, {"supplyFormat", "102x152"},
                                {"ribbonSKU", "R-110"}, {"ribbon2SKU", ""}}},
        {"offsets", offsets},
        {"checklist", kind == "unship" ? QJsonObject() : checklist},
        {"tests", QJsonObject{{"usbDriveTests", QJsonArray{3}}, {"wrapBackTests", QJsonArray{true}},
                              {"cutterCycles", 2}, {"testPages", QJsonArray{QJsonObject{{"file", "PrintTemplate"},
                                                                                       {"copies", 1}}}},
                              {"since", at.addSecs(-900).toString(Qt::ISODateWithMs)}}},
    };
}

// Writes `count` records over 60 days into `path`; with `shift`, from the 31st
// day two stations' first two offsets stand five sigma higher.
void generate(const QString &path, int count, bool shift)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bench_records: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    // The seed is fixed, so the same count and flag give the same file on every run, and timings
    // compare across runs.
    QRandomGenerator random(20261213);
    const QDateTime start(QDate(2026, 10, 1), QTime(6, 0), Qt::UTC);
    // Sixty days in milliseconds is 5,184,000,000, beyond 32 bits, hence the 64-bit literal.
    const qint64 span = 60LL * 24 * 3600 * 1000;
    // Numbers, not texts: the benchmark's own memory stays small beside what it measures.
    struct Unit {
        int number;
        int type;
    };
    std::vector<Unit> shipped;
    for (int i = 0; i < count; ++i) {
        // progress runs over [0, 1). With count 100000, record 50000 lands exactly 30 days after
        // the start, and from there the shift applies, since progress >= 0.5.
        const double progress = double(i) / count;
        const QDateTime at = start.addMSecs(qint64(progress * span));
        const QString station = stations[random.bounded(stations.size())];
        const double roll = random.generateDouble();
        // This draw and the roll above are taken on every record, whichever branch follows, so the
        // sequence of random draws stays in step.
        QString kind = random.bounded(10) == 0 ? "military ship" : "ship";
        Unit unit;
        // After the first unit, about 3% of records reuse an earlier unit, and half of those
        // become unship. A reused unit is not pushed again, so each number appears once in
        // shipped.
        if (roll < 0.03 && !shipped.empty()) {
            // An earlier unit comes back: unshipped, or shipped once more.
            unit = shipped[random.bounded(int(shipped.size()))];
            if (random.bounded(2) == 0)
                kind = "unship";
        } else {
            unit.type = random.bounded(types.size());
            // Numbers grow with i, so each new unit's serial differs from every other new unit's
            // serial.
            unit.number = 24100000 + i;
            shipped.push_back(unit);
        }
        const QString serial = types[unit.type].prefix + QString::number(unit.number);
        // A record is shifted only when it is in the second half, comes from line2 or line3, and
        // --shift was given. Returned units are shifted by the same rule.
        const bool shifted = shift && progress >= 0.5 && (station == stations[1] || station == stations[2]);
        // Compact JSON with a line feed after each record gives one record per line.
        file.write(QJsonDocument(makeRecord(random, at, kind, unit.type, serial, station, progress, shifted))
                       .toJson(QJsonDocument::Compact) + '\n');
    }
}

// status stays -1 when the child did not exit normally. peakKiB is ru_maxrss, which on Linux is in
// kilobytes.
struct Run {
    int status = -1;
    double seconds = 0;
    long peakKiB = 0;
};

// Runs a program to its end and measures it: time, and its own peak memory.
Run run(const QStringList &arguments, const QByteArray &outFile = "/dev/null")
{
    // bytes owns the encoded arguments, and argv only points into them, so bytes must outlive the
    // spawn. argv ends with the null that posix_spawn needs.
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to outFile, created or truncated. Its standard error stays
    // this process's own.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run result;
    QElapsedTimer clock;
    // The timer starts before the spawn, so the figure includes process start-up.
    clock.start();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a full path. That holds for qarecords,
    // /usr/bin/python3 and /usr/bin/sqlite3 here.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("bench_records: spawn");
        std::exit(1);
    }
    int status = 0;
    rusage usage {};
    // wait4 returns the resource usage of that one child, so the peak memory is its own.
    wait4(pid, &status, 0, &usage);
    result.seconds = clock.nsecsElapsed() / 1e9;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKiB = usage.ru_maxrss;
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// Any child that exits nonzero, or not normally (status -1), ends the benchmark with status 1.
void check(const Run &result, const char *what)
{
    if (result.status != 0) {
        std::fprintf(stderr, "bench_records: %s failed (status %d)\n", what, result.status);
        std::exit(1);
    }
}

// The import's floor: parse each line, take out the columns the report reads
// (checklist, offsets, operator, label scan, whether the ship is its unit's
// first, kept true as records arrive in any order), insert it, one
// transaction, the store's table and indexes (SQLite only).
const char plainImport[] = R"py(
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[2])
db.execute("PRAGMA journal_mode=WAL")
db.execute("PRAGMA synchronous=FULL")
db.execute("CREATE TABLE qa_records (uid TEXT PRIMARY KEY, recorded_at TEXT NOT NULL, kind TEXT NOT NULL,"
           " serial_number TEXT NOT NULL, printer_type TEXT NOT NULL, station TEXT NOT NULL, record TEXT NOT NULL,"
           " checklist TEXT NOT NULL, offsets TEXT NOT NULL, operator_badge TEXT, operator_name TEXT,"
           " label_scan INTEGER, first_ship INTEGER NOT NULL)")
db.execute("CREATE INDEX s ON qa_records (serial_number, recorded_at)")
db.execute("CREATE INDEX t ON qa_records (recorded_at)")
SHIPS = ("ship", "military ship")
def joined(pairs):
    return "\x1e".join(k + "\x1f" + v for k, v in sorted(pairs))
def number(v):
    try:
        x = float(v)
        return repr(int(x)) if x == int(x) else repr(x)
    except (TypeError, ValueError, OverflowError):
        return None
with db:
    for line in open(sys.argv[1], encoding="utf-8"):
        r = json.loads(line)
        p = r.get("printer", {})
        serial, at, uid, kind = p.get("serialNumber", ""), r["recordedAt"], r["uid"], r["kind"]
        checklist = joined((k, {"passed": "p", "failed": "f", "untouched": "u"}.get(v, "o"))
                           for k, v in (r.get("checklist") or {}).items())
        offsets = joined((k, n) for k, n in ((k, number(v)) for k, v in (r.get("offsets") or {}).items()) if n)
        person = r.get("operator") or {}
        scan = r.get("labelScan")
        first = 0
        if kind in SHIPS:
            first = 0 if db.execute("SELECT 1 FROM qa_records WHERE serial_number = ? AND kind IN (?, ?) AND"
                                    " (recorded_at < ? OR (recorded_at = ? AND uid < ?))",
                                    (serial, *SHIPS, at, at, uid)).fetchone() else 1
        cur = db.execute("INSERT INTO qa_records VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (uid) DO NOTHING",
                         (uid, at, kind, serial, p.get("printerType", ""), r.get("station", {}).get("host", ""),
                          json.dumps(r, separators=(",", ":")), checklist, offsets, person.get("badge"),
                          person.get("name"), None if scan is None else int(bool(scan.get("matches"))), first))
        if cur.rowcount and kind in SHIPS:
            db.execute("UPDATE qa_records SET first_ship = 0 WHERE serial_number = ? AND first_ship = 1 AND"
                       " (recorded_at > ? OR (recorded_at = ? AND uid > ?))", (serial, at, at, uid))
)py";

// The same records as another tool writes them: keys in another order, spaces
// after the separators.
const char otherForm[] = R"py(
import json, sys
with open(sys.argv[2], "w", encoding="utf-8") as out:
    for line in open(sys.argv[1], encoding="utf-8"):
        r = json.loads(line)
        out.write(json.dumps(dict(reversed(list(r.items()))), separators=(", ", ": ")) + "\n")
)py";

// The report's floor: every row and every column of the store read by SQLite's
// own command-line program, the output thrown away.
double sqliteRead(const QString &database)
{
    // The fixed path to sqlite3 is used because run does not search PATH. Output goes to the
    // default /dev/null.
    const Run read = run({"/usr/bin/sqlite3", database, "SELECT * FROM qa_records"});
    if (read.status != 0) {
        std::fprintf(stderr, "bench_records: sqlite3 could not read %s\n", qPrintable(database));
        std::exit(1);
    }
    return read.seconds;
}

// The report's floor: every row of the store read with one plain query, as the
// report's first step reads them.
double plainRead(const RecordStore &store, RecordStore::Source source, int *rows)
{
    // *rows is reset on every call, so repeated calls in main leave the last count.
    QElapsedTimer clock;
    QString error;
    *rows = 0;
    clock.start();
    const bool ok = store.withDatabase(source, [&](QSqlDatabase &db, QString *) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // A forward-only query fetches row by row without caching rows already read.
        if (!query.exec("SELECT uid, recorded_at, kind, serial_number, printer_type, station, record FROM qa_records"))
            return false;
        qint64 bytes = 0;
        while (query.next()) {
            // Summing the record column's length makes each row's largest value actually fetched.
            bytes += query.value(6).toString().size();
            ++*rows;
        }
        // An empty store returns false here, which ends the run as a failed plain read.
        return bytes > 0;
    }, &error);
    if (!ok) {
        std::fprintf(stderr, "bench_records: plain read failed %s\n", qPrintable(error));
        std::exit(1);
    }
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The default is 100,000 records, and the tenth is count / 10.
    int count = 100000;
    QString keep;
    bool postgres = false;
    bool shift = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // toInt returns 0 for text that is not a number, so such a value is taken as zero records.
        if (args[i] == "--records" && i + 1 < args.size())
            count = args[++i].toInt();
        else if (args[i] == "--keep" && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == "--postgres")
            postgres = true;
        else if (args[i] == "--shift")
            shift = true;
        else {
            std::fprintf(stderr, "usage: bench_records [--records N] [--keep DIR] [--postgres] [--shift]\n"
                                 "  --postgres: against the server in QA_TEST_POSTGRES (run it under %s)\n"
                                 "  --shift: records with a planted shift, many values beyond the limits\n",
                         QA_WITH_POSTGRES);
            return 2;
        }
    }
    // The QARECORDS environment variable overrides the qarecords program next to this binary.
    const QString qarecords = qEnvironmentVariable("QARECORDS", QCoreApplication::applicationDirPath() + "/qarecords");
    if (postgres && qEnvironmentVariable("QA_TEST_POSTGRES").isEmpty()) {
        std::fprintf(stderr, "bench_records: --postgres needs QA_TEST_POSTGRES: run it under %s\n", QA_WITH_POSTGRES);
        return 1;
    }
    QTemporaryDir temporary;
    // The QTemporaryDir is removed at exit. With --keep, the given directory is used and kept.
    const QString dir = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(dir);
    const QString store = dir + "/store";
    // Each run starts from an empty store, so the first import inserts every record.
    QDir(store).removeRecursively();
    qputenv("QL_RECORDS_DIR", QFile::encodeName(store));
    if (postgres)
        qputenv("QL_RECORDS_SERVER", qgetenv("QA_TEST_POSTGRES"));
    else
        qunsetenv("QL_RECORDS_SERVER");
    const RecordStore records;
    const RecordStore::Source source = postgres ? RecordStore::Server : RecordStore::Local;

    const QString small = dir + "/records-small.jsonl";
    const QString export_ = dir + "/records.jsonl";
    QElapsedTimer clock;
    clock.start();
    // Both files use the same seed. The tenth gets its own count, so its timestamps are spread
    // over the same sixty days.
    generate(export_, count, shift);
    generate(small, count / 10, shift);
    // A spawned program's peak memory starts from ours: give back what generating took.
    malloc_trim(0);
    // The time covers generating both files.
    const double generated = clock.nsecsElapsed() / 1e9;
    std::printf("store: %s, %d records of %d stations, three printer types%s (generated in %.1f s, %.0f MB)\n",
                postgres ? "PostgreSQL" : "SQLite", count, int(stations.size()),
                shift ? ", a planted shift" : "", generated, QFileInfo(export_).size() / 1e6);

    // A tenth first, in a store of its own: the peak memory of the commands there
    // beside the whole store's shows whether they grow with the store.
    const QByteArray smallStore = QFile::encodeName(dir + "/store-small");
    QDir(dir + "/store-small").removeRecursively();
    // The tenth's commands use their own store, then the variable is put back to the main store
    // for the full runs.
    qputenv("QL_RECORDS_DIR", smallStore);
    const Run smallImport = run({qarecords, "--local", "import", small});
    check(smallImport, "import of a tenth");
    const Run smallList = run({qarecords, "--local", "list"});
    check(smallList, "list of a tenth");
    const Run smallReport = run({qarecords, "--local", "report", "--json"});
    check(smallReport, "report of a tenth");
    const Run smallHtml = run({qarecords, "--local", "report", "--html", dir + "/report-small.html"});
    check(smallHtml, "report --html of a tenth");
    qputenv("QL_RECORDS_DIR", QFile::encodeName(store));

    // The second import of the same file meets only known uids, which the printout reports as all
    // skipped.
    const Run imported = run({qarecords, "import", export_});
    check(imported, "import");
    const Run again = run({qarecords, "import", export_});
    check(again, "second import");
    Run floorImport, otherImport, otherFloor;
    // The Python floors are SQLite-only, since the script writes a SQLite file.
    if (!postgres) {
        // The script creates its table without IF NOT EXISTS, so an old file would make it fail.
        QFile::remove(dir + "/plain.sqlite");
        // With -c, the script's sys.argv[1] and sys.argv[2] are the export and the database path.
        floorImport = run({"/usr/bin/python3", "-c", plainImport, export_, dir + "/plain.sqlite"});
        check(floorImport, "the plain import in Python");
        // Records in another tool's form, into stores of their own.
        const QString other = dir + "/records-other-form.jsonl";
        check(run({"/usr/bin/python3", "-c", otherForm, export_, other}), "rewriting the records in another form");
        QDir(dir + "/store-other").removeRecursively();
        // A separate store is used because in the main store every uid of the rewritten file would
        // already be known and skipped.
        qputenv("QL_RECORDS_DIR", QFile::encodeName(dir + "/store-other"));
        otherImport = run({qarecords, "import", other});
        check(otherImport, "import of another form");
        qputenv("QL_RECORDS_DIR", QFile::encodeName(store));
        QFile::remove(dir + "/plain-other.sqlite");
        otherFloor = run({"/usr/bin/python3", "-c", plainImport, other, dir + "/plain-other.sqlite"});
        check(otherFloor, "the plain import of another form in Python");
        QFile::remove(other);
    }

    int rows = 0;
    double floor = 0;
    // The floor is the fastest of three reads. Only the plain read counts rows; with SQLite the
    // count of rows is taken as the record count.
    if (postgres) {
        floor = plainRead(records, source, &rows);
        for (int i = 0; i < 2; ++i)
            floor = std::min(floor, plainRead(records, source, &rows));
    } else {
        rows = count;
        floor = sqliteRead(records.databasePath());
        for (int i = 0; i < 2; ++i)
            floor = std::min(floor, sqliteRead(records.databasePath()));
    }
    const Run list = run({qarecords, "list"});
    check(list, "list");
    // The report goes to its standard output, which is captured in report.json.
    const Run json = run({qarecords, "report", "--json"}, QFile::encodeName(dir + "/report.json"));
    check(json, "report --json");
    const Run html = run({qarecords, "report", "--html", dir + "/report.html"});
    check(html, "report --html");
    // One day of the store, as the office reads it most days.
    const Run dayJson = run({qarecords, "report", "--since", "2026-11-15", "--until", "2026-11-15", "--json"});
    check(dayJson, "report --json of one day");
    const Run dayHtml = run({qarecords, "report", "--since", "2026-11-15", "--until", "2026-11-15", "--html",
                             dir + "/report-day.html"});
    check(dayHtml, "report --html of one day");
    // With a baseline frozen (the first half; forced, as one offset drifts all along).
    const Run freeze = run({qarecords, "limits", "freeze", "--until", "2026-10-30", "--force"});
    check(freeze, "limits freeze");
    const Run frozen = run({qarecords, "report", "--json"}, QFile::encodeName(dir + "/report-frozen.json"));
    check(frozen, "report --json against frozen limits");

    // peakKiB / 1024 is integer division, so the MiB figures are rounded down.
    const long mib = 1024;
    std::printf("import:          %8.0f records/s  (%.2f s; peak memory %ld MiB, %ld MiB for a tenth of the file)\n",
                count / imported.seconds, imported.seconds, imported.peakKiB / mib, smallImport.peakKiB / mib);
    if (!postgres) {
        std::printf("  floor:         %8.0f records/s  (%.2f s: Python json + sqlite3, the same columns, one transaction)"
                    " -> import = %.2f x floor\n",
                    count / floorImport.seconds, floorImport.seconds, imported.seconds / floorImport.seconds);
        std::printf("  another form:  %8.2f s against %.2f s -> %.2f x floor\n", otherImport.seconds,
                    otherFloor.seconds, otherImport.seconds / otherFloor.seconds);
    }
    // Records per second use the full count even though every record was skipped.
    std::printf("import again:    %8.0f records/s  (every uid known: all skipped)\n", count / again.seconds);
    std::printf("floor:           %8.2f s          (%s of the %d rows)\n", floor,
                postgres ? "plain SQL read" : "sqlite3 STORE 'SELECT * FROM qa_records' > /dev/null", rows);
    std::printf("list:            %8.2f s = %.1f x floor (peak memory %ld MiB, %ld MiB for a tenth of the records)\n",
                list.seconds, list.seconds / floor, list.peakKiB / mib, smallList.peakKiB / mib);
    std::printf("report --json:   %8.2f s = %.1f x floor (peak memory %ld MiB, %ld MiB for a tenth of the records)\n",
                json.seconds, json.seconds / floor, json.peakKiB / mib, smallReport.peakKiB / mib);
    std::printf("  frozen limits: %8.2f s = %.1f x floor (peak memory %ld MiB)\n", frozen.seconds,
                frozen.seconds / floor, frozen.peakKiB / mib);
    std::printf("report --html:   %8.2f s = %.1f x floor (%.1f MB page, peak memory %ld MiB, %ld MiB for a tenth)\n",
                html.seconds, html.seconds / floor, QFileInfo(dir + "/report.html").size() / 1e6, html.peakKiB / mib,
                smallHtml.peakKiB / mib);
    std::printf("one day:         %8.3f s --json, %.3f s --html\n", dayJson.seconds, dayHtml.seconds);
    // Only a kept directory is worth naming, because the temporary one is gone at exit.
    if (!keep.isEmpty())
        std::printf("kept in %s: records.jsonl, store/, report.json, report.html\n", qPrintable(dir));
    return 0;
}
