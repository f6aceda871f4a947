/*
 * Builds the report as one self-contained HTML page, returned as UTF-8 bytes. html() reads the
 * figures object and the series, signals and unit lists of a RecordReport, then appends sections
 * in a fixed order: summary tiles, what changed, ships, first-pass yield, operators, checklist,
 * offsets, units to look at. Charts come from ReportCharts as PNG bytes that image() embeds as
 * base64 data URIs, so the page needs no other file. Every table goes through table(), which caps
 * and folds long lists. The optional progress callback is told before each slow drawing step.
 */
#include "reportpage.h"

#include "recordfields.h"
#include "reportcharts.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace ReportPage {

namespace {

// Inlined into the page's head. The classes are used below: "n" is set by row() for numeric cells,
// "out" wraps the beyond-limits tables, "changed" frames the charted changes, and
// "tiles"/"tile"/"big" lay out the summary.
const char style[] =
    "body{font-family:'DejaVu Sans',Arial,sans-serif;margin:24px;color:#212121;max-width:1060px}"
    "h1{margin-bottom:4px}h2{margin-top:36px;border-bottom:2px solid #1565c0;padding-bottom:4px}"
    "table{border-collapse:collapse;margin:8px 0}td,th{border:1px solid #ccc;padding:3px 8px;text-align:left}"
    "th{background:#eef3fb}td.n{text-align:right}.meta{color:#555}.warn{color:#a40000;font-weight:bold}.nw{white-space:nowrap}.none{color:#1b5e20;font-weight:bold}.big{font-size:1.4em;font-weight:bold}"
    "img{display:block;margin:12px 0;border:1px solid #ddd}details{margin:8px 0}summary{cursor:pointer}"
    ".out{color:#c62828}.tiles{display:flex;gap:12px;flex-wrap:wrap}"
    ".tile{border:1px solid #ccc;padding:8px 14px;min-width:130px}.pair{display:flex;gap:8px;flex-wrap:wrap}"
    ".pair img{margin:4px 0}.changed{background:#fff8e1;border-left:4px solid #f9a825;padding:4px 12px}";

// Text from records as the terminal shows it: control and direction-changing
// characters as visible escapes, never obeyed by the browser.
QString esc(const QString &text)
{
    // The text is made printable before it is HTML-escaped, so whatever printable() produces is
    // escaped as well.
    return RecordFields::printable(text).toHtmlEscaped();
}

// The PNG is base64-encoded into a data URI, so the image lives inside the page. Only the alt text
// needs escaping, because the base64 alphabet holds no HTML-special characters.
QString image(const QByteArray &png, const QString &alt)
{
    return QStringLiteral("<img alt=\"%1\" src=\"data:image/png;base64,%2\">\n")
        .arg(esc(alt), QString::fromLatin1(png.toBase64()));
}

// Cells are inserted as they are, not escaped: callers must pass HTML that is already escaped
// (through esc) or built from fixed markup.
QString row(const QStringList &cells, bool header = false)
{
    QString html = QStringLiteral("<tr>");
    for (const QString &cell : cells) {
        // Cells starting with a digit or sign hold numbers: right-aligned.
        const bool number = !header && !cell.isEmpty() && (cell[0].isDigit() || cell[0] == QLatin1Char('-'));
        // Cells that begin with an entity, such as "&ndash;" or "&times;1.8", start with '&' and
        // stay left-aligned. Percentages and "1.2&sigma;" start with a digit and are
        // right-aligned.
        html += header ? QStringLiteral("<th>%1</th>").arg(cell)
              : number ? QStringLiteral("<td class=\"n\">%1</td>").arg(cell)
                       : QStringLiteral("<td>%1</td>").arg(cell);
    }
    return html + QStringLiteral("</tr>\n");
}

// A table that folds away when long; `total` counts rows beyond those given.
// It shows at most RecordReport::pageRows() rows: the page stays readable and
// small at any volume; the JSON figures hold every row.
QString table(const QString &title, const QStringList &header, const QList<QStringList> &rows, qint64 total = -1,
              const QString &rest = QString())
{
    const int maxRows = RecordReport::pageRows();
    // A negative total, the default, means the rows given are all there are.
    if (total < 0)
        total = rows.size();
    // A list of up to 100 rows opens by default; a longer one starts folded. The second arg()
    // fills %3, so a total of 250 yields a closed "Changes (250)" summary.
    QString html = QStringLiteral("<details%1><summary>%2 (%3)</summary>\n<table>\n")
                       .arg(total <= 100 ? QStringLiteral(" open") : QString(), title)
                       .arg(total);
    html += row(header, true);
    for (int i = 0; i < rows.size() && i < maxRows; ++i)
        html += row(rows[i]);
    html += QStringLiteral("</table>");
    // Only min(rows given, maxRows) rows were printed. For example, with 50 printed and a total of
    // 320, the line reads "and 270 more". A non-empty rest replaces the default pointer to the
    // JSON output.
    if (total > std::min(int(rows.size()), maxRows))
        html += QStringLiteral("<p class=\"meta\">and %1 more: %2.</p>")
                    .arg(total - std::min(int(rows.size()), maxRows))
                    .arg(rest.isEmpty() ? QStringLiteral("every one is in the figures of <code>report --json</code>") : rest);
    return html + QStringLiteral("</details>\n");
}

// Builds the individuals chart and the moving-range chart of one series side by side. A null
// station means every station; any other string adds " at <station>" to the alt texts and is
// passed on to both charts.
QString pair(const RecordReport::ControlSeries &series, const QString &station)
{
    const QString what = QStringLiteral("%1 on %2%3").arg(series.offset, series.printerType,
        station.isNull() ? QString() : QStringLiteral(" at ") + station);
    return QStringLiteral("<div class=\"pair\">")
        + image(ReportCharts::individualsChart(series, station), QStringLiteral("Control chart of ") + what)
        + image(ReportCharts::movingRangeChart(series, station), QStringLiteral("Moving-range chart of ") + what)
        + QStringLiteral("</div>\n");
}

QString sigmas(double value)
{
    // One decimal followed by the sigma entity: 2.345 becomes "2.3&sigma;".
    return QString::number(value, 'f', 1) + QStringLiteral("&sigma;");
}

QString percent(double share)
{
    // Takes a fraction, not a percentage: 0.9734 becomes "97.3%".
    return QString::number(100 * share, 'f', 1) + QLatin1Char('%');
}

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString optional(const QJsonValue &value, int decimals = 2)
{
    // Anything that is not a JSON number (null, missing, a string) shows as a dash, so absent
    // capability figures never print as 0.
    return value.isDouble() ? QString::number(value.toDouble(), 'f', decimals) : QStringLiteral("&ndash;");
}

// Cpk's 95% interval, and a warning when too few units stand behind it.
QString cpkInterval(const QJsonObject &capability)
{
    // The interval is shown only when it holds exactly two values; a missing or malformed array
    // gives a dash. The warning is added whatever the interval holds.
    const QJsonArray interval = capability.value(QStringLiteral("cpkInterval")).toArray();
    QString text = interval.size() == 2 ? QStringLiteral("<span class=\"nw\">%1&ndash;%2</span>").arg(optional(interval[0]), optional(interval[1]))
                                        : QStringLiteral("&ndash;");
    if (capability.value(QStringLiteral("tooFewUnits")).toBool())
        text += QStringLiteral(" <span class=\"warn\">only %1 units: too few to judge</span>")
                    .arg(capability.value(QStringLiteral("n")).toInt());
    return text;
}

QString typeName(const QString &type)
{
    // Records with an empty printer type are listed under a placeholder rather than as a blank
    // cell.
    return type.isEmpty() ? QStringLiteral("(unknown type)") : type;
}

// The names a box has on the pages of the types in the report, else its id.
QString boxLabel(const QString &id, const QStringList &types)
{
    // Names are collected in the order of types, and repeats are dropped. A box called "Belt" on
    // one type's page and "Belt tension" on another becomes "Belt / Belt tension"; if no type's
    // page names the box, its id is used.
    QStringList names;
    for (const QString &type : types) {
        const QString name = RecordFields::checklistName(id, type);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names.isEmpty() ? id : names.join(QStringLiteral(" / "));
}

// Each box is named only by the unit's own type page, escaped, and the names are joined with
// commas; an empty array gives an empty cell.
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
    // The figures are read once here. Every section below takes its values from this object, or
    // from the report's series, signals and lists.
    const QJsonObject f = report.figures();
    // Does nothing when no progress callback was given.
    auto step = [&](const QString &text) {
        if (progress)
            progress(text);
    };

    QString range;
    const QString since = f.value(QStringLiteral("since")).toString();
    const QString until = f.value(QStringLiteral("until")).toString();
    const QString type = f.value(QStringLiteral("type")).toString();
    // With neither bound set the text reads "all records"; with only one bound set, the open end
    // reads "the first" or "the last".
    range = since.isEmpty() && until.isEmpty() ? QStringLiteral("all records")
          : QStringLiteral("records from %1 to %2 (UTC)")
                .arg(since.isEmpty() ? QStringLiteral("the first") : since,
                     until.isEmpty() ? QStringLiteral("the last") : until);
    if (!type.isEmpty())
        range += QStringLiteral(", ") + type + QStringLiteral(" only");

    const QJsonObject byType = f.value(QStringLiteral("shipsByType")).toObject();
    const QJsonObject byStation = f.value(QStringLiteral("shipsByStation")).toObject();
    // The ships tile sums the per-type counts, so every ship recorded under any type is counted.
    int ships = 0;
    for (const QJsonValue &n : byType)
        ships += n.toInt();
    // The type filter is added even when it shipped nothing, so box labels can still use its
    // page's names.
    QStringList types = byType.keys();
    if (!type.isEmpty() && !types.contains(type))
        types << type;

    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                           "<title>QA records report</title><style>%1</style></head><body>\n")
                .arg(QLatin1String(style));
    // The range and the location come from outside the code, so both are escaped; the time is when
    // the page was built, in UTC.
    html += QStringLiteral("<h1>QA records report</h1>\n<p class=\"meta\">%1 &middot; from %2 &middot; made %3 UTC</p>\n")
                .arg(esc(range), esc(where),
                     QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    const QJsonValue yield = f.value(QStringLiteral("firstPassYield"));
    const int units = f.value(QStringLiteral("units")).toInt();
    html += QStringLiteral("<div class=\"tiles\">");
    auto tile = [&](const QString &label, const QString &value) {
        html += QStringLiteral("<div class=\"tile\">%1<br><span class=\"big\">%2</span></div>").arg(label, value);
    };
    // Missing figures read as 0 through toInt(), so a figures object without a count still renders
    // a tile.
    tile(QStringLiteral("records"), QString::number(f.value(QStringLiteral("records")).toInt()));
    tile(QStringLiteral("ships (incl. military)"), QString::number(ships));
    tile(QStringLiteral("units shipped"), QString::number(units));
    tile(QStringLiteral("first-pass yield"), yield.isDouble() ? percent(yield.toDouble()) : QStringLiteral("&ndash;"));
    tile(QStringLiteral("changes found"), QString::number(report.signalsFound().size()));
    html += QStringLiteral("</div>\n");

    // First what changed: the sustained shifts and growing spreads, strongest first.
    step(QStringLiteral("drawing what changed"));
    html += QStringLiteral("<h2>What changed</h2>\n");
    const QList<RecordReport::Signal> &found = report.signalsFound();
    // The first series alone decides: the page says "frozen" only when there is a series and its
    // limits come from a frozen baseline. Otherwise it says "range's".
    const QString judgedAgainst = report.series().isEmpty() || report.series().first().limits.source != QLatin1String("frozen")
        ? QStringLiteral("range's") : QStringLiteral("frozen");
    if (report.forced())
        html += QStringLiteral("<p class=\"warn\">The frozen limits were forced (<code>limits freeze --force</code>) "
                               "over a baseline that was too short or held a change: every figure judged against "
                               "them may be wrong.</p>\n");
    // The threshold and the count of judged values come from the report. The "1 in 20" wording is
    // fixed text and is not computed here.
    const QString method = QStringLiteral("CUSUM, k = 0.5&sigma;, threshold h = %1&sigma; for the %2 values judged: "
                                          "chance alone lists a change in about 1 report in 20")
                               .arg(QString::number(report.threshold(), 'f', 1))
                               .arg(report.judged());
    auto chance = [](double expected) {
        // Values below 0.001 read "&lt; 0.001"; others keep two significant digits, so 0.0123
        // shows as "0.012".
        return expected < 0.001 ? QStringLiteral("&lt; 0.001") : QString::number(expected, 'g', 2);
    };
    // Shared by the changes and the watch tables. At most pageRows() rows are built, numbered from
    // 1 in list order. A spread shows its size as a multiplier ("&times;1.8"), other rules in
    // sigma, and a signal with no alarm time shows a dash.
    auto rowsOf = [&](const QList<RecordReport::Signal> &list) {
        QList<QStringList> rows;
        for (int i = 0; i < list.size() && i < RecordReport::pageRows(); ++i) {
            const RecordReport::Signal &signal = list[i];
            rows << QStringList{QString::number(i + 1), esc(typeName(signal.printerType)), esc(signal.offset),
                                esc(signal.station),
                                esc(signal.found.rule) + (signal.found.drift ? QStringLiteral(" (drift)") : QString()),
                                esc(signal.firstRecordedAt) + QStringLiteral("<br>") + esc(signal.firstSerialNumber),
                                signal.alarmRecordedAt.isEmpty()
                                    ? QStringLiteral("&ndash;")
                                    : esc(signal.alarmRecordedAt) + QStringLiteral("<br>") + esc(signal.alarmSerialNumber),
                                QString::number(signal.found.points),
                                signal.found.rule == QLatin1String("spread up")
                                    ? QStringLiteral("&times;") + QString::number(signal.found.size(), 'f', 1)
                                    : sigmas(signal.found.size()),
                                chance(signal.expectedByChance)};
        }
        return rows;
    };
    const QStringList signalHeader{QStringLiteral("#"), QStringLiteral("type"), QStringLiteral("offset"),
                                   QStringLiteral("station"), QStringLiteral("change"),
                                   QStringLiteral("began (UTC), first unit"), QStringLiteral("found (UTC), at unit"),
                                   QStringLiteral("points"), QStringLiteral("size"),
                                   QStringLiteral("expected by chance")};
    if (found.isEmpty()) {
        html += QStringLiteral("<p class=\"none\">Nothing changed: no offset shifted or spread out at any station "
                               "beyond what chance gives (%1, against the %2 limits).</p>\n")
                    .arg(method, judgedAgainst);
    } else {
        html += QStringLiteral("<p>Each line is one sustained change at one station: a shift of the mean or a spread "
                               "that grew, against the %1 limits (%2). It began with the first unit named (for a "
                               "drift, where the line left its level) and was found at the unit named after it; the "
                               "size is the mean distance from the centre line in &sigma; (for a spread: how many "
                               "times the usual spread). &ldquo;Expected by chance&rdquo; is how many changes this "
                               "strong a steady process would give over the whole report: a change is listed only "
                               "at 0.05 or below. Strongest first.</p>\n")
                    .arg(judgedAgainst, method);
        // The full count is passed as the total, so the table can say how many changes were left
        // off the page.
        html += table(QStringLiteral("Changes"), signalHeader, rowsOf(found), found.size());
        // Only the first six changes get charts. For each, every series with the same type and
        // offset is drawn, at the change's station.
        const int charted = std::min(int(found.size()), 6);
        for (int i = 0; i < charted; ++i) {
            const RecordReport::Signal &signal = found[i];
            for (const RecordReport::ControlSeries &series : report.series()) {
                if (series.printerType != signal.printerType || series.offset != signal.offset)
                    continue;
                html += QStringLiteral("<div class=\"changed\"><h3>%1. %2 &mdash; %3 at %4: %5 from %6 (%7)</h3>\n")
                            .arg(i + 1)
                            .arg(esc(typeName(signal.printerType)), esc(signal.offset), esc(signal.station),
                                 esc(signal.found.rule), esc(signal.firstRecordedAt), esc(signal.firstSerialNumber));
                html += pair(series, signal.station) + QStringLiteral("</div>\n");
            }
        }
    }
    // Excursions below the listing bar are shown, with the same columns, only when there are any.
    const QList<RecordReport::Signal> &watched = report.watched();
    if (!watched.isEmpty()) {
        html += QStringLiteral("<p class=\"meta\">To watch, not counted as changes: excursions stronger than most "
                               "but that chance alone could give over a report this size.</p>\n");
        html += table(QStringLiteral("To watch"), signalHeader, rowsOf(watched), watched.size());
    }

    html += QStringLiteral("<h2>Ships</h2>\n");
    QList<QStringList> stationRows;
    // QJsonObject iterates its keys in sorted order, so stations and types are listed
    // alphabetically. A ship with an empty host key is listed as "(no host)".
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

    // The per-day first-pass counts are summed and shown against the units tile's count, so the
    // sentence repeats the yield as a fraction.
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
    // Rows come only from the first-pass figures, keyed by badge. Each badge's ship count is
    // looked up in the ships map and reads 0 when absent; a badge found only in the ships map is
    // not listed.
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
    html += QStringLiteral("<h2>Checklist</h2>\n<p>Boxes failed and boxes left untouched are ranked apart, each as "
                           "a rate per 100 ships of the printer types whose page has the box.</p>\n");
    const QJsonArray checklist = f.value(QStringLiteral("checklist")).toArray();
    // labels stays index-parallel to checklist: labels.at(i) belongs to box i in the loop below.
    QStringList labels;
    for (const QJsonValue &value : checklist)
        labels << boxLabel(value.toObject().value(QStringLiteral("box")).toString(), types);
    // Two boxes the pages name alike ("Cutter Offsets") would be two equal bars: add the id.
    QHash<QString, QString> chartLabels;
    QList<QStringList> boxRows;
    for (int i = 0; i < checklist.size(); ++i) {
        const QJsonObject box = checklist.at(i).toObject();
        const QString id = box.value(QStringLiteral("box")).toString();
        // When two boxes share a label, such as ids "a" and "b" both named "Cutter Offsets", the
        // chart labels become "Cutter Offsets (a)" and "Cutter Offsets (b)". The table keeps the
        // plain label, because it has its own id column.
        chartLabels.insert(id, labels.count(labels.at(i)) > 1 ? QStringLiteral("%1 (%2)").arg(labels.at(i), id)
                                                              : labels.at(i));
        const int shipsWithBox = box.value(QStringLiteral("ships")).toInt();
        // A rate per 100 ships of the types that have the box: 3 failures over 120 ships give
        // "2.50". With no such ships, it shows a dash instead of dividing by zero.
        auto rate = [&](const char *verdict) {
            return shipsWithBox > 0 ? QString::number(100.0 * box.value(QLatin1String(verdict)).toInt() / shipsWithBox, 'f', 2)
                                    : QStringLiteral("&ndash;");
        };
        boxRows << QStringList{esc(labels.at(i)), esc(id), QString::number(box.value(QStringLiteral("failed")).toInt()),
                               rate("failed"), QString::number(box.value(QStringLiteral("untouched")).toInt()),
                               rate("untouched"), QString::number(shipsWithBox)};
    }
    // Both Pareto charts use the same chart labels; only the verdict picked from each box differs.
    html += image(ReportCharts::checklistPareto(checklist, chartLabels, QStringLiteral("failed")),
                  QStringLiteral("Checklist Pareto chart"));
    html += image(ReportCharts::checklistPareto(checklist, chartLabels, QStringLiteral("untouched")),
                  QStringLiteral("Checklist Pareto chart of untouched boxes"));
    html += table(QStringLiteral("Boxes over ship records"),
                  {QStringLiteral("box"), QStringLiteral("id"), QStringLiteral("failed"), QStringLiteral("per 100"),
                   QStringLiteral("untouched"), QStringLiteral("per 100"), QStringLiteral("ships of types with it")},
                  boxRows);

    // The constants 1.128 and 3.267 in this text are descriptive only; the limits themselves come
    // from the series and are not computed on this page.
    html += QStringLiteral("<h2>Offsets</h2>\n<p>Individuals charts in time, each station in its colour (daily "
                           "means where the points outnumber the pixels), the centre line and limits at centre "
                           "&plusmn; 3&sigma; with &sigma; = average moving range within each station / 1.128: from a frozen baseline "
                           "(<code>qarecords limits freeze</code>) or else from the range. Beside each, the moving "
                           "ranges of each station's consecutive values with their limit 3.267 &times; the average "
                           "moving range. Capability against the tolerances "
                           "(<code>qarecords limits spec</code>): Cp and Cpk with the within &sigma;, Ppk with the "
                           "sample standard deviation; Cpk's 95% interval beside it, and a warning where under 30 "
                           "units make any index a guess.</p>\n");
    const QJsonObject offsetFigures = f.value(QStringLiteral("offsets")).toObject();
    QList<QStringList> offsetRows;
    // The capability figures are nested by printer type, then by offset. A pair that is missing
    // yields empty objects, and optional() turns their cells into dashes.
    for (const RecordReport::ControlSeries &series : report.series()) {
        const QJsonObject figures = offsetFigures.value(series.printerType).toObject().value(series.offset).toObject();
        const QJsonObject capability = figures.value(QStringLiteral("capability")).toObject();
        const QJsonValue within = capability.value(QStringLiteral("withinSpec"));
        // Without a sigma, the sigma and both limits show dashes instead of values built from an
        // unset sigma.
        offsetRows << QStringList{esc(typeName(series.printerType)), esc(series.offset),
                                  QString::number(series.moments.count()), number(series.moments.mean()),
                                  number(series.limits.centre),
                                  series.limits.hasSigma ? number(series.limits.sigma) : QStringLiteral("&ndash;"),
                                  series.limits.hasSigma ? number(series.limits.lower()) : QStringLiteral("&ndash;"),
                                  series.limits.hasSigma ? number(series.limits.upper()) : QStringLiteral("&ndash;"),
                                  esc(series.limits.source), QString::number(series.beyondLimits),
                                  optional(capability.value(QStringLiteral("cp"))),
                                  optional(capability.value(QStringLiteral("cpk"))),
                                  cpkInterval(capability),
                                  optional(capability.value(QStringLiteral("ppk"))),
                                  within.isDouble() ? percent(within.toDouble()) : QStringLiteral("&ndash;")};
    }
    html += table(QStringLiteral("Offsets per printer type"),
                  {QStringLiteral("type"), QStringLiteral("offset"), QStringLiteral("n"), QStringLiteral("mean"),
                   QStringLiteral("centre"), QStringLiteral("&sigma;"), QStringLiteral("&minus;3&sigma;"),
                   QStringLiteral("+3&sigma;"), QStringLiteral("limits"), QStringLiteral("beyond"),
                   QStringLiteral("Cp"), QStringLiteral("Cpk"), QStringLiteral("Cpk 95%"), QStringLiteral("Ppk"),
                   QStringLiteral("in spec")},
                  offsetRows);
    int drawn = 0;
    for (const RecordReport::ControlSeries &series : report.series()) {
        // Reported before each pair of charts, numbered from 1, because drawing them is the slow
        // part for many series.
        step(QStringLiteral("drawing control chart %1 of %2").arg(++drawn).arg(report.series().size()));
        // The id joins type and offset, escaped, so a heading can be linked to. The title shows
        // the type through typeName, so an empty type is readable.
        html += QStringLiteral("<h3 id=\"%1-%2\">%3 &mdash; %4</h3>\n")
                    .arg(esc(series.printerType), esc(series.offset), esc(typeName(series.printerType)),
                         esc(series.offset));
        html += pair(series, QString());
        QList<QStringList> outRows;
        // At most pageRows() beyond-limit points are listed. Each value keeps 10 significant
        // digits, so it can be matched against the record.
        for (int i = 0; i < series.outOfControl.size() && i < RecordReport::pageRows(); ++i) {
            const RecordReport::OutPoint &point = series.outOfControl[i];
            outRows << QStringList{esc(point.recordedAt), esc(point.station), esc(point.serialNumber),
                                   QString::number(point.value, 'g', 10)};
        }
        // The table's total is beyondLimits, not the rows built, so its "more" line counts the
        // points left off. Its rest text points to the JSON output for their units.
        if (outRows.isEmpty())
            html += QStringLiteral("<p>No value beyond the limits.</p>\n");
        else
            html += QStringLiteral("<div class=\"out\">")
                + table(QStringLiteral("Beyond the limits"),
                        {QStringLiteral("time (UTC)"), QStringLiteral("station"), QStringLiteral("serial number"),
                         QStringLiteral("value")},
                        outRows, series.beyondLimits,
                        QStringLiteral("their units are in the figures of <code>report --json</code>"))
                + QStringLiteral("</div>");
    }

    step(QStringLiteral("listing the units"));
    html += QStringLiteral("<h2>Units to look at</h2>\n");
    // A list of the figures as a table, its first rows only.
    auto unitTable = [&](const QString &title, const QStringList &header, const char *key,
                     const std::function<QStringList(const QJsonObject &)> &cells) {
        const SpooledArray &list = report.list(QLatin1String(key));
        QList<QStringList> rows;
        for (int i = 0; i < list.head().size() && i < RecordReport::pageRows(); ++i)
            rows << cells(list.head()[i].toObject());
        html += table(title, header, rows, list.size());
    };
    // Missing or non-string fields come out as empty, escaped cells.
    auto field = [](const QJsonObject &unit, const char *key) { return esc(unit.value(QLatin1String(key)).toString()); };
    auto typeOf = [](const QJsonObject &unit) { return esc(typeName(unit.value(QStringLiteral("printerType")).toString())); };
    unitTable(QStringLiteral("Shipped without a checklist"),
          {QStringLiteral("serial number"), QStringLiteral("type"), QStringLiteral("shipped (UTC)"),
           QStringLiteral("station"), QStringLiteral("kind")},
          "unitsWithoutChecklist", [&](const QJsonObject &unit) {
              return QStringList{field(unit, "serialNumber"), typeOf(unit), field(unit, "recordedAt"), field(unit, "station"),
                                 field(unit, "kind")};
          });
    unitTable(QStringLiteral("Shipped with a failed or untouched box"),
          {QStringLiteral("serial number"), QStringLiteral("type"), QStringLiteral("shipped (UTC)"),
           QStringLiteral("station"), QStringLiteral("kind"), QStringLiteral("failed"), QStringLiteral("untouched")},
          "unitsWithFailedOrUntouchedBox", [&](const QJsonObject &unit) {
              // Box names are taken from the unit's own type page, not from every type in the
              // report.
              const QString unitType = unit.value(QStringLiteral("printerType")).toString();
              return QStringList{field(unit, "serialNumber"), typeOf(unit), field(unit, "recordedAt"), field(unit, "station"),
                                 field(unit, "kind"), boxNames(unit.value(QStringLiteral("failed")).toArray(), unitType),
                                 boxNames(unit.value(QStringLiteral("untouched")).toArray(), unitType)};
          });
    unitTable(QStringLiteral("Unshipped"),
          {QStringLiteral("serial number"), QStringLiteral("type"), QStringLiteral("unships"),
           QStringLiteral("last unship (UTC)")},
          "unitsUnshipped", [&](const QJsonObject &unit) {
              return QStringList{field(unit, "serialNumber"), typeOf(unit),
                                 QString::number(unit.value(QStringLiteral("unships")).toInt()), field(unit, "last")};
          });
    unitTable(QStringLiteral("Shipped more than once"),
          {QStringLiteral("serial number"), QStringLiteral("type"), QStringLiteral("ships"),
           QStringLiteral("first (UTC)"), QStringLiteral("last (UTC)")},
          "unitsShippedMoreThanOnce", [&](const QJsonObject &unit) {
              return QStringList{field(unit, "serialNumber"), typeOf(unit),
                                 QString::number(unit.value(QStringLiteral("ships")).toInt()), field(unit, "first"),
                                 field(unit, "last")};
          });
    html += QStringLiteral("</body></html>\n");
    // The bytes are UTF-8, as the page's meta charset declares.
    return html.toUtf8();
}

} // namespace ReportPage
