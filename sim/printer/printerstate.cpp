// A printer of one model: identity, versions, offsets, supply and ribbon values, ship mark.
#include "printerstate.h"

#include <QStringList>

namespace {

// Both heads' offsets, returned by GET,CONFIG; on a single-head model the second ones read "0".
const QStringList offsetNames = {
    QStringLiteral("HORIZONTALOFFSET"), QStringLiteral("HORIZONTALOFFSET2"),
    QStringLiteral("BACKSTOP"), QStringLiteral("BACKSTOP2"),
    QStringLiteral("GAPOFFSET"), QStringLiteral("GAPOFFSET2"),
    QStringLiteral("BLACKMARKOFFSET"), QStringLiteral("BLACKMARKOFFSET2"),
    QStringLiteral("NOTCHEDOFFSET"), QStringLiteral("NOTCHEDOFFSET2"),
    QStringLiteral("HEATOFFSET"), QStringLiteral("HEATOFFSET2"),
};

// Supply and first-ribbon values returned by GET,SUPPLYINFORMATION; SET refuses every one of them.
const QStringList supplyNames = {
    QStringLiteral("SUPPLYMILEAGE"), QStringLiteral("SUPPLYPERCENTAGE"), QStringLiteral("SUPPLYCOLOR"),
    QStringLiteral("SUPPLYTYPE"), QStringLiteral("SUPPLYFORMAT"),
    QStringLiteral("RIBBONMILEAGE"), QStringLiteral("RIBBONPERCENTAGE"), QStringLiteral("RIBBONCOLOR"),
    QStringLiteral("RIBBONSKU"),
};

// Appended to SUPPLYINFORMATION only when twoHeads; SET refuses them as well.
const QStringList ribbon2Names = {
    QStringLiteral("RIBBON2MILEAGE"), QStringLiteral("RIBBON2PERCENTAGE"), QStringLiteral("RIBBON2COLOR"),
    QStringLiteral("RIBBON2SKU"),
};

// Together with offsetNames and SHIP, this is what GET,CONFIG returns, in that order.
const QStringList identityNames = {
    QStringLiteral("SERIALNUMBER"), QStringLiteral("SOFTWAREVERSION"), QStringLiteral("FIRMWAREVERSION"),
    QStringLiteral("MACID"), QStringLiteral("STATUS"),
};

// GET answers these but SET refuses them; they change only through printing, CLEARERROR, setValue
// or a status failure mode.
const QStringList readOnlyNames = {
    QStringLiteral("SOFTWAREVERSION"), QStringLiteral("FIRMWAREVERSION"), QStringLiteral("PRINTERMILEAGE"),
    QStringLiteral("STATUS"),
};

// Commands that the printer carries out and acknowledges.
const QStringList commandNames = {
    QStringLiteral("CALIBRATE"), QStringLiteral("CALIBRATETACH"), QStringLiteral("RFIDTUNE"),
    QStringLiteral("PRINTERRESET"), QStringLiteral("DATETIME"),
};

} // namespace

QStringList PrinterState::models()
{
    return { QStringLiteral("QuillonMax"), QStringLiteral("ZepraMax"), QStringLiteral("MardelMax") };
}

// Exact, case-sensitive match, so "zepramax" is refused.
bool PrinterState::isModel(const QString &model)
{
    return models().contains(model);
}

