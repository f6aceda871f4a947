// A small generated store for the import and report tests, and the report's
// figures computed here the plain way, record by record, to check qarecords by.
#pragma once

#include "recordfields.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ReportFixture {

// Builds one record with the fields qarecords reads. The station version and the one cutter cycle
// are the same in every record; only the arguments vary.
inline QJsonObject record(const QString &uid, const QString &at, const QString &kind, const QString &serial,
                          const QString &type, const QString &station, const QJsonObject &checklist,
                          const QJsonObject &offsets)
{
    return {{"uid", uid},
            {"recordedAt", at},
            {"kind", kind},
            {"station", QJsonObject{{"host", station}, {"version", "3.0.5.5"}}},
            {"printer", QJsonObject{{"serialNumber", serial}, {"printerType", type}}},
            {"offsets", offsets},
            {"checklist", checklist},
            {"tests", QJsonObject{{"cutterCycles", 1}}}};
}

// Five days, three types, three stations; units shipped twice, unshipped, shipped
// with failed and untouched boxes, offsets with a stray value and one a type lacks.
inline QList<QJsonObject> records()
{
    // A fixed seed, so every run builds the same 45 records and the figures computed below stay
    // the same.
    QRandomGenerator random(7);
    const QStringList types = {"QuillonMax", "ZepraMax", "MardelMax"};
    const QStringList prefixes = {"VKQM", "VKZM", "VKMM"};
    const QList<QStringList> boxes = {{"headOffsetsBox", "darknessBox", "ethernetBox", "headCompleteBox"},
                                      {"offsetsBox", "darknessBox", "antennaBox"},
                                      {"offsetsBox", "darknessBox", "antennaBox"}};
    const QStringList stations = {"line-1", "line-2", "usb-3"};
    QList<QJsonObject> all;
    // Each record is stamped before it is made, so the first is at 09:17 on 2026-11-01. 45 steps
    // of 137 minutes come to 4 days 6 h 45 min, putting the last at 13:45 on 2026-11-05: five
    // days.
    QDateTime at(QDate(2026, 11, 1), QTime(7, 0), Qt::UTC);
    for (int i = 0; i < 45; ++i) {
        at = at.addSecs(2 * 3600 + 17 * 60);
        // t cycles the three types, giving 15 records each. The serial prefix and the checklist
        // boxes follow t.
        const int t = i % 3;
        // For example, i = 4 gives t = 1 and serial VKZM24110004.
        QString serial = prefixes[t] + QString::number(24110000 + i);
        // Records 3, 10, 17, 24, 31 and 38 are military ships. Of these, 38 becomes an unship
        // below and 31 a second ship.
        QString kind = i % 7 == 3 ? "military ship" : "ship";
        // Going back 9 keeps i % 3, and so the prefix. i = 20 reuses record 11's VKMM24110011, and
        // i = 31 reuses record 22's VKZM24110022.
        if (i == 20 || i == 31)
            serial = prefixes[t] + QString::number(24110000 + i - 9); // shipped again, same type
        // Going back 12 keeps the type too. i = 38 unships VKMM24110026. i = 25 unships
        // VKZM24110013, the serial record 13 would have had before the line below replaces it.
        if (i == 25 || i == 38) {
            serial = prefixes[t] + QString::number(24110000 + i - 12);
            kind = "unship";
        }
        // Record 13 is a ZepraMax (13 % 3 = 1), so only its serial text differs from its
        // neighbours.
        if (i == 13)
            serial = "VKZM<b>&13"; // shown on a page: must arrive as text
        QJsonObject checklist;
        for (const QString &box : boxes[t]) {
            // One roll in ten fails a box, one leaves it untouched, and eight pass it. Every
            // record draws for all its boxes, even one whose checklist is cleared next, so the
            // random stream does not depend on which records are cleared.
            const int roll = random.bounded(10);
            checklist.insert(box, roll == 0 ? "failed" : roll == 1 ? "untouched" : "passed");
        }
        // Such a record keeps its kind and counts as a ship below, but it lands in
        // unitsWithoutChecklist.
        if (kind == "unship" || i == 40) // i == 40: a ship without its checklist
            checklist = QJsonObject();
        // Offsets are stored as strings. The backstop lands in 3300 + 10 t + 0..4 (3310..3314 for
        // ZepraMax) and the gap offset in -20..-18.
        QJsonObject offsets{{"backstop", QString::number(3300 + 10 * t + random.bounded(5))},
                            {"gapOffset", QString::number(-20 + random.bounded(3))}};
        // The heat offset is drawn for every type, so a MardelMax record uses as many draws as the
        // others.
        const int heat = 4 + random.bounded(2);
        if (t != 2) // MardelMax has no heat offset
            offsets.insert("heatOffset", QString::number(heat));
        // Record 27 is a QuillonMax whose usual backstop is 3300..3304, so 3420 stands far outside
        // its series.
        if (i == 27)
            offsets.insert("backstop", "3420"); // a stray unit
        // uid-007 style ids with three digits. (i / 2) % 3 gives pairs of records the same
        // station: 0 and 1 at line-1, 2 and 3 at line-2, 4 and 5 at usb-3, then line-1 again.
        QJsonObject r = record(QStringLiteral("uid-%1").arg(i, 3, 10, QLatin1Char('0')), at.toString(Qt::ISODateWithMs),
                               kind, serial, types[t], stations[(i / 2) % 3], checklist, offsets);
        // Badges from the tenth record on (the earlier ones predate them); now and then
        // nobody signed in; OP1000 on a station without an operators file (no name);
        // OP1002 renamed on the way.
        if (i >= 9 && i % 5 == 0)
            r["operator"] = QJsonValue::Null;
        else if (i >= 9)
            r["operator"] = QJsonObject{{"badge", QStringLiteral("OP100%1").arg(i % 3)},
                                        {"name", i % 3 == 0 ? QJsonValue() : i % 3 == 2 && i > 30 ? QJsonValue("Operator Two")
                                                                            : QJsonValue(QStringLiteral("Operator %1").arg(i % 3))}};
        all << r;
    }
    return all;
}

