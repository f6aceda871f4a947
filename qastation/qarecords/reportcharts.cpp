/*
 * Turns report data into PNG images of charts: each public function builds a QChart from JSON day
 * arrays or RecordReport control series, attaches its series to axes and passes the chart to
 * render, which paints it off-screen on white and encodes it. It draws ships per day by station,
 * first-pass yield per day, a Pareto of checklist boxes, and individuals and moving-range control
 * charts. The two control charts share drawn to choose stations and decide between raw points and
 * daily means, and timeChart to set axes, legend and image size. Every chart given to render is
 * deleted when render returns, so no chart pointer may be used after it.
 */
#include "reportcharts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QMap>
#include <QSet>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace QtCharts;

namespace ReportCharts {

namespace {

// Above this many days the day labels under bars do not fit: one line per station instead.
const int maxBarDays = 21;

// The chart is laid out at its size, painted on white and saved as PNG.
QByteArray render(QChart *chart, const QSize &size)
{
    // The scene is local, so the chart it takes over dies with it at return: pass only a freshly
    // created chart that nothing else holds.
    QGraphicsScene scene;
    scene.addItem(chart); // the scene owns and deletes it
    chart->setBackgroundRoundness(0);
    chart->resize(size);
    // Delivers posted events so layout work queued by the resize is done before the chart is
    // painted.
    QCoreApplication::sendPostedEvents();
    QImage image(size, QImage::Format_RGB32);
    // RGB32 image memory starts uninitialised and the scene paints only the chart's items, so the
    // white fill is what shows behind them.
    image.fill(Qt::white);
    {
        // The painter lives in its own block so painting has ended before the image is converted
        // and saved below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Source and target rectangles both start at the origin with the same size, so one scene
        // unit is one pixel and nothing is scaled.
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A chart has few colours: 256 of them keep it sharp at half the bytes.
    image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither).save(&buffer, "PNG");
    return png;
}

// Every chart starts here with a bold 12-point title and 8-pixel margins; the caller owns the
// result until it is handed to render.
QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setPointSize(12);
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setMargins(QMargins(8, 8, 8, 8));
    return chart;
}

QDateTime dayTime(const QString &day)
{
    // Midnight UTC of an ISO "yyyy-MM-dd" day, so x positions do not move with the local time
    // zone.
    return QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0), Qt::UTC);
}

// A value axis from 0 with room above the highest value and whole numbers.
QValueAxis *countAxis(double highest, const QString &title)
{
    auto *axis = new QValueAxis;
    // Example: a highest value of 37 gives 40.7 before rounding; a highest of 0 still gives a 0 to
    // 1 axis, so an all-zero chart has a usable scale.
    axis->setRange(0, std::max(1.0, highest * 1.1));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(title);
    // Nice numbers may widen the range further so the ticks fall on round values.
    axis->applyNiceNumbers();
    return axis;
}

// Reads only the first and last entries, so the array must be non-empty and ordered from earliest
// to latest day.
QDateTimeAxis *dayAxis(const QJsonArray &days)
{
    auto *axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("yyyy-MM-dd"));
    const QDateTime first = dayTime(days.first().toObject().value(QStringLiteral("day")).toString());
    const QDateTime last = dayTime(days.last().toObject().value(QStringLiteral("day")).toString());
    // A tick on every day while they fit, so the points sit on their labels.
    if (first == last)
        axis->setRange(first.addSecs(-12 * 3600), last.addSecs(12 * 3600));
    else
        axis->setRange(first, last);
    // Example: 2024-like days ten apart give daysTo 9, so daily is true and 10 ticks land one per
    // day; 20 days apart give 8 ticks with full dates.
    const bool daily = first != last && first.daysTo(last) < 15;
    // A single day gets 3 ticks across the 24 hours it was widened to above.
    axis->setTickCount(first == last ? 3 : daily ? int(first.daysTo(last)) + 1 : 8);
    if (daily) {
        axis->setFormat(QStringLiteral("MM-dd"));
        axis->setLabelsAngle(0);
    }
    axis->setLabelsAngle(-45);
    return axis;
}

} // namespace