PrinterState::PrinterState(const QString &model)
    : m_model(model)
{
    // Only QuillonMax has two heads; any model other than ZepraMax or MardelMax gets the "VKQM"
    // prefix.
    const bool twoHeads = model == QLatin1String("QuillonMax");
    const QString prefix = model == QLatin1String("ZepraMax") ? QStringLiteral("VKZM")
        : model == QLatin1String("MardelMax")                 ? QStringLiteral("VKMM")
                                                              : QStringLiteral("VKQM");
    m_values = {
        { QStringLiteral("SERIALNUMBER"), prefix + QStringLiteral("24110037") },
        { QStringLiteral("SOFTWAREVERSION"), QStringLiteral("2.1.0-14-g3f2a1c") },
        { QStringLiteral("FIRMWAREVERSION"), twoHeads ? QStringLiteral("4.7.2") : QStringLiteral("3.9.8") },
        { QStringLiteral("MACID"), twoHeads ? QStringLiteral("02:51:4C:3A:5C:17") : QStringLiteral("02:51:4C:3A:5C:42") },
        { QStringLiteral("PRINTERMILEAGE"), QStringLiteral("18342") },
        { QStringLiteral("STATUS"), QStringLiteral("1") },
        { QStringLiteral("SHIP"), QStringLiteral("0") },
        { QStringLiteral("HORIZONTALOFFSET"), QStringLiteral("2") },
        { QStringLiteral("BACKSTOP"), twoHeads ? QStringLiteral("3310") : QStringLiteral("2950") },
        { QStringLiteral("GAPOFFSET"), twoHeads ? QStringLiteral("9250") : QStringLiteral("4240") },
        { QStringLiteral("BLACKMARKOFFSET"), twoHeads ? QStringLiteral("9410") : QStringLiteral("2510") },
        { QStringLiteral("NOTCHEDOFFSET"), twoHeads ? QStringLiteral("9330") : QStringLiteral("2475") },
        { QStringLiteral("HEATOFFSET"), QStringLiteral("1") },
        { QStringLiteral("SUPPLYMILEAGE"), QStringLiteral("412") },
        { QStringLiteral("SUPPLYPERCENTAGE"), QStringLiteral("0.82") },
        { QStringLiteral("SUPPLYCOLOR"), QStringLiteral("16777215") },
        { QStringLiteral("SUPPLYTYPE"), QStringLiteral("1") },
        { QStringLiteral("SUPPLYFORMAT"), QStringLiteral("102x152") },
        { QStringLiteral("RIBBONMILEAGE"), QStringLiteral("96") },
        { QStringLiteral("RIBBONPERCENTAGE"), QStringLiteral("0.64") },
        { QStringLiteral("RIBBONCOLOR"), QStringLiteral("0") },
        { QStringLiteral("RIBBONSKU"), QStringLiteral("QR-110-300") },
    };
    // A single-head printer has no second set of offsets and no second ribbon.
    m_values.insert(QStringLiteral("HORIZONTALOFFSET2"), twoHeads ? QStringLiteral("1") : QStringLiteral("0"));
    m_values.insert(QStringLiteral("BACKSTOP2"), twoHeads ? QStringLiteral("872") : QStringLiteral("0"));
    m_values.insert(QStringLiteral("GAPOFFSET2"), twoHeads ? QStringLiteral("3850") : QStringLiteral("0"));
    m_values.insert(QStringLiteral("BLACKMARKOFFSET2"), twoHeads ? QStringLiteral("4110") : QStringLiteral("0"));
    m_values.insert(QStringLiteral("NOTCHEDOFFSET2"), twoHeads ? QStringLiteral("4040") : QStringLiteral("0"));
    m_values.insert(QStringLiteral("HEATOFFSET2"), twoHeads ? QStringLiteral("1") : QStringLiteral("0"));
    m_values.insert(QStringLiteral("RIBBON2MILEAGE"), twoHeads ? QStringLiteral("58") : QString());
    m_values.insert(QStringLiteral("RIBBON2PERCENTAGE"), twoHeads ? QStringLiteral("0.91") : QString());
    m_values.insert(QStringLiteral("RIBBON2COLOR"), twoHeads ? QStringLiteral("1717914") : QString());
    m_values.insert(QStringLiteral("RIBBON2SKU"), twoHeads ? QStringLiteral("QR-110-450") : QString());
}