// Twelve days of one printer type at three stations, 60 ships a day each, the
// offsets normal around their centre; from 2026-11-07 on, station line-2's
// backstop stands 2 sigma higher. Oldest first.
inline QList<QJsonObject> plantedRecords()
{
    // Fixed seed: the same planted data on every run.
    QRandomGenerator random(20261107);
    // Box-Muller: two uniform draws give one standard normal value. The 1e-12 floor keeps log away
    // from zero.
    auto normal = [&] {
        const double u = std::max(random.generateDouble(), 1e-12);
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * random.generateDouble());
    };
    const QStringList stations = {"line-1", "line-2", "line-3"};
    QList<QJsonObject> all;
    const QDateTime start(QDate(2026, 11, 1), QTime(6, 0), Qt::UTC);
    int unit = 0;
    for (int day = 0; day < 12; ++day) {
        // 180 ships a day, 240 s apart, from 06:00 to 17:56. i % 3 sends every third ship to each
        // station, so each gets 60 ships a day.
        for (int i = 0; i < 60 * 3; ++i) {
            const QDateTime at = start.addDays(day).addSecs(i * 240);
            const QString station = stations[i % 3];
            // day 6 is 2026-11-07. With a backstop sigma of 4, the added 8 is the 2 sigma step.
            const bool stepped = station == "line-2" && day >= 6;
            const QJsonObject offsets{{"backstop", QString::number(qRound(3300 + 4 * normal() + (stepped ? 8 : 0)))},
                                      {"gapOffset", QString::number(qRound(-20 + 2 * normal()))}};
            // unit is incremented before the uid is formed, so serial VKQM25000000 gets uid
            // p-00001.
            const QString serial = QStringLiteral("VKQM%1").arg(25000000 + unit++);
            all << record(QStringLiteral("p-%1").arg(unit, 5, 10, QLatin1Char('0')), at.toString(Qt::ISODateWithMs),
                          "ship", serial, "QuillonMax", station,
                          QJsonObject{{"headOffsetsBox", "passed"}, {"darknessBox", "passed"}}, offsets);
        }
    }
    return all;
}