// Stacked bars per day while the range has at most maxBarDays days, otherwise one line per station
// over a date axis; the result is 1000 by 440, or a 120-pixel title strip when there are no days.
QByteArray shipsPerDay(const QJsonArray &shipsByDay)
{
    QChart *chart = newChart(QStringLiteral("Ships per day and station (UTC)"));
    QStringList stations;
    // Stations come from all days, so a station absent on some days still gets a series that reads
    // 0 there.
    for (const QJsonValue &day : shipsByDay) {
        const QJsonObject ships = day.toObject().value(QStringLiteral("ships")).toObject();
        for (auto it = ships.constBegin(); it != ships.constEnd(); ++it) {
            if (!stations.contains(it.key()))
                stations << it.key();
        }
    }
    // Sorting fixes the order of bar sets, lines and legend entries regardless of which day a
    // station first appears on.
    stations.sort();
    double highest = 0;
    if (shipsByDay.isEmpty()) {
        chart->setTitle(chart->title() + QStringLiteral(": none in range"));
        return render(chart, QSize(1000, 120));
    }
    if (shipsByDay.size() <= maxBarDays) {
        auto *series = new QStackedBarSeries;
        QStringList days;
        for (const QString &station : stations)
            series->append(new QBarSet(station.isEmpty() ? QStringLiteral("(no host)") : station));
        for (const QJsonValue &value : shipsByDay) {
            const QJsonObject day = value.toObject();
            // mid(5) drops the leading "yyyy-" of an ISO day, leaving "MM-dd" as the category
            // label.
            days << day.value(QStringLiteral("day")).toString().mid(5);
            const QJsonObject ships = day.value(QStringLiteral("ships")).toObject();
            double total = 0;
            for (int i = 0; i < stations.size(); ++i) {
                // A station missing from this day's object reads as 0, keeping every bar set the
                // same length as the category list.
                const int n = ships.value(stations[i]).toInt();
                // Bar set i belongs to stations[i] because the sets were appended in station order
                // above.
                series->barSets()[i]->append(n);
                total += n;
            }
            // Bars stack, so the axis must reach the largest day total, not the largest single
            // count.
            highest = std::max(highest, total);
        }
        chart->addSeries(series);
        auto *x = new QBarCategoryAxis;
        x->append(days);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        QValueAxis *y = countAxis(highest, QStringLiteral("ships"));
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
    } else {
        QDateTimeAxis *x = dayAxis(shipsByDay);
        chart->addAxis(x, Qt::AlignBottom);
        QList<QLineSeries *> lines;
        for (const QString &station : stations) {
            auto *line = new QLineSeries;
            line->setName(station.isEmpty() ? QStringLiteral("(no host)") : station);
            lines << line;
        }
        for (const QJsonValue &value : shipsByDay) {
            const QJsonObject day = value.toObject();
            // Line x values are milliseconds since the epoch, which is what the date axis
            // measures.
            const qreal at = dayTime(day.value(QStringLiteral("day")).toString()).toMSecsSinceEpoch();
            const QJsonObject ships = day.value(QStringLiteral("ships")).toObject();
            for (int i = 0; i < stations.size(); ++i) {
                const int n = ships.value(stations[i]).toInt();
                lines[i]->append(at, n);
                // Lines do not stack, so here the axis only needs the largest single station
                // count.
                highest = std::max(highest, double(n));
            }
        }
        QValueAxis *y = countAxis(highest, QStringLiteral("ships"));
        chart->addAxis(y, Qt::AlignLeft);
        for (QLineSeries *line : lines) {
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return render(chart, QSize(1000, 440));
}

// Two lines over one date axis: yield in percent on the left axis and the number of units first
// shipped on the right axis.
QByteArray firstPassYieldPerDay(const QJsonArray &yieldByDay)
{
    QChart *chart = newChart(QStringLiteral("First-pass yield of the units first shipped each day"));
    if (yieldByDay.isEmpty()) {
        chart->setTitle(chart->title() + QStringLiteral(": no units in range"));
        return render(chart, QSize(1000, 120));
    }
    auto *line = new QLineSeries;
    line->setName(QStringLiteral("first-pass yield (left)"));
    // Point markers only while days are few enough for them to stay apart.
    line->setPointsVisible(yieldByDay.size() <= maxBarDays);
    auto *units = new QLineSeries;
    units->setName(QStringLiteral("units first shipped (right)"));
    units->setColor(QColor(0x9e, 0x9e, 0x9e));
    double most = 0;
    for (const QJsonValue &value : yieldByDay) {
        const QJsonObject day = value.toObject();
        const int n = day.value(QStringLiteral("units")).toInt();
        const qreal at = dayTime(day.value(QStringLiteral("day")).toString()).toMSecsSinceEpoch();
        units->append(at, n);
        most = std::max(most, double(n));
        // Days with no units add no yield point, avoiding a division by zero; the yield line then
        // joins the neighbouring days. Example: 45 first-pass of 50 units gives 90.
        if (n > 0)
            line->append(at, 100.0 * day.value(QStringLiteral("firstPass")).toInt() / n);
    }
    chart->addSeries(units);
    chart->addSeries(line);
    QDateTimeAxis *x = dayAxis(yieldByDay);
    chart->addAxis(x, Qt::AlignBottom);
    auto *y = new QValueAxis;
    y->setRange(0, 100);
    y->setLabelFormat(QStringLiteral("%d%%"));
    y->setTickCount(6);
    chart->addAxis(y, Qt::AlignLeft);
    QValueAxis *count = countAxis(most, QStringLiteral("units"));
    chart->addAxis(count, Qt::AlignRight);
    line->attachAxis(x);
    line->attachAxis(y);
    units->attachAxis(x);
    units->attachAxis(count);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return render(chart, QSize(1000, 360));
}

// verdict names the JSON key holding each box's count; the chart shows count per 100 ships sorted
// worst first, with a cumulative share line read on the top axis.
QByteArray checklistPareto(const QJsonArray &checklist, const QHash<QString, QString> &labels, const QString &verdict)
{
    const bool failed = verdict == QLatin1String("failed");
    QChart *chart = newChart(failed ? QStringLiteral("Boxes failed on ship, per 100 ships of the types that have the box")
                                    : QStringLiteral("Boxes left untouched on ship, per 100 ships of the types that have the box"));
    struct Bar {
        QString label;
        double rate;
    };
    QList<Bar> bars;
    double total = 0;
    for (const QJsonValue &value : checklist) {
        const QJsonObject box = value.toObject();
        const int count = box.value(verdict).toInt();
        const int ships = box.value(QStringLiteral("ships")).toInt();
        // Boxes never hit and boxes on no ships are left out; the zero-ships case would otherwise
        // divide by zero.
        if (count == 0 || ships == 0)
            continue;
        const QString id = box.value(QStringLiteral("box")).toString();
        // A box without an entry in labels is shown by its id.
        bars.append({labels.value(id, id), 100.0 * count / ships});
        total += bars.last().rate;
    }
    if (bars.isEmpty()) {
        chart->setTitle(chart->title() + QStringLiteral(": none"));
        return render(chart, QSize(1000, 120));
    }
    // Stable sort keeps equal rates in their input order.
    std::stable_sort(bars.begin(), bars.end(), [](const Bar &a, const Bar &b) { return a.rate > b.rate; });
    // Lying bars, the worst box on top: the names the operator sees stay whole.
    auto *set = new QBarSet(verdict);
    set->setColor(failed ? QColor(0xc6, 0x28, 0x28) : QColor(0x75, 0x75, 0x75));
    const int n = bars.size();
    QStringList categories;
    double highest = 0;
    // Horizontal bar categories run from the bottom up, so appending in reverse puts bars[0], the
    // worst, on top.
    for (int i = n - 1; i >= 0; --i) {
        set->append(bars[i].rate);
        highest = std::max(highest, bars[i].rate);
        // Category names must differ; two boxes cannot share a label.
        QString label = bars[i].label;
        // Each repeat of a label gains one more trailing space until it is unique, keeping one
        // category per box.
        while (categories.contains(label))
            label += QLatin1Char(' ');
        categories << label;
    }
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    // Bar labels show the rate with three significant digits.
    series->setLabelsPrecision(3);
    chart->addSeries(series);
    auto *y = new QBarCategoryAxis;
    y->append(categories);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    auto *x = new QValueAxis;
    x->setRange(0, highest * 1.15);
    x->setTitleText(QStringLiteral("per 100 ships"));
    x->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);

    // The cumulative line is attached to the category axis, so its y values are category indexes
    // that put each point level with its bar.
    auto *cumulative = new QLineSeries;
    cumulative->setName(QStringLiteral("cumulative share (top axis)"));
    cumulative->setPointsVisible(true);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += bars[i].rate;
        // Example: rates 6, 3 and 1 give total 10 and points (60, 2), (90, 1), (100, 0), the first
        // beside the top bar.
        cumulative->append(100.0 * sum / total, n - 1 - i);
    }
    chart->addSeries(cumulative);
    cumulative->attachAxis(y);
    auto *percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d%%"));
    percent->setTickCount(6);
    chart->addAxis(percent, Qt::AlignTop);
    cumulative->attachAxis(percent);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Height grows 28 pixels per box from 160, at least 300: 10 boxes give 440.
    return render(chart, QSize(1000, std::max(300, 160 + 28 * n)));
}

