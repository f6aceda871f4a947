#include "reportcharts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QSet>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QHorizontalStackedBarSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <memory>

using namespace QtCharts;

namespace ReportCharts {

namespace {

// Above this many days the day labels under bars do not fit: one line per station instead.
const int maxBarDays = 21;

// The chart is laid out at its size, painted on white and saved as PNG.
QByteArray render(QChart *chart, const QSize &size)
{
    QGraphicsScene scene;
    scene.addItem(chart); // the scene owns and deletes it
    chart->setBackgroundRoundness(0);
    chart->resize(size);
    QCoreApplication::sendPostedEvents();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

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
    return QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0), Qt::UTC);
}

// A value axis from 0 with room above the highest value and whole numbers.
QValueAxis *countAxis(double highest, const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setRange(0, std::max(1.0, highest * 1.1));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(title);
    axis->applyNiceNumbers();
    return axis;
}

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
    const bool daily = first != last && first.daysTo(last) < 15;
    axis->setTickCount(first == last ? 3 : daily ? int(first.daysTo(last)) + 1 : 8);
    if (daily) {
        axis->setFormat(QStringLiteral("MM-dd"));
        axis->setLabelsAngle(0);
    }
    axis->setLabelsAngle(-45);
    return axis;
}

} // namespace

QByteArray shipsPerDay(const QJsonArray &shipsByDay)
{
    QChart *chart = newChart(QStringLiteral("Ships per day and station (UTC)"));
    QStringList stations;
    for (const QJsonValue &day : shipsByDay) {
        const QJsonObject ships = day.toObject().value(QStringLiteral("ships")).toObject();
        for (auto it = ships.constBegin(); it != ships.constEnd(); ++it) {
            if (!stations.contains(it.key()))
                stations << it.key();
        }
    }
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
            days << day.value(QStringLiteral("day")).toString().mid(5);
            const QJsonObject ships = day.value(QStringLiteral("ships")).toObject();
            double total = 0;
            for (int i = 0; i < stations.size(); ++i) {
                const int n = ships.value(stations[i]).toInt();
                series->barSets()[i]->append(n);
                total += n;
            }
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
            const qreal at = dayTime(day.value(QStringLiteral("day")).toString()).toMSecsSinceEpoch();
            const QJsonObject ships = day.value(QStringLiteral("ships")).toObject();
            for (int i = 0; i < stations.size(); ++i) {
                const int n = ships.value(stations[i]).toInt();
                lines[i]->append(at, n);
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

QByteArray firstPassYieldPerDay(const QJsonArray &yieldByDay)
{
    QChart *chart = newChart(QStringLiteral("First-pass yield of the units first shipped each day (%)"));
    if (yieldByDay.isEmpty()) {
        chart->setTitle(chart->title() + QStringLiteral(": no units in range"));
        return render(chart, QSize(1000, 120));
    }
    auto *line = new QLineSeries;
    line->setName(QStringLiteral("first-pass yield"));
    line->setPointsVisible(yieldByDay.size() <= maxBarDays);
    for (const QJsonValue &value : yieldByDay) {
        const QJsonObject day = value.toObject();
        const int units = day.value(QStringLiteral("units")).toInt();
        if (units > 0)
            line->append(dayTime(day.value(QStringLiteral("day")).toString()).toMSecsSinceEpoch(),
                         100.0 * day.value(QStringLiteral("firstPass")).toInt() / units);
    }
    chart->addSeries(line);
    QDateTimeAxis *x = dayAxis(yieldByDay);
    chart->addAxis(x, Qt::AlignBottom);
    line->attachAxis(x);
    auto *y = new QValueAxis;
    y->setRange(0, 100);
    y->setLabelFormat(QStringLiteral("%d%%"));
    y->setTickCount(6);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(y);
    chart->legend()->hide();
    return render(chart, QSize(1000, 360));
}

QByteArray checklistPareto(const QJsonArray &checklist, const QStringList &labels)
{
    QChart *chart = newChart(QStringLiteral("Checklist boxes not passed on ship (Pareto)"));
    if (checklist.isEmpty()) {
        chart->setTitle(chart->title() + QStringLiteral(": no boxes in range"));
        return render(chart, QSize(1000, 120));
    }
    // Lying bars, the worst box on top: the names the operator sees stay whole.
    auto *failed = new QBarSet(QStringLiteral("failed"));
    failed->setColor(QColor(0xc6, 0x28, 0x28));
    auto *untouched = new QBarSet(QStringLiteral("untouched"));
    untouched->setColor(QColor(0x9e, 0x9e, 0x9e));
    const int n = checklist.size();
    double totalFailed = 0;
    double highest = 0;
    for (int i = n - 1; i >= 0; --i) {
        const QJsonObject box = checklist[i].toObject();
        const int f = box.value(QStringLiteral("failed")).toInt();
        const int u = box.value(QStringLiteral("untouched")).toInt();
        failed->append(f);
        untouched->append(u);
        totalFailed += f;
        highest = std::max(highest, double(f + u));
    }
    auto *bars = new QHorizontalStackedBarSeries;
    bars->append(failed);
    bars->append(untouched);
    chart->addSeries(bars);
    // Category names must differ; two boxes cannot share a label.
    QStringList categories;
    for (int i = n - 1; i >= 0; --i) {
        QString label = i < labels.size() ? labels[i] : checklist[i].toObject().value(QStringLiteral("box")).toString();
        while (categories.contains(label))
            label += QLatin1Char(' ');
        categories << label;
    }
    auto *y = new QBarCategoryAxis;
    y->append(categories);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    QValueAxis *x = countAxis(highest, QStringLiteral("ship records"));
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);

    auto *cumulative = new QLineSeries;
    cumulative->setName(QStringLiteral("cumulative share of failures (top axis)"));
    cumulative->setPointsVisible(true);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += checklist[i].toObject().value(QStringLiteral("failed")).toInt();
        cumulative->append(totalFailed > 0 ? 100.0 * sum / totalFailed : 0, n - 1 - i);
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
    return render(chart, QSize(1000, std::max(400, 180 + 30 * n)));
}

QByteArray controlChart(const RecordReport::ControlSeries &series)
{
    const QString title = QStringLiteral("%1 \u2014 %2").arg(series.printerType, series.offset);
    QChart *chart = newChart(title);
    const int n = series.values.size();
    QVector<QPointF> points;
    points.reserve(n);
    double low = series.values.isEmpty() ? 0 : series.values.first();
    double high = low;
    auto *marks = new QScatterSeries;
    marks->setName(QStringLiteral("out of control"));
    marks->setColor(QColor(0xc6, 0x28, 0x28));
    marks->setBorderColor(QColor(0xc6, 0x28, 0x28));
    marks->setMarkerSize(8);
    for (int i = 0; i < n; ++i) {
        const double v = series.values[i];
        points.append(QPointF(i + 1, v));
        low = std::min(low, v);
        high = std::max(high, v);
        if (series.outOfControl(i))
            marks->append(i + 1, v);
    }
    auto *values = new QLineSeries;
    values->setName(QStringLiteral("value"));
    values->replace(points);
    QPen valuePen(QColor(0x15, 0x65, 0xc0));
    valuePen.setWidthF(n > 2000 ? 0.6 : 1.2);
    values->setPen(valuePen);
    values->setPointsVisible(n <= 200);

    auto horizontal = [&](const QString &name, double at, const QColor &colour, Qt::PenStyle style) {
        auto *line = new QLineSeries;
        line->setName(name);
        line->append(1, at);
        line->append(std::max(n, 2), at);
        QPen pen(colour);
        pen.setWidthF(1.5);
        pen.setStyle(style);
        line->setPen(pen);
        return line;
    };
    QList<QAbstractSeries *> all{values};
    all << horizontal(QStringLiteral("mean %1").arg(series.mean, 0, 'f', 2), series.mean, QColor(0x2e, 0x7d, 0x32),
                      Qt::SolidLine);
    if (series.hasSigma) {
        const double ucl = series.mean + 3 * series.sigma;
        const double lcl = series.mean - 3 * series.sigma;
        all << horizontal(QStringLiteral("+3\u03c3 %1").arg(ucl, 0, 'f', 2), ucl, QColor(0xc6, 0x28, 0x28), Qt::DashLine);
        all << horizontal(QStringLiteral("\u22123\u03c3 %1").arg(lcl, 0, 'f', 2), lcl, QColor(0xc6, 0x28, 0x28), Qt::DashLine);
        low = std::min(low, lcl);
        high = std::max(high, ucl);
    }
    all << marks;
    const double pad = std::max((high - low) * 0.08, 0.5);
    auto *x = new QValueAxis;
    x->setRange(1, std::max(n, 2));
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTitleText(QStringLiteral("ship order (%1 ships)").arg(n));
    auto *y = new QValueAxis;
    y->setRange(low - pad, high + pad);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : all) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return render(chart, QSize(1000, 360));
}

} // namespace ReportCharts