// Military ships count as ships everywhere the figures count ships.
inline bool isShip(const QJsonObject &r)
{
    const QString kind = r.value("kind").toString();
    return kind == "ship" || kind == "military ship";
}

inline QString serialOf(const QJsonObject &r)
{
    return r.value("printer").toObject().value("serialNumber").toString();
}

inline QString typeOf(const QJsonObject &r)
{
    return r.value("printer").toObject().value("printerType").toString();
}

// What `qarecords report --json` must print for these records and this range,
// but the signals (tested apart, on planted data).
inline QJsonObject figures(QList<QJsonObject> all, const QDate &since, const QDate &until, const QString &type)
{
    QList<QJsonObject> in;
    // Sorts oldest first, with the uid breaking ties. Comparing the ISO strings orders them in
    // time because every stamp has the same UTC format. The order decides which ship of a serial
    // is its first and the order of each series' moving ranges.
    std::sort(all.begin(), all.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return std::make_pair(a.value("recordedAt").toString(), a.value("uid").toString())
             < std::make_pair(b.value("recordedAt").toString(), b.value("uid").toString());
    });
    for (const QJsonObject &r : all) {
        // Both bounds are inclusive days taken from the date part of the stamp. An invalid date
        // leaves that side open.
        const QDate day = QDate::fromString(r.value("recordedAt").toString().left(10), Qt::ISODate);
        if ((since.isValid() && day < since) || (until.isValid() && day > until))
            continue;
        // An empty type means all types.
        if (!type.isEmpty() && typeOf(r) != type)
            continue;
        in << r;
    }
    QJsonObject f;
    // Counts every record in range, unships and other kinds included.
    f["records"] = in.size();
    QMap<QString, int> byStation, byType, shipCount, unshipCount;
    QMap<QString, QMap<QString, int>> byDay;
    QMap<QString, QPair<int, int>> yieldByDay;
    QMap<QString, QPair<int, int>> boxes;
    QMap<QString, int> holding; // ship records that hold a box
    QJsonArray withoutChecklist;
    QMap<QString, QString> firstShip, lastShip, lastUnship, typeOfUnit;
    QMap<QPair<QString, QString>, QPair<QVector<double>, QStringList>> series;
    QMap<QPair<QString, QString>, QStringList> stationsOf; // the station of each value
    QJsonArray withBoxes;
    int units = 0, firstPass = 0;
    QMap<QString, int> shipsByOperator;
    QMap<QString, QPair<int, int>> yieldByOperator;
    QMap<QString, QJsonValue> nameOfOperator;
    for (const QJsonObject &r : in) {
        const QString serial = serialOf(r);
        const QString at = r.value("recordedAt").toString();
        // A serial keeps the greatest type name seen for it by string order. Starting from the
        // empty default, the first type seen always wins over nothing.
        typeOfUnit[serial] = std::max(typeOfUnit.value(serial), typeOf(r));
        // Only unships are counted among non-ships; records of any other kind add to nothing but
        // the record count.
        if (!isShip(r)) {
            if (r.value("kind").toString() == "unship") {
                ++unshipCount[serial];
                lastUnship[serial] = at;
            }
            continue;
        }
        const QString station = r.value("station").toObject().value("host").toString();
        ++byStation[station];
        ++byType[typeOf(r)];
        ++byDay[at.left(10)][station];
        const QJsonObject checklist = r.value("checklist").toObject();
        // A ship with no checklist is still counted by station, type and day. allPassed starts
        // false for it, so it never counts as a first pass.
        if (checklist.isEmpty())
            withoutChecklist.append(QJsonObject{{"serialNumber", serial}, {"printerType", typeOf(r)}, {"recordedAt", at},
                                                {"station", station}, {"kind", r.value("kind").toString()}});
        // holding is the fallback number of ships per box, used when no type's page names the box.
        for (const QString &box : checklist.keys())
            ++holding[box];
        QJsonArray failed, untouched;
        bool allPassed = !checklist.isEmpty();
        for (auto it = checklist.constBegin(); it != checklist.constEnd(); ++it) {
            const QString verdict = it.value().toString();
            allPassed = allPassed && verdict == "passed";
            if (verdict == "failed") {
                ++boxes[it.key()].first;
                failed.append(it.key());
            } else {
                // Adding zero still creates the entry, so a box that only ever passed is listed
                // with zero failed and zero untouched.
                boxes[it.key()].second += verdict == "untouched" ? 1 : 0;
                boxes[it.key()].first += 0;
                if (verdict == "untouched")
                    untouched.append(it.key());
            }
        }
        if (!failed.isEmpty() || !untouched.isEmpty())
            withBoxes.append(QJsonObject{{"serialNumber", serial}, {"printerType", typeOf(r)}, {"recordedAt", at},
                                         {"station", station}, {"kind", r.value("kind").toString()},
                                         {"failed", failed}, {"untouched", untouched}});
        // A null operator gives an empty object and no badge. Such a ship counts nowhere by
        // operator.
        const QJsonObject person = r.value("operator").toObject();
        const QString badge = person.value("badge").toString();
        if (!badge.isEmpty()) {
            ++shipsByOperator[badge];
            // Records are oldest first, so the newest name wins. OP1002 ends as "Operator Two"
            // once i > 30 is in range.
            nameOfOperator[badge] = person.value("name");
        }
        // Only a serial's first ship in range counts toward yield. A later ship (record 20 after
        // record 11) adds to shipCount and lastShip only.
        if (++shipCount[serial] == 1) {
            if (!badge.isEmpty()) {
                ++yieldByOperator[badge].first;
                yieldByOperator[badge].second += allPassed ? 1 : 0;
            }
            ++units;
            firstPass += allPassed ? 1 : 0;
            ++yieldByDay[at.left(10)].first;
            yieldByDay[at.left(10)].second += allPassed ? 1 : 0;
            firstShip[serial] = at;
        }
        lastShip[serial] = at;
        const QJsonObject offsets = r.value("offsets").toObject();
        for (auto it = offsets.constBegin(); it != offsets.constEnd(); ++it) {
            bool ok = false;
            // Offsets are strings; a value that does not parse as a number is left out of its
            // series.
            const double value = it.value().toString().toDouble(&ok);
            if (!ok)
                continue;
            // One series per (type, offset name), in time order. The serial and station lists run
            // in parallel with the values, index for index.
            auto &s = series[{typeOf(r), it.key()}];
            s.first << value;
            s.second << serial;
            stationsOf[{typeOf(r), it.key()}] << station;
        }
    }
    f["units"] = units;
    // Null rather than a division by zero when no unit shipped.
    f["firstPassYield"] = units ? QJsonValue(double(firstPass) / units) : QJsonValue();
    QJsonObject stationsObject, typesObject;
    for (auto it = byStation.cbegin(); it != byStation.cend(); ++it)
        stationsObject[it.key()] = it.value();
    for (auto it = byType.cbegin(); it != byType.cend(); ++it)
        typesObject[it.key()] = it.value();
    f["shipsByStation"] = stationsObject;
    QJsonObject operatorShips, operatorYields;
    for (auto it = shipsByOperator.cbegin(); it != shipsByOperator.cend(); ++it) {
        operatorShips[it.key()] = it.value();
        // A badge whose ships were all repeats has no yield entry. It reads as 0 units and 0
        // passes, and its yield is null.
        const QPair<int, int> yield = yieldByOperator.value(it.key());
        operatorYields[it.key()] = QJsonObject{{"name", nameOfOperator.value(it.key())}, {"units", yield.first},
                                               {"firstPass", yield.second},
                                               {"yield", yield.first ? QJsonValue(double(yield.second) / yield.first) : QJsonValue()}};
    }
    f["shipsByOperator"] = operatorShips;
    f["firstPassYieldByOperator"] = operatorYields;
    f["shipsByType"] = typesObject;
    QJsonArray days, yields;
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it) {
        QJsonObject ships;
        for (auto s = it.value().cbegin(); s != it.value().cend(); ++s)
            ships[s.key()] = s.value();
        days.append(QJsonObject{{"day", it.key()}, {"ships", ships}});
    }
    for (auto it = yieldByDay.cbegin(); it != yieldByDay.cend(); ++it)
        yields.append(QJsonObject{{"day", it.key()}, {"units", it.value().first}, {"firstPass", it.value().second}});
    f["shipsByDay"] = days;
    f["firstPassYieldByDay"] = yields;
    QList<QJsonObject> boxList;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        // Rates are per ship of the types whose page has the box.
        int ships = 0;
        // The rate's base is the ships of every type whose checklist page has a name for this box.
        // When no type has one, it falls back to the ships that held the box.
        for (auto type = byType.cbegin(); type != byType.cend(); ++type)
            ships += RecordFields::checklistName(it.key(), type.key()).isEmpty() ? 0 : type.value();
        boxList << QJsonObject{{"box", it.key()}, {"failed", it.value().first}, {"untouched", it.value().second},
                               {"ships", ships ? ships : holding[it.key()]}};
    }
    // Most failed first, then most untouched, then box name. stable_sort plus the name key make
    // the order total.
    std::stable_sort(boxList.begin(), boxList.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const int fa = a["failed"].toInt(), fb = b["failed"].toInt();
        const int ua = a["untouched"].toInt(), ub = b["untouched"].toInt();
        return fa != fb ? fa > fb : ua != ub ? ua > ub : a["box"].toString() < b["box"].toString();
    });
    QJsonArray checklistArray;
    for (const QJsonObject &box : boxList)
        checklistArray.append(box);
    f["checklist"] = checklistArray;
    QJsonObject offsets;
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        const QVector<double> &v = it.value().first;
        const QStringList &at = stationsOf[it.key()];
        // Sigma from the moving ranges inside each station's own values, pooled.
        double sum = 0, ranges = 0;
        int rangeCount = 0;
        QMap<QString, double> previous;
        // Moving ranges are taken only between consecutive values at the same station. For
        // example, a station's 3300, 3304, 3301 gives ranges 4 and 3, an average of 3.5, and sigma
        // 3.5 / 1.128 ≈ 3.10.
        for (int i = 0; i < v.size(); ++i) {
            sum += v[i];
            if (previous.contains(at[i])) {
                ranges += std::fabs(v[i] - previous[at[i]]);
                ++rangeCount;
            }
            previous[at[i]] = v[i];
        }
        const double mean = sum / v.size();
        const double sigma = rangeCount ? ranges / rangeCount / 1.128 : 0;
        // The centre line: the median of the stations' means.
        QMap<QString, QPair<double, int>> byStation;
        for (int i = 0; i < v.size(); ++i) {
            byStation[at[i]].first += v[i];
            ++byStation[at[i]].second;
        }
        QVector<double> means;
        for (const auto &s : byStation)
            means << s.first / s.second;
        std::sort(means.begin(), means.end());
        const int half = means.size() / 2;
        // The median of the station means. With three stations it is the middle mean; with two,
        // their average.
        const double centre = means.size() % 2 ? means[half] : (means[half - 1] + means[half]) / 2;
        QJsonArray out;
        // With no moving range there is no sigma, so nothing is out of control. A serial is listed
        // once even if several of its values lie beyond centre ± 3 sigma.
        for (int i = 0; i < v.size() && rangeCount > 0; ++i) {
            if (std::fabs(v[i] - centre) > 3 * sigma && !out.contains(it.value().second[i]))
                out.append(it.value().second[i]);
        }
        // Moving ranges of each station's consecutive values against 3.267 x the average moving range.
        const double upper = 3.267 * 1.128 * sigma;
        QMap<QString, double> lastAt;
        int beyond = 0;
        for (int i = 0; i < v.size(); ++i) {
            // Counts the same-station consecutive pairs whose range exceeds 3.267 times the
            // average moving range. 3.267 × 1.128 × sigma is that same bound.
            if (lastAt.contains(at[i]) && rangeCount > 0 && std::fabs(v[i] - lastAt[at[i]]) > upper)
                ++beyond;
            lastAt[at[i]] = v[i];
        }
        const QJsonValue none;
        const bool two = rangeCount > 0;
        // Reading this type's object as a copy and storing it back at the end keeps the other
        // offsets of the type that are already in it.
        QJsonObject ofType = offsets[it.key().first].toObject();
        ofType[it.key().second] = QJsonObject{{"n", v.size()}, {"mean", mean},
                                              {"sigma", two ? QJsonValue(sigma) : none},
                                              {"outOfControl", out},
                                              {"limits", QJsonObject{{"centre", centre},
                                                                     {"sigma", two ? QJsonValue(sigma) : none},
                                                                     {"lower", two ? QJsonValue(centre - 3 * sigma) : none},
                                                                     {"upper", two ? QJsonValue(centre + 3 * sigma) : none},
                                                                     {"source", "range"}}},
                                              {"movingRange", QJsonObject{{"upper", two ? QJsonValue(upper) : none},
                                                                          {"beyond", beyond}}},
                                              {"capability", none}};
        offsets[it.key().first] = ofType;
    }
    f["offsets"] = offsets;
    f["unitsWithFailedOrUntouchedBox"] = withBoxes;
    f["unitsWithoutChecklist"] = withoutChecklist;
    QJsonArray unshipped, again;
    // Maps iterate in serial order, so both lists come out sorted by serial number.
    for (auto it = unshipCount.cbegin(); it != unshipCount.cend(); ++it)
        unshipped.append(QJsonObject{{"serialNumber", it.key()}, {"printerType", typeOfUnit[it.key()]},
                                     {"unships", it.value()}, {"last", lastUnship[it.key()]}});
    for (auto it = shipCount.cbegin(); it != shipCount.cend(); ++it) {
        if (it.value() > 1)
            again.append(QJsonObject{{"serialNumber", it.key()}, {"printerType", typeOfUnit[it.key()]},
                                     {"ships", it.value()}, {"first", firstShip[it.key()]}, {"last", lastShip[it.key()]}});
    }
    f["unitsUnshipped"] = unshipped;
    f["unitsShippedMoreThanOnce"] = again;
    // An open bound prints as null, as does an empty type.
    f["since"] = since.isValid() ? QJsonValue(since.toString(Qt::ISODate)) : QJsonValue();
    f["until"] = until.isValid() ? QJsonValue(until.toString(Qt::ISODate)) : QJsonValue();
    f["type"] = type.isEmpty() ? QJsonValue() : QJsonValue(type);
    return f;
}