namespace {

// Eight colours; stationLine cycles through them by place, so the ninth station repeats the first
// colour.
const QList<QColor> stationColours = {QColor(0x15, 0x65, 0xc0), QColor(0xef, 0x6c, 0x00), QColor(0x2e, 0x7d, 0x32),
                                      QColor(0x6a, 0x1b, 0x9a), QColor(0x00, 0x83, 0x8f), QColor(0x8d, 0x6e, 0x63),
                                      QColor(0xad, 0x14, 0x57), QColor(0x55, 0x8b, 0x2f)};

// Stations with an empty name are labelled "(no host)" everywhere.
QString stationName(const QString &station)
{
    return station.isEmpty() ? QStringLiteral("(no host)") : station;
}

// The stations a chart draws and whether it draws daily means: when the points
// would outnumber the chart's pixels.
QList<const RecordReport::StationSeries *> drawn(const RecordReport::ControlSeries &series, const QString &station,
                                                 bool *daily)
{
    // The returned pointers point into series.stations, so they are valid only while series is.
    QList<const RecordReport::StationSeries *> stations;
    qint64 points = 0;
    *daily = false;
    for (const RecordReport::StationSeries &s : series.stations) {
        // A null station selects every station; an empty but non-null string selects only the
        // station with an empty name.
        if (!station.isNull() && s.station != station)
            continue;
        stations << &s;
        points += s.moments.count();
        *daily = *daily || s.thinned;
    }
    *daily = *daily || points > RecordReport::maxPoints;
    return stations;
}

// Horizontal lines across the time axis.
QLineSeries *level(const QString &name, double at, qint64 from, qint64 to, const QColor &colour, Qt::PenStyle style)
{
    // Two points from from to to at the same value; it spans exactly the time range of the drawn
    // data.
    auto *line = new QLineSeries;
    line->setName(name);
    line->append(from, at);
    line->append(to, at);
    QPen pen(colour);
    pen.setWidthF(1.5);
    pen.setStyle(style);
    line->setPen(pen);
    return line;
}

// Time axis and value axis over what the chart holds, then every series on both.
// With several stations the legend names only them: the levels are in the table.
QByteArray timeChart(QChart *chart, QList<QAbstractSeries *> all, qint64 from, qint64 to, double low, double high,
                     const QString &yTitle, int stations)
{
    // A single moment, or no data where both are 0, would give an empty range: it is widened by 12
    // hours each way.
    if (to <= from) {
        from -= 12 * 3600 * 1000LL;
        to += 12 * 3600 * 1000LL;
    }
    auto *x = new QDateTimeAxis;
    x->setRange(QDateTime::fromMSecsSinceEpoch(from, Qt::UTC), QDateTime::fromMSecsSinceEpoch(to, Qt::UTC));
    // Days over a long range; hours too where days would repeat under the ticks.
    const bool days = to - from > 6 * 86400000LL;
    // Example: more than six days of span shows dates only with 6 ticks; shorter spans add the
    // hour with 4 ticks.
    x->setFormat(days ? QStringLiteral("MM-dd") : QStringLiteral("MM-dd hh:mm"));
    x->setTickCount(days ? 6 : 4);
    x->setTitleText(QStringLiteral("time (UTC)"));
    auto *y = new QValueAxis;
    // Example: low 2 and high 7 give 8 percent of 5, 0.4, raised to the 0.5 minimum, so the axis
    // runs 1.5 to 7.5.
    const double pad = std::max((high - low) * 0.08, 0.5);
    // Moving ranges start at 0.
    y->setRange(low == 0 ? 0 : low - pad, high + pad);
    y->setTitleText(yTitle);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : all) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        // A second limit line has no name of its own: no legend entry.
        if (s->name().isEmpty() || (stations > 1 && all.indexOf(s) >= stations)) {
            for (QLegendMarker *marker : chart->legend()->markers(s))
                marker->setVisible(false);
        }
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont small = chart->legend()->font();
    small.setPointSize(7);
    chart->legend()->setFont(small);
    // Control charts are rendered at 500 by 290, smaller than the day charts, hence the 7-point
    // legend.
    return render(chart, QSize(500, 290));
}

