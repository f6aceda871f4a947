// The figures a QA engineer reads from the records: ships, units, first-pass
// yield, the checklist boxes that fail, and every offset's limits, capability
// and the sustained changes found in it, per station. Computed once; the JSON
// and the HTML report both show these figures.
#pragma once

#include "flatjson.h"
#include "offsetlimits.h"
#include "offsetsignals.h"
#include "recordstore.h"
#include "reportrows.h"
#include "spooledarray.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <map>
#include <memory>

class QSqlDatabase;

class RecordReport
{
public:
    struct Filter {
        QDate since; // first day, UTC; null: from the first record
        QDate until; // last day, UTC, included; null: to the last record
        QString type; // printer type; empty: all
    };
    // A point a chart or a table shows.
    struct Point {
        qint64 at = 0; // ms since the epoch, UTC
        double value = 0;
    };
    // One offset of one printer type at one station, in time order. Charts keep
    // every point while they fit the chart's pixels, then the daily means.
    struct StationSeries {
        QString station;
        OffsetLimits::Moments moments;
        OffsetLimits::Limits limits; // what its points are judged against
        QVector<Point> points; // empty once more than maxPoints
        QVector<Point> movingRanges; // likewise
        bool thinned = false;
        struct Day {
            double sum = 0;
            qint64 n = 0;
            double movingRanges = 0;
            qint64 ranges = 0;
        };
        QMap<qint64, Day> days; // by the day's first ms
        Day *today = nullptr; // the entry of the last point's day
        qint64 todayKey = -1;
        qint64 beyondMovingRange = 0;
        std::shared_ptr<OffsetSignals::Detector> detector; // made in the judging pass
        double last = 0;
        // The records (their place in the judging pass) of the detector's last
        // values, a ring as long as its window, and those where its signals began
        // and were raised, by signal; their units are read once the pass is over.
        QVector<qint64> recentRecords;
        qint64 firstRecord = -1; // of its first value judged
        struct Records {
            qint64 first = -1, alarm = -1;
        };
        QHash<int, Records> signalRecords;
    };
    // A point beyond the limits, as the tables list it.
    struct OutPoint {
        QString serialNumber, recordedAt, station;
        double value = 0;
    };
    // One offset of one printer type: what its control chart shows.
    struct ControlSeries {
        QString printerType;
        QString offset;
        OffsetLimits::Moments moments;
        OffsetLimits::Limits limits;
        bool frozen = false; // limits frozen in the store
        bool forced = false; // ... by a freeze that overrode its checks
        OffsetLimits::Within within; // sigma pooled inside the stations
        OffsetLimits::Tolerance tolerance;
        qint64 withinSpec = 0;
        qint64 beyondLimits = 0; // values beyond the limits
        QList<OutPoint> outOfControl; // the first pageRows() of them
        // The units of those values, each once, in time order (the JSON's list).
        std::shared_ptr<SpooledArray> unitsBeyond;
        QList<StationSeries> stations; // by name
        // The station's place in `stations`, added if new; `key` a number the
        // caller gives each station name, to find it again without comparing names.
        int station(const QString &name, int key = -1);
        QVector<int> stationAt; // by key: the place + 1, 0 when not known yet
        int placeOf(const QString &name); // by name, added if new
    };
    // A signal with the units where it began and where it was raised, and how
    // many signals that strong chance alone would give over the whole report.
    struct Signal {
        QString printerType, offset, station;
        OffsetSignals::Signal found;
        QString firstSerialNumber, firstRecordedAt, alarmSerialNumber, alarmRecordedAt;
        double expectedByChance = 0;
        double strength = 0; // the peak over the report's threshold
        QJsonObject toJson() const;
    };
    // A series that refuses to be a baseline, and why (for `limits freeze`).
    struct BaselineFault {
        QString printerType, offset, station;
        qint64 units = 0; // too few (when `change` is null)
        QJsonObject change; // a change found in it
    };
    // Told what the computation is doing, step by step.
    using Progress = std::function<void(const QString &step)>;

    // Points a chart draws one by one; beyond it, daily means.
    static const int maxPoints = 900;
    // Rows a table of the page lists at most, and the values beyond the limits
    // kept for it; the rest are counted (QARECORDS_PAGE_ROWS lowers it).
    static int pageRows();

    // The records in range are read once in time order and counted as they
    // come. Keys of figures: see the README ("QA records").
    bool compute(const RecordStore &store, RecordStore::Source source, const Filter &filter,
                 const Progress &progress, QString *error);
    // The limits of the records in the baseline, for `qarecords limits freeze`.
    // *faults gets the station series with fewer than `minimumUnits` units and
    // the changes the detector finds in the baseline, each station judged against
    // its own limits (those a freeze keeps), chance giving them at most
    // `baselineFalseRate` times.
    static bool baseline(const RecordStore &store, RecordStore::Source source, const Filter &filter,
                         QList<RecordStore::FrozenLimits> *limits, QList<BaselineFault> *faults, QString *error);
    static const int minimumUnits = 100;
    static constexpr double baselineFalseRate = 0.01;