// Also keeps the millimetre counters behind two values in step. PRINTERMILEAGE sets m_mileageMm to
// -1, so the next print parses the new text. A SUPPLYMILEAGE in metres sets the supply left, e.g.
// "0.5" gives 500 mm, and grows the roll if it is larger. Unparsable text is stored but leaves the
// counters alone, and SUPPLYPERCENTAGE is not updated.
void PrinterState::setValue(const QString &name, const QString &value)
{
    m_values.insert(name, value);
    if (name == QLatin1String("PRINTERMILEAGE"))
        m_mileageMm = -1;
    if (name == QLatin1String("SUPPLYMILEAGE")) {
        bool ok = false;
        const double metres = value.toDouble(&ok);
        if (ok && metres >= 0 && metres < 1e9) {
            m_supplyLeftMm = qRound64(metres * 1000);
            m_rollMm = qMax(m_rollMm, m_supplyLeftMm);
        }
    }
}

// One label plus the gap, from the second dimension of SUPPLYFORMAT: "102x152" gives 152 + 3 = 155
// mm and "102x76.4" gives 76 + 3 = 79. A missing or out-of-range length falls back to 155.
int PrinterState::labelLengthMm() const
{
    constexpr int gapMm = 3;
    constexpr int defaultLengthMm = 152;
    bool ok = false;
    const double lengthMm = m_values.value(QStringLiteral("SUPPLYFORMAT")).section(QLatin1Char('x'), 1, 1).toDouble(&ok);
    if (!ok || lengthMm < 1 || lengthMm > 10000)
        return defaultLengthMm + gapMm;
    return qRound(lengthMm) + gapMm;
}

namespace {
// Metres with centimetres, from exact millimetres.
QString metresText(qint64 millimetres)
{
    // Rounds half up to whole centimetres: 155 mm gives 16 cm, shown as "0.16", and 412000 mm
    // gives "412.00".
    const qint64 centimetres = (millimetres + 5) / 10;
    return QStringLiteral("%1.%2").arg(centimetres / 100).arg(centimetres % 100, 2, 10, QLatin1Char('0'));
}
} // namespace

// Prints as many whole labels as the supply holds, up to the number asked for, and returns that
// count. With 412000 mm left and 155 mm labels, 2658 fit (411990 mm): asking for 3000 prints 2658,
// leaves 10 mm and sets status 2. A negative count prints nothing.
int PrinterState::printLabels(int labels)
{
    const int lengthMm = labelLengthMm();
    const int printed = int(qBound<qint64>(0, m_supplyLeftMm / lengthMm, qMax(labels, 0)));
    if (printed > 0) {
        setSupplyLeft(m_supplyLeftMm - qint64(printed) * lengthMm);
        // The mileage text is parsed only while the counter is below zero, as setValue leaves it.
        // "18342" becomes 18342000 mm, while text such as "No Mileage File" fails to parse, and
        // printing then leaves the mileage alone.
        if (m_mileageMm < 0) {
            bool ok = false;
            const double metres = m_values.value(QStringLiteral("PRINTERMILEAGE")).toDouble(&ok);
            if (ok && metres >= 0 && metres < 1e12)
                m_mileageMm = qRound64(metres * 1000);
        }
        // Centimetres show, so that one label moves the figure the station polls for.
        if (m_mileageMm >= 0) {
            m_mileageMm += qint64(printed) * lengthMm;
            // 18342000 mm plus one 155 mm label is 18342155 mm, shown as "18342.16".
            m_values.insert(QStringLiteral("PRINTERMILEAGE"), metresText(m_mileageMm));
        }
    }
    // Any shortfall sets STATUS to 2, including a request when no supply is left at all. It is
    // written straight into m_values; the server finds the change by comparing the status before
    // and after.
    if (printed < labels)
        m_values.insert(QStringLiteral("STATUS"), QStringLiteral("2"));
    return printed;
}