// The red points of the values a chart finds beyond its limits.
QScatterSeries *beyondMarks(const QString &name)
{
    auto *marks = new QScatterSeries;
    marks->setName(name);
    marks->setColor(QColor(0xc6, 0x28, 0x28));
    marks->setBorderColor(QColor(0xc6, 0x28, 0x28));
    marks->setMarkerSize(7);
    return marks;
}

// One station's line, in the colour of its place among the stations drawn.
QLineSeries *stationLine(const QString &station, int place)
{
    auto *line = new QLineSeries;
    line->setName(stationName(station));
    // A single-station chart passes place 0, so it always gets the first colour.
    QPen pen(stationColours[place % stationColours.size()]);
    pen.setWidthF(1.0);
    line->setPen(pen);
    return line;
}

} // namespace

QByteArray individualsChart(const RecordReport::ControlSeries &series, const QString &station)
{
    bool daily = false;
    const QList<const RecordReport::StationSeries *> stations = drawn(series, station, &daily);
    // With no station chosen, or none matched, the chart uses the series' overall limits;
    // otherwise those of the first matched station.
    const OffsetLimits::Limits &limits = station.isNull() || stations.isEmpty() ? series.limits : stations.first()->limits;
    QString title = QStringLiteral("%1 \u2014 %2").arg(series.printerType, series.offset);
    if (!station.isNull())
        title += QStringLiteral(" at %1").arg(stationName(station));
    QChart *chart = newChart(title);
    QList<QAbstractSeries *> all;
    qint64 from = std::numeric_limits<qint64>::max();
    qint64 to = std::numeric_limits<qint64>::min();
    // low and high start at the centre so the centre line is always inside the value axis.
    double low = limits.centre;
    double high = limits.centre;
    QScatterSeries *marks = beyondMarks(QStringLiteral("beyond the limits"));
    // A daily mean of n values has its own limits, 3 sigma / sqrt(n) from the centre:
    // the stations' average n per day draws them, each station's own n marks its means.
    QMap<qint64, QPair<qint64, int>> dayCounts;
    // Example: sigma 0.2 and n 9 give 3 × 0.2 / 3 = 0.2; n below 1 is treated as 1 so the square
    // root never divides by zero.
    auto dailyHalfWidth = [&](double n) { return 3 * limits.sigma / std::sqrt(std::max(n, 1.0)); };
    for (int i = 0; i < stations.size(); ++i) {
        const RecordReport::StationSeries &s = *stations[i];
        QLineSeries *line = stationLine(s.station, station.isNull() ? i : 0);
        QVector<QPointF> points;
        auto add = [&](qint64 at, double value) {
            points.append(QPointF(at, value));
            from = std::min(from, at);
            to = std::max(to, at);
            low = std::min(low, value);
            high = std::max(high, value);
        };
        if (daily) {
            for (auto day = s.days.constBegin(); day != s.days.constEnd(); ++day) {
                // Each daily mean is drawn 12 hours after its day key.
                const qint64 at = day.key() + 12 * 3600 * 1000LL;
                const double mean = day.value().sum / day.value().n;
                add(at, mean);
                // dayCounts sums n over the stations having that day and counts those stations,
                // for the per-day limit lines below.
                auto &counted = dayCounts[at];
                counted.first += day.value().n;
                ++counted.second;
                // A daily mean is marked against its own station's n, not the average used for the
                // limit lines.
                if (limits.hasSigma && std::fabs(mean - limits.centre) > dailyHalfWidth(double(day.value().n)))
                    marks->append(at, mean);
            }
            // Point markers appear only while the line has few enough points: 120 daily means or
            // 200 raw points.
            line->setPointsVisible(points.size() <= 120);
        } else {
            for (const RecordReport::Point &p : s.points) {
                add(p.at, p.value);
                // Raw values are marked when limits.outOfControl reports them, whatever rule it
                // applies.
                if (limits.outOfControl(p.value))
                    marks->append(p.at, p.value);
            }
            line->setPointsVisible(points.size() <= 200);
        }
        line->replace(points);
        all << line;
    }
    // No points at all leaves the sentinels crossed; both become 0 and timeChart widens that to a
    // day around the epoch.
    if (from > to)
        from = to = 0;
    all << level(QStringLiteral("centre %1").arg(limits.centre, 0, 'g', 6), limits.centre, from, to,
                 QColor(0x21, 0x21, 0x21), Qt::SolidLine);
    if (limits.hasSigma && daily) {
        auto *upper = new QLineSeries;
        auto *lower = new QLineSeries;
        for (auto day = dayCounts.constBegin(); day != dayCounts.constEnd(); ++day) {
            // The limit uses the average n per station that day: stations with 10 and 30 values
            // give 20, so half = 3σ/√20.
            const double half = dailyHalfWidth(double(day.value().first) / day.value().second);
            upper->append(day.key(), limits.centre + half);
            lower->append(day.key(), limits.centre - half);
            low = std::min(low, limits.centre - half);
            high = std::max(high, limits.centre + half);
        }
        // Only the upper dashed line is named, so the lower one has no legend entry of its own.
        upper->setName(QStringLiteral("\u00b13\u03c3/\u221an (%1)").arg(limits.source));
        for (QLineSeries *line : {upper, lower}) {
            QPen pen(QColor(0xc6, 0x28, 0x28));
            pen.setWidthF(1.5);
            pen.setStyle(Qt::DashLine);
            line->setPen(pen);
            all << line;
        }
    } else if (limits.hasSigma) {
        all << level(QStringLiteral("\u00b13\u03c3 (%1)").arg(limits.source), limits.upper(), from, to,
                     QColor(0xc6, 0x28, 0x28), Qt::DashLine);
        // Unnamed on purpose, as timeChart hides series without a name.
        all << level(QString(), limits.lower(), from, to, QColor(0xc6, 0x28, 0x28), Qt::DashLine);
        low = std::min(low, limits.lower());
        high = std::max(high, limits.upper());
    }
    // Marks go last so they follow the station lines and levels in all.
    all << marks;
    return timeChart(chart, all, from, to, low, high, daily ? QStringLiteral("daily mean") : series.offset,
                     stations.size());
}

