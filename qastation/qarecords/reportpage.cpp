#include "reportpage.h"

#include "recordfields.h"
#include "reportcharts.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace ReportPage {

namespace {

const char style[] =
    "body{font-family:'DejaVu Sans',Arial,sans-serif;margin:24px;color:#212121;max-width:1060px}"
    "h1{margin-bottom:4px}h2{margin-top:36px;border-bottom:2px solid #1565c0;padding-bottom:4px}"
    "table{border-collapse:collapse;margin:8px 0}td,th{border:1px solid #ccc;padding:3px 8px;text-align:left}"
    "th{background:#eef3fb}td.n{text-align:right}.meta{color:#555}.big{font-size:1.4em;font-weight:bold}"
    "img{display:block;margin:12px 0;border:1px solid #ddd}details{margin:8px 0}summary{cursor:pointer}"
    ".out{color:#c62828}.tiles{display:flex;gap:12px;flex-wrap:wrap}"
    ".tile{border:1px solid #ccc;padding:8px 14px;min-width:130px}";

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString image(const QByteArray &png, const QString &alt)
{
    return QStringLiteral("<img alt=\"%1\" src=\"data:image/png;base64,%2\">\n")
        .arg(esc(alt), QString::fromLatin1(png.toBase64()));
}

QString row(const QStringList &cells, bool header = false)
{
    QString html = QStringLiteral("<tr>");
    for (const QString &cell : cells) {
        // Cells starting with a digit or sign hold numbers: right-aligned.
        const bool number = !header && !cell.isEmpty() && (cell[0].isDigit() || cell[0] == QLatin1Char('-'));
        html += header ? QStringLiteral("<th>%1</th>").arg(cell)
              : number ? QStringLiteral("<td class=\"n\">%1</td>").arg(cell)
                       : QStringLiteral("<td>%1</td>").arg(cell);
    }
    return html + QStringLiteral("</tr>\n");
}

// A table that folds away when long.
QString table(const QString &title, const QStringList &header, const QList<QStringList> &rows)
{
    QString html = QStringLiteral("<details%1><summary>%2 (%3)</summary>\n<table>\n")
                       .arg(rows.size() <= 100 ? QStringLiteral(" open") : QString(), title)
                       .arg(rows.size());
    html += row(header, true);
    for (const QStringList &cells : rows)
        html += row(cells);
    return html + QStringLiteral("</table></details>\n");
}

QString percent(double share)
{
    return QString::number(100 * share, 'f', 1) + QLatin1Char('%');
}

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString typeName(const QString &type)
{
    return type.isEmpty() ? QStringLiteral("(unknown type)") : type;
}

// The names a box has on the pages of the types in the report, else its id.
QString boxLabel(const QString &id, const QStringList &types)
{
    QStringList names;
    for (const QString &type : types) {
        const QString name = RecordFields::checklistName(id, type);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names.isEmpty() ? id : names.join(QStringLiteral(" / "));
}

QString boxNames(const QJsonArray &ids, const QString &type)
{
    QStringList names;
    for (const QJsonValue &id : ids)
        names << esc(boxLabel(id.toString(), {type}));
    return names.join(QStringLiteral(", "));
}

} // namespace

QByteArray html(const RecordReport &report, const QString &where, const RecordReport::Progress &progress)
{
    const QJsonObject f = report.figures();
    auto step = [&](const QString &text) {
        if (progress)
            progress(text);
    };

    QString range;
    const QString since = f.value(QStringLiteral("since")).toString();
    const QString until = f.value(QStringLiteral("until")).toString();
    const QString type = f.value(QStringLiteral("type")).toString();
    range = since.isEmpty() && until.isEmpty() ? QStringLiteral("all records")
          : QStringLiteral("records from %1 to %2 (UTC)")
                .arg(since.isEmpty() ? QStringLiteral("the first") : since,
                     until.isEmpty() ? QStringLiteral("the last") : until);
    if (!type.isEmpty())
        range += QStringLiteral(", ") + type + QStringLiteral(" only");

    const QJsonObject byType = f.value(QStringLiteral("shipsByType")).toObject();
    const QJsonObject byStation = f.value(QStringLiteral("shipsByStation")).toObject();
    int ships = 0;
    for (const QJsonValue &n : byType)
        ships += n.toInt();
    QStringList types = byType.keys();
    if (!type.isEmpty() && !types.contains(type))
        types << type;

    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                           "<title>QA records report</title><style>%1</style></head><body>\n")
                .arg(QLatin1String(style));
    html += QStringLiteral("<h1>QA records report</h1>\n<p class=\"meta\">%1 &middot; from %2 &middot; made %3 UTC</p>\n")
                .arg(esc(range), esc(where),
                     QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    const QJsonValue yield = f.value(QStringLiteral("firstPassYield"));
    const int units = f.value(QStringLiteral("units")).toInt();
    html += QStringLiteral("<div class=\"tiles\">");
    auto tile = [&](const QString &label, const QString &value) {
        html += QStringLiteral("<div class=\"tile\">%1<br><span class=\"big\">%2</span></div>").arg(label, value);
    };
    tile(QStringLiteral("records"), QString::number(f.value(QStringLiteral("records")).toInt()));
    tile(QStringLiteral("ships (incl. military)"), QString::number(ships));
    tile(QStringLiteral("units shipped"), QString::number(units));
    tile(QStringLiteral("first-pass yield"), yield.isDouble() ? percent(yield.toDouble()) : QStringLiteral("&ndash;"));
    html += QStringLiteral("</div>\n");

    html += QStringLiteral("<h2>Ships</h2>\n");
    QList<QStringList> stationRows;
    for (auto it = byStation.constBegin(); it != byStation.constEnd(); ++it)
        stationRows << QStringList{esc(it.key().isEmpty() ? QStringLiteral("(no host)") : it.key()),
                                   QString::number(it.value().toInt())};
    html += table(QStringLiteral("Ships per station"), {QStringLiteral("station"), QStringLiteral("ships")}, stationRows);
    QList<QStringList> typeRows;
    for (auto it = byType.constBegin(); it != byType.constEnd(); ++it)
        typeRows << QStringList{esc(typeName(it.key())), QString::number(it.value().toInt())};
    html += table(QStringLiteral("Ships per printer type"), {QStringLiteral("printer type"), QStringLiteral("ships")},
                  typeRows);
    step(QStringLiteral("drawing the ships per day"));
    html += image(ReportCharts::shipsPerDay(f.value(QStringLiteral("shipsByDay")).toArray()),
                  QStringLiteral("Ships per day and station"));

    int firstPass = 0;
    for (const QJsonValue &day : f.value(QStringLiteral("firstPassYieldByDay")).toArray())
        firstPass += day.toObject().value(QStringLiteral("firstPass")).toInt();
    html += QStringLiteral("<h2>First-pass yield</h2>\n<p>Units whose first ship in range had every checklist box "
                           "passed: %1 of %2.</p>\n")
                .arg(firstPass).arg(units);
    html += image(ReportCharts::firstPassYieldPerDay(f.value(QStringLiteral("firstPassYieldByDay")).toArray()),
                  QStringLiteral("First-pass yield per day"));

    // Who shipped: the badge scanned at the station; ships with nobody signed in are not listed.
    const QJsonObject byOperator = f.value(QStringLiteral("firstPassYieldByOperator")).toObject();
    const QJsonObject shipsByOperator = f.value(QStringLiteral("shipsByOperator")).toObject();
    QList<QStringList> operatorRows;
    for (auto it = byOperator.constBegin(); it != byOperator.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QJsonValue share = entry.value(QStringLiteral("yield"));
        operatorRows << QStringList{esc(it.key()), esc(entry.value(QStringLiteral("name")).toString()),
                                    QString::number(shipsByOperator.value(it.key()).toInt()),
                                    QString::number(entry.value(QStringLiteral("units")).toInt()),
                                    share.isDouble() ? percent(share.toDouble()) : QStringLiteral("&ndash;")};
    }
    html += QStringLiteral("<h2>Operators</h2>\n");
    html += table(QStringLiteral("Ships and first-pass yield per operator"),
                  {QStringLiteral("badge"), QStringLiteral("name"), QStringLiteral("ships"),
                   QStringLiteral("units first shipped"), QStringLiteral("first-pass yield")},
                  operatorRows);

    step(QStringLiteral("drawing the checklist"));
    html += QStringLiteral("<h2>Checklist</h2>\n");
    const QJsonArray checklist = f.value(QStringLiteral("checklist")).toArray();
    QStringList labels;
    for (const QJsonValue &value : checklist)
        labels << boxLabel(value.toObject().value(QStringLiteral("box")).toString(), types);
    // Two boxes the pages name alike ("Cutter Offsets") would be two equal bars: add the id.
    const QStringList plainLabels = labels;
    QList<QStringList> boxRows;
    for (int i = 0; i < checklist.size(); ++i) {
        const QJsonObject box = checklist.at(i).toObject();
        const QString id = box.value(QStringLiteral("box")).toString();
        if (plainLabels.count(plainLabels.at(i)) > 1)
            labels[i] += QStringLiteral(" (%1)").arg(id);
        boxRows << QStringList{esc(plainLabels.at(i)), esc(id), QString::number(box.value(QStringLiteral("failed")).toInt()),
                               QString::number(box.value(QStringLiteral("untouched")).toInt())};
    }
    html += image(ReportCharts::checklistPareto(checklist, labels), QStringLiteral("Checklist Pareto chart"));
    html += table(QStringLiteral("Boxes over ship records"),
                  {QStringLiteral("box"), QStringLiteral("id"), QStringLiteral("failed"), QStringLiteral("untouched")},
                  boxRows);

    html += QStringLiteral("<h2>Offsets</h2>\n<p>Individuals charts: each value in ship order, the mean, and limits at "
                           "mean &plusmn; 3&sigma; with &sigma; = average moving range / 1.128.</p>\n");
    QList<QStringList> offsetRows;
    for (const RecordReport::ControlSeries &series : report.series()) {
        int out = 0;
        for (int i = 0; i < series.values.size(); ++i)
            out += series.outOfControl(i) ? 1 : 0;
        offsetRows << QStringList{esc(typeName(series.printerType)), esc(series.offset),
                                  QString::number(series.values.size()), number(series.mean),
                                  series.hasSigma ? number(series.sigma) : QStringLiteral("&ndash;"),
                                  series.hasSigma ? number(series.mean - 3 * series.sigma) : QStringLiteral("&ndash;"),
                                  series.hasSigma ? number(series.mean + 3 * series.sigma) : QStringLiteral("&ndash;"),
                                  QString::number(out)};
    }
    html += table(QStringLiteral("Offsets per printer type"),
                  {QStringLiteral("type"), QStringLiteral("offset"), QStringLiteral("n"), QStringLiteral("mean"),
                   QStringLiteral("&sigma;"), QStringLiteral("&minus;3&sigma;"), QStringLiteral("+3&sigma;"),
                   QStringLiteral("out of control")},
                  offsetRows);
    int drawn = 0;
    for (const RecordReport::ControlSeries &series : report.series()) {
        step(QStringLiteral("drawing control chart %1 of %2").arg(++drawn).arg(report.series().size()));
        html += QStringLiteral("<h3 id=\"%1-%2\">%3 &mdash; %4</h3>\n")
                    .arg(esc(series.printerType), esc(series.offset), esc(typeName(series.printerType)),
                         esc(series.offset));
        html += image(ReportCharts::controlChart(series),
                      QStringLiteral("Control chart of %1 on %2").arg(series.offset, typeName(series.printerType)));
        QList<QStringList> outRows;
        for (int i = 0; i < series.values.size(); ++i) {
            if (series.outOfControl(i))
                outRows << QStringList{esc(series.serialNumbers[i]), QString::number(i + 1),
                                       QString::number(series.values[i], 'g', 10)};
        }
        if (outRows.isEmpty())
            html += QStringLiteral("<p>No value beyond the limits.</p>\n");
        else
            html += QStringLiteral("<div class=\"out\">")
                + table(QStringLiteral("Out of control"),
                        {QStringLiteral("serial number"), QStringLiteral("ship"), QStringLiteral("value")}, outRows)
                + QStringLiteral("</div>");
    }

    step(QStringLiteral("listing the units"));
    html += QStringLiteral("<h2>Units to look at</h2>\n");
    QList<QStringList> boxUnits;
    for (const QJsonValue &value : f.value(QStringLiteral("unitsWithFailedOrUntouchedBox")).toArray()) {
        const QJsonObject unit = value.toObject();
        const QString unitType = unit.value(QStringLiteral("printerType")).toString();
        boxUnits << QStringList{esc(unit.value(QStringLiteral("serialNumber")).toString()), esc(typeName(unitType)),
                                esc(unit.value(QStringLiteral("recordedAt")).toString()),
                                esc(unit.value(QStringLiteral("station")).toString()),
                                esc(unit.value(QStringLiteral("kind")).toString()),
                                boxNames(unit.value(QStringLiteral("failed")).toArray(), unitType),
                                boxNames(unit.value(QStringLiteral("untouched")).toArray(), unitType)};
    }
    html += table(QStringLiteral("Shipped with a failed or untouched box"),
                  {QStringLiteral("serial number"), QStringLiteral("type"), QStringLiteral("shipped (UTC)"),
                   QStringLiteral("station"), QStringLiteral("kind"), QStringLiteral("failed"),
                   QStringLiteral("untouched")},
                  boxUnits);
    QList<QStringList> unshipped;
    for (const QJsonValue &value : f.value(QStringLiteral("unitsUnshipped")).toArray()) {
        const QJsonObject unit = value.toObject();
        unshipped << QStringList{esc(unit.value(QStringLiteral("serialNumber")).toString()),
                                 esc(typeName(unit.value(QStringLiteral("printerType")).toString())),
                                 QString::number(unit.value(QStringLiteral("unships")).toInt()),
                                 esc(unit.value(QStringLiteral("last")).toString())};
    }
    html += table(QStringLiteral("Unshipped"),
                  {QStringLiteral("serial number"), QStringLiteral("type"), QStringLiteral("unships"),
                   QStringLiteral("last unship (UTC)")},
                  unshipped);
    QList<QStringList> again;
    for (const QJsonValue &value : f.value(QStringLiteral("unitsShippedMoreThanOnce")).toArray()) {
        const QJsonObject unit = value.toObject();
        again << QStringList{esc(unit.value(QStringLiteral("serialNumber")).toString()),
                             esc(typeName(unit.value(QStringLiteral("printerType")).toString())),
                             QString::number(unit.value(QStringLiteral("ships")).toInt()),
                             esc(unit.value(QStringLiteral("first")).toString()),
                             esc(unit.value(QStringLiteral("last")).toString())};
    }
    html += table(QStringLiteral("Shipped more than once"),
                  {QStringLiteral("serial number"), QStringLiteral("type"), QStringLiteral("ships"),
                   QStringLiteral("first (UTC)"), QStringLiteral("last (UTC)")},
                  again);
    html += QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

} // namespace ReportPage
