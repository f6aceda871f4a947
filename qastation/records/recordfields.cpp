/*
 * Holds the record layout the station knows: the accepted kinds and verdicts, the printer, offset,
 * checklist and test field names, and the checklist labels for each printer type. columns() turns
 * those names into the flat view's dotted column list and adds any other field the records hold.
 * flatValue() and text() fetch and render one cell of that view, and printable() escapes control
 * and direction characters in a text.
 */
#include "recordfields.h"

#include "printersettings.h"

#include <QJsonArray>
#include <QHash>
#include <QJsonDocument>
#include <QSet>

namespace RecordFields {

// QuickRecord accepts only a kind listed here.
const QStringList kinds = {QStringLiteral("ship"), QStringLiteral("military ship"), QStringLiteral("unship")};
const QStringList verdicts = {QStringLiteral("untouched"), QStringLiteral("passed"), QStringLiteral("failed")};

QList<QPair<QString, QString>> identity()
{
    // Only the first of each pair is used in this file, to name the printer.* columns.
    return {
        {QStringLiteral("serialNumber"), QStringLiteral("serialNumber")},
        {QStringLiteral("printerType"), QString()},
        {QStringLiteral("macId"), QStringLiteral("macId")},
        {QStringLiteral("softwareVersion"), QStringLiteral("softwareVersion")},
        {QStringLiteral("firmwareVersion"), QStringLiteral("firmwareVersion")},
        {QStringLiteral("printerMileage"), QStringLiteral("printerMileage")},
        {QStringLiteral("supplyType"), QStringLiteral("supplyType")},
        {QStringLiteral("supplyFormat"), QStringLiteral("supplyFormat")},
        {QStringLiteral("ribbonSKU"), QStringLiteral("ribbonSKU")},
        {QStringLiteral("ribbon2SKU"), QStringLiteral("ribbon2SKU")},
    };
}

QStringList offsets()
{
    return PrinterSettings::recordedOffsets();
}

QStringList checklist()
{
    // Each box id appears once: ids that both pages use are listed only in the first group.
    return {// QuillonMax page
            QStringLiteral("headCompleteBox"), QStringLiteral("horizCompleteBox"),
            QStringLiteral("cutterCompleteBox"), QStringLiteral("darknessCompleteBox"),
            QStringLiteral("headOffsetsBox"), QStringLiteral("horizOffsetsBox"),
            QStringLiteral("cutterOffsetsBox"), QStringLiteral("darknessBox"),
            QStringLiteral("usbDriveBox"), QStringLiteral("serialNumberBox"), QStringLiteral("ethernetBox"),
            // ZepraMax and MardelMax page, beyond the ids it shares
            QStringLiteral("offsetsBox"), QStringLiteral("antennaBox"), QStringLiteral("ethernetTestBox")};
}

QString checklistName(const QString &boxId, const QString &printerType)
{
    // The QuillonMax page, then the page ZepraMax and MardelMax share.
    static const QHash<QString, QString> quillon = {
        {QStringLiteral("headCompleteBox"), QStringLiteral("Alignment Complete")},
        {QStringLiteral("horizCompleteBox"), QStringLiteral("Offset Complete")},
        {QStringLiteral("cutterCompleteBox"), QStringLiteral("Cutter Tests Complete")},
        {QStringLiteral("darknessCompleteBox"), QStringLiteral("Darkness Test Complete")},
        {QStringLiteral("headOffsetsBox"), QStringLiteral("Head Offsets")},
        {QStringLiteral("horizOffsetsBox"), QStringLiteral("Horiz. Offsets")},
        {QStringLiteral("cutterOffsetsBox"), QStringLiteral("Cutter Offsets")},
        {QStringLiteral("darknessBox"), QStringLiteral("Head Darkness")},
        {QStringLiteral("usbDriveBox"), QStringLiteral("USB Drive Test")},
        {QStringLiteral("serialNumberBox"), QStringLiteral("Serial Number")},
        {QStringLiteral("ethernetBox"), QStringLiteral("Ethernet Test")},
    };
    static const QHash<QString, QString> zepraMardel = {
        {QStringLiteral("cutterCompleteBox"), QStringLiteral("Cutter Offsets Complete")},
        {QStringLiteral("darknessCompleteBox"), QStringLiteral("Darkness Test Complete")},
        {QStringLiteral("offsetsBox"), QStringLiteral("Cutter Offsets")},
        {QStringLiteral("darknessBox"), QStringLiteral("Darkness Test")},
        {QStringLiteral("antennaBox"), QStringLiteral("Antenna Tune")},
        {QStringLiteral("ethernetTestBox"), QStringLiteral("Ethernet Test")},
    };
    // One id can carry a different label per type, cutterCompleteBox for one; an id the type's
    // page lacks, or an unknown type, gives a null string.
    if (printerType == QLatin1String("QuillonMax"))
        return quillon.value(boxId);
    if (printerType == QLatin1String("ZepraMax") || printerType == QLatin1String("MardelMax"))
        return zepraMardel.value(boxId);
    return QString();
}

QStringList tests()
{
    return {QStringLiteral("usbDriveTests"), QStringLiteral("wrapBackTests"),
            QStringLiteral("solenoid1Engaged"), QStringLiteral("solenoid2Engaged"),
            QStringLiteral("cutterCycles"), QStringLiteral("cutterCoverStates"),
            QStringLiteral("ribbonSensorCalibrations"), QStringLiteral("supplySensorCalibrations"),
            QStringLiteral("supplyCalibrationResets"), QStringLiteral("printerCalibrations"),
            QStringLiteral("printerTachCalibrations"), QStringLiteral("printerResets"),
            QStringLiteral("antennaTuning"), QStringLiteral("testPages"), QStringLiteral("trims"),
            QStringLiteral("since")};
}

QString printerTypeFromSerial(const QString &serialNumber)
{
    // The first four characters decide, in any case; a shorter or unmatched serial gives a null
    // string.
    const QString prefix = serialNumber.left(4).toLower();
    if (prefix == QLatin1String("vkqm"))
        return QStringLiteral("QuillonMax");
    if (prefix == QLatin1String("vkzm"))
        return QStringLiteral("ZepraMax");
    if (prefix == QLatin1String("vkmm"))
        return QStringLiteral("MardelMax");
    return QString();
}

static QStringList knownColumns()
{
    QStringList columns = {QStringLiteral("uid"), QStringLiteral("recordedAt"), QStringLiteral("kind"),
                           QStringLiteral("station.host"), QStringLiteral("station.version")};
    for (const auto &field : identity())
        columns << QStringLiteral("printer.") + field.first;
    for (const QString &field : offsets())
        columns << QStringLiteral("offsets.") + field;
    for (const QString &field : checklist())
        columns << QStringLiteral("checklist.") + field;
    for (const QString &field : tests())
        columns << QStringLiteral("tests.") + field;
    // Later than the rest, so the columns before them stay where they were.
    columns << QStringLiteral("operator.badge") << QStringLiteral("operator.name")
            << QStringLiteral("labelScan.serialNumber") << QStringLiteral("labelScan.matches");
    return columns;
}

QStringList columns(const QList<QJsonObject> &records)
{
    QStringList columns = knownColumns();
    const QSet<QString> known(columns.cbegin(), columns.cend());
    QStringList extra;
    // E.g. {"tests":{"since":1},"note":"x"} adds only "note", since "tests.since" is already
    // known; each new name is added once, and all are sorted after the known columns.
    for (const QJsonObject &record : records) {
        for (auto top = record.constBegin(); top != record.constEnd(); ++top) {
            // No operator or no label scan: the group's columns stay empty.
            if (top.value().isNull())
                continue;
            QStringList names;
            if (top.value().isObject()) {
                const QJsonObject group = top.value().toObject();
                for (auto field = group.constBegin(); field != group.constEnd(); ++field)
                    names << top.key() + QLatin1Char('.') + field.key();
            } else {
                // An array is not split: it stays one column under its own key.
                names << top.key();
            }
            for (const QString &name : names) {
                if (!known.contains(name) && !extra.contains(name))
                    extra << name;
            }
        }
    }
    extra.sort();
    return columns + extra;
}

static QString text(const QJsonValue &value)
{
    // A missing or null value gives a null string, a number seventeen significant digits, and an
    // array or object compact JSON, so every cell stays on one line.
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

QString flatValue(const QJsonObject &record, const QString &column)
{
    // Split at the first dot only: "printer.serialNumber" reads record["printer"]["serialNumber"],
    // and a missing or non-object group becomes an empty object and so an empty cell.
    const int dot = column.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return text(record.value(column));
    return text(record.value(column.left(dot)).toObject().value(column.mid(dot + 1)));
}

QString printable(const QString &text)
{
    // C0 and C1 controls and DEL, plus the Unicode marks that reorder or break displayed text: the
    // bidirectional marks, embeddings, overrides and isolates, and the line and paragraph
    // separators.
    auto unsafe = [](ushort c) {
        return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x061c || c == 0x200e || c == 0x200f
            || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
    };
    // Checked per UTF-16 unit; a text with nothing unsafe is returned as it is, and surrogate
    // halves are never unsafe, so characters beyond U+FFFF pass unchanged.
    int i = 0;
    while (i < text.size() && !unsafe(text[i].unicode()))
        ++i;
    if (i == text.size())
        return text;
    // The safe prefix is copied once, then the rest one unit at a time.
    QString safe = text.left(i);
    for (; i < text.size(); ++i) {
        const ushort c = text[i].unicode();
        if (!unsafe(c))
            safe += text[i];
        else if (c == '\n')
            safe += QLatin1String("\\n");
        else if (c == '\r')
            safe += QLatin1String("\\r");
        else if (c == '\t')
            safe += QLatin1String("\\t");
        else
            safe += c < 0x100 ? QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'))
                              : QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
    }
    return safe;
}

} // namespace RecordFields