QByteArray movingRangeChart(const RecordReport::ControlSeries &series, const QString &station)
{
    bool daily = false;
    const QList<const RecordReport::StationSeries *> stations = drawn(series, station, &daily);
    const OffsetLimits::Limits &limits = station.isNull() || stations.isEmpty() ? series.limits : stations.first()->limits;
    QString title = QStringLiteral("Moving range");
    if (!station.isNull())
        title += QStringLiteral(" at %1").arg(stationName(station));
    QChart *chart = newChart(title);
    QList<QAbstractSeries *> all;
    qint64 from = std::numeric_limits<qint64>::max();
    qint64 to = std::numeric_limits<qint64>::min();
    // Expected average moving range derived from sigma and the constant d2.
    const double average = limits.sigma * OffsetLimits::d2;
    const double upper = limits.movingRangeUpper();
    // high starts at the upper limit so that line always stays inside the value axis.
    double high = upper;
    QScatterSeries *marks = beyondMarks(QStringLiteral("beyond"));
    for (int i = 0; i < stations.size(); ++i) {
        const RecordReport::StationSeries &s = *stations[i];
        QLineSeries *line = stationLine(s.station, station.isNull() ? i : 0);
        QVector<QPointF> points;
        auto add = [&](qint64 at, double value) {
            points.append(QPointF(at, value));
            from = std::min(from, at);
            to = std::max(to, at);
            high = std::max(high, value);
        };
        if (daily) {
            for (auto day = s.days.constBegin(); day != s.days.constEnd(); ++day) {
                // Days without any ranges are skipped rather than divided by zero; daily means are
                // never marked.
                if (day.value().ranges > 0)
                    add(day.key() + 12 * 3600 * 1000LL, day.value().movingRanges / day.value().ranges);
            }
        } else {
            for (const RecordReport::Point &p : s.movingRanges) {
                add(p.at, p.value);
                // Marks need a sigma, since without one the upper limit is not drawn and nothing
                // is beyond it.
                if (limits.hasSigma && p.value > upper)
                    marks->append(p.at, p.value);
            }
        }
        line->setPointsVisible(points.size() <= 120);
        line->replace(points);
        all << line;
    }
    if (from > to)
        from = to = 0;
    all << level(QStringLiteral("average %1").arg(average, 0, 'g', 4), average, from, to, QColor(0x21, 0x21, 0x21),
                 Qt::SolidLine);
    // The limit line appears only with a sigma, while the average line is always drawn.
    if (limits.hasSigma)
        all << level(QStringLiteral("D4 limit %1").arg(upper, 0, 'g', 4), upper, from, to, QColor(0xc6, 0x28, 0x28),
                     Qt::DashLine);
    all << marks;
    // low is passed as 0, so timeChart starts the value axis at exactly 0 with no padding below.
    return timeChart(chart, all, from, to, 0, high, daily ? QStringLiteral("daily mean") : QStringLiteral("range"),
                     stations.size());
}

} // namespace ReportCharts