void PrinterState::setLabelsOnRoll(int labels)
{
    // A whole number of labels at the current length: 100 labels of 155 mm is 15500 mm, "15.50".
    // The roll only grows, so a CLEARERROR reload refills it to at least this.
    const qint64 millimetres = qint64(qMax(labels, 0)) * labelLengthMm();
    m_rollMm = qMax(m_rollMm, millimetres);
    setSupplyLeft(millimetres);
}

void PrinterState::setSupplyLeft(qint64 millimetres)
{
    m_supplyLeftMm = millimetres;
    m_values.insert(QStringLiteral("SUPPLYMILEAGE"), metresText(millimetres));
    // Relative to the largest roll seen so far: 7750 mm left of a 15500 mm roll gives "0.50".
    m_values.insert(QStringLiteral("SUPPLYPERCENTAGE"), QString::number(double(millimetres) / m_rollMm, 'f', 2));
}

// A name missing from m_values answers with an empty value instead of an error.
QVector<ReplyLine> PrinterState::lines(const QStringList &names) const
{
    QVector<ReplyLine> result;
    for (const QString &name : names)
        result.append({ name, m_values.value(name) });
    return result;
}

// Takes the request without its "^X", as "GET,NAME" or "SET,NAME,VALUE". Errors come back as a
// single ERROR line with the reason and the request, e.g. "cannot get: GET,FOO".
QVector<ReplyLine> PrinterState::handle(const QString &request)
{
    // Missing fields read as empty through value(), so a bare "GET" looks up an empty name and is
    // refused.
    const QStringList fields = request.split(QLatin1Char(','));
    const QString verb = fields.value(0);
    const QString name = fields.value(1);
    const auto refuse = [&request](const QString &why) {
        return QVector<ReplyLine> { { QStringLiteral("ERROR"), why + QStringLiteral(": ") + request } };
    };

    if (verb == QLatin1String("GET")) {
        if (name == QLatin1String("CONFIG"))
            return lines(identityNames + offsetNames + QStringList { QStringLiteral("SHIP") });
        if (name == QLatin1String("SUPPLYINFORMATION")) {
            const bool twoHeads = m_model == QLatin1String("QuillonMax");
            return lines(supplyNames + (twoHeads ? ribbon2Names : QStringList()));
        }
        if (m_values.contains(name))
            return lines({ name });
        return refuse(QStringLiteral("cannot get"));
    }

    if (verb == QLatin1String("SET")) {
        // "SET,HEATOFFSET" is refused, but "SET,HEATOFFSET," has three fields and stores an empty
        // value.
        if (fields.size() < 3)
            return refuse(QStringLiteral("missing value"));
        // The value is everything after the second comma.
        const QString value = request.section(QLatin1Char(','), 2);
        // Any value is accepted with CLEARERROR.
        if (name == QLatin1String("CLEARERROR")) {
            // Out of supply, the operator loads a new roll before clearing the error.
            if (status() == QLatin1String("2"))
                setSupplyLeft(m_rollMm);
            // STATUS returns to "1" from any code, including one set by a status failure mode. The
            // reply includes STATUS, so the requester learns it from its own answer.
            m_values.insert(QStringLiteral("STATUS"), QStringLiteral("1"));
            return { { name, QStringLiteral("OK") }, { QStringLiteral("STATUS"), QStringLiteral("1") } };
        }
        // Acknowledged only; none of these commands changes a value.
        if (commandNames.contains(name))
            return { { name, QStringLiteral("OK") } };
        // Only known names outside the read-only, supply and second-ribbon lists can be set, e.g.
        // SHIP or the offsets. The value is stored as given, without passing through setValue.
        if (!m_values.contains(name) || readOnlyNames.contains(name) || supplyNames.contains(name)
            || ribbon2Names.contains(name))
            return refuse(QStringLiteral("cannot set"));
        m_values.insert(name, value);
        // Echoes the stored value; the server reads this line to copy SHIP into qlShip.
        return lines({ name });
    }

    return refuse(QStringLiteral("unknown request"));
}