// Equal, numbers to nine significant digits (the two sides sum in different orders).
inline bool same(const QJsonValue &a, const QJsonValue &b, const QString &path, QString *where)
{
    // A double matches within 1e-9 of the larger of 1 and |x|, so values near zero compare
    // absolutely. On a mismatch, where gets the path of the deepest differing value, and the
    // callers up the chain return false without overwriting it.
    if (a.isDouble() && b.isDouble()) {
        const double x = a.toDouble(), y = b.toDouble();
        if (std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x)))
            return true;
    } else if (a.isObject() && b.isObject()) {
        const QJsonObject oa = a.toObject(), ob = b.toObject();
        // keys() is sorted, so objects must have exactly the same key set. A missing or extra key
        // fails at the object's own path.
        if (oa.keys() == ob.keys()) {
            for (const QString &key : oa.keys()) {
                if (!same(oa[key], ob[key], path + "." + key, where))
                    return false;
            }
            return true;
        }
    } else if (a.isArray() && b.isArray()) {
        const QJsonArray aa = a.toArray(), ab = b.toArray();
        if (aa.size() == ab.size()) {
            for (int i = 0; i < aa.size(); ++i) {
                if (!same(aa[i], ab[i], path + QStringLiteral("[%1]").arg(i), where))
                    return false;
            }
            return true;
        }
    } else if (a == b) {
        return true;
    }
    *where = path;
    return false;
}

} // namespace ReportFixture