    // The figures but their long lists (the units to look at, the signals):
    // those are in list(key), and writeJson() writes them all.
    const QJsonObject &figures() const { return m_figures; }
    const SpooledArray &list(const QString &key) const;
    // The figures as QJsonDocument::toJson(Indented) would write them, in pieces;
    // false when out() fails or a temporary file cannot be read (*error).
    bool writeJson(const std::function<bool(const QByteArray &)> &out, QString *error) const;
    const QList<ControlSeries> &series() const { return m_series; }
    // The changes (expected by chance at most 0.05 over the report), strongest first;
    // the weaker excursions worth watching; the values judged and the threshold.
    const QList<Signal> &signalsFound() const { return m_signals; }
    const QList<Signal> &watched() const { return m_watch; }
    qint64 judged() const { return m_judged; }
    double threshold() const { return m_threshold; }
    bool forced() const;

private:
    // `asStored`: the records read in the order they are stored, m_outOfOrder
    // set (and nothing computed) when that is not their time order.
    bool run(QSqlDatabase &db, const Filter &filter, const Progress &progress, bool asStored, QString *error);
    bool m_outOfOrder = false;
    // A query of the given columns of the records in range (only the ships if `ships`), in time order.
    static QString rangeQuery(QSqlDatabase &db, const Filter &filter, const QString &columns, bool ships,
                              QVariantList *values, bool asStored = false);
    // The first pass, the judging pass, or only the units of the records in m_units.
    enum class Pass { First, Judging, Units };
    bool readOffsets(QSqlDatabase &db, const Filter &filter, Pass pass, QString *error);
    // The records whose units the signals need, as keys of m_units.
    bool needUnits();
    // One record's offsets (a JSON object) into the series; *judged gets the series and values taken.
    // `offsets` is the record's offsets column (RecordColumns).
    // `stationKey` a number for the station, the same for the same name in every pass.
    void addOffsets(const QString &type, const QString &station, int stationKey, const char *recordedAt,
                    int recordedAtSize, const QByteArray &offsets, bool firstPass, QVector<QPair<int, double>> *judged);
    // One value of one series (its index) at one station; `at` and `day` count in the first pass only.
    // The judging pass takes the record's unit and time from m_unitSerial and m_unitAt.
    void addPoint(int index, const QString &station, int stationKey, double value, qint64 at, qint64 day,
                  bool firstPass);
    // Whether an earlier ship in range of the unit of the record being judged,
    // of the same type, was beyond the series' limits (its unit then listed).
    bool listedBefore(const ControlSeries &series);
    void limitsOf(const QList<RecordStore::FrozenLimits> &frozen, const QList<RecordStore::Tolerance> &specs);
    QJsonObject offsetFigures() const;
    // After the first pass: the range's limits where none are frozen, the threshold.
    void settleLimits();
    void signalFigures();

    QJsonObject m_figures;
    std::map<QString, SpooledArray> m_lists;
    QList<ControlSeries> m_series;
    QList<Signal> m_signals;
    QList<Signal> m_watch;
    qint64 m_record = 0; // the record being judged, by its place in the judging pass
    // ... whether it is its unit's first ship in range, and its uid when not.
    bool m_recordFirst = true;
    QByteArray m_recordUid;
    QByteArray m_unitSerial, m_unitAt; // its unit and time, as stored
    // The earlier ships of a unit, for the units beyond the limits that ship again
    // (none: the units are not listed); a failure to read them.
    std::unique_ptr<ReportRows::Statement> m_earlierShips;
    QString m_since;
    QString m_listError;
    // Stands in for a long list in m_figures: written out where it stands.
    QString m_standIn;
    QHash<qint64, QPair<QString, QString>> m_units; // serial number and time by record
    qint64 m_judged = 0;
    double m_threshold = 0;
    double m_watchHeight = 0;
    QHash<QPair<QString, QString>, int> m_seriesIndex;
    // The same by type, then by the offset's name as the column holds it, and
    // by its place in the type's last records.
    struct TypeSeries {
        QHash<QByteArray, int> byName;
        QVector<QPair<QByteArray, int>> byPlace;
    };
    QHash<QString, TypeSeries> m_typeSeries;
    QString m_lastType;
    TypeSeries *m_lastTypeSeries = nullptr;
    QHash<QString, int> m_stationKeys; // when the caller has none
    QMap<QString, RecordStore::FrozenLimits> m_frozen; // "type\noffset\nstation"
    QMap<QPair<QString, QString>, OffsetLimits::Tolerance> m_tolerances;
};
