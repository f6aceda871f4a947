// The table of the printer's messages and settings, and the lists derived from it.
#include "printersettings.h"

#include "serialcommunicationenums.h"

#include <QHash>
#include <QMap>

namespace PrinterSettings {

namespace {

using E = SerialCommunicationEnums;

// Values the printer keeps, as GET reads them: the operator may write some of them.
constexpr int readOnly = Get | Held;
// The two differ only in Set. Rows that carry no kept value use bare Get (CONFIG,
// SUPPLYINFORMATION) or bare Set (commands such as CALIBRATE).
constexpr int writable = Get | Set | Held;

} // namespace

// A function's static, so that other files' statics may read the table while they start.
const QList<Setting> &all()
{
    // Adding a setting: a row here, its property in SerialCommunication, its enumerator in
    // SerialCommunicationEnums, its field on the page; the tests then check the rest.
    static const QList<Setting> table = {
        // number, wire name, property, access, QA data block place,
        //     QuillonMax default, ZepraMax/MardelMax default, defaults step, record offset place
        { E::CONFIG, "CONFIG", nullptr, Get, -1, nullptr, nullptr, -1, -1 },
        { E::SERIALNUMBER, "SERIALNUMBER", "serialNumber", writable | InConfig, 0, nullptr, nullptr, -1, -1 },
        { E::MACID, "MACID", "macId", writable | InConfig, 3, nullptr, nullptr, -1, -1 },
        { E::SOFTWAREVERSION, "SOFTWAREVERSION", "softwareVersion", readOnly | InConfig, 1, nullptr, nullptr, -1, -1 },
        { E::FIRMWAREVERSION, "FIRMWAREVERSION", "firmwareVersion", readOnly | InConfig, 2, nullptr, nullptr, -1, -1 },
        { E::PRINTERMILEAGE, "PRINTERMILEAGE", "printerMileage", readOnly, 4, nullptr, nullptr, -1, -1 },
        { E::STATUS, "STATUS", "status", readOnly | InConfig, -1, nullptr, nullptr, -1, -1 },
        { E::HORIZONTALOFFSET, "HORIZONTALOFFSET", "horizontalOffset", writable | InConfig, 5, "0", "7", 9, 2 },
        { E::HORIZONTALOFFSET2, "HORIZONTALOFFSET2", "horizontalOffset2", writable | InConfig, 6, "0", nullptr, 10, 3 },
        { E::BACKSTOP, "BACKSTOP", "backstop", writable | InConfig, 7, "3299", "2938", 11, 0 },
        { E::BACKSTOP2, "BACKSTOP2", "backstop2", writable | InConfig, 8, "860", nullptr, 12, 1 },
        { E::GAPOFFSET, "GAPOFFSET", "gapOffset", writable | InConfig, 13, "9269", "4260", 5, 4 },
        { E::GAPOFFSET2, "GAPOFFSET2", "gapOffset2", writable | InConfig, 14, "3864", nullptr, 6, 5 },
        { E::BLACKMARKOFFSET, "BLACKMARKOFFSET", "blackmarkOffset", writable | InConfig, 9, "9400", "2500", 1, 6 },
        { E::BLACKMARKOFFSET2, "BLACKMARKOFFSET2", "blackmarkOffset2", writable | InConfig, 10, "4100", nullptr, 2, 7 },
        { E::NOTCHEDOFFSET, "NOTCHEDOFFSET", "notchedOffset", writable | InConfig, 11, "9340", "2480", 3, 8 },
        { E::NOTCHEDOFFSET2, "NOTCHEDOFFSET2", "notchedOffset2", writable | InConfig, 12, "4050", nullptr, 4, 9 },
        { E::HEATOFFSET, "HEATOFFSET", "heatOffset", writable | InConfig, 15, "0", "0", 7, 10 },
        { E::HEATOFFSET2, "HEATOFFSET2", "heatOffset2", writable | InConfig, 16, "0", nullptr, 8, 11 },
        // Asks for the supply and ribbon values below; it has no value of its own.
        { E::SUPPLYINFORMATION, "SUPPLYINFORMATION", nullptr, Get, -1, nullptr, nullptr, -1, -1 },
        { E::SUPPLYMILEAGE, "SUPPLYMILEAGE", "supplyMileage", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::SUPPLYPERCENTAGE, "SUPPLYPERCENTAGE", "supplyPercentage", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::SUPPLYCOLOR, "SUPPLYCOLOR", "supplyColor", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::SUPPLYTYPE, "SUPPLYTYPE", "supplyType", readOnly, -1, nullptr, nullptr, -1, -1 },
        { supplyFormatMessage, "SUPPLYFORMAT", "supplyFormat", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::RIBBONMILEAGE, "RIBBONMILEAGE", "ribbonMileage", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::RIBBONPERCENTAGE, "RIBBONPERCENTAGE", "ribbonPercentage", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::RIBBONCOLOR, "RIBBONCOLOR", "ribbonColor", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::RIBBONSKU, "RIBBONSKU", "ribbonSKU", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::RIBBON2MILEAGE, "RIBBON2MILEAGE", "ribbon2Mileage", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::RIBBON2PERCENTAGE, "RIBBON2PERCENTAGE", "ribbon2Percentage", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::RIBBON2COLOR, "RIBBON2COLOR", "ribbon2Color", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::RIBBON2SKU, "RIBBON2SKU", "ribbon2SKU", readOnly, -1, nullptr, nullptr, -1, -1 },
        { E::CALIBRATE, "CALIBRATE", nullptr, Set, -1, nullptr, nullptr, -1, -1 },
        { E::CALIBRATETACH, "CALIBRATETACH", nullptr, Set, -1, nullptr, nullptr, -1, -1 },
        { E::RFIDTUNE, "RFIDTUNE", nullptr, Set, -1, nullptr, nullptr, -1, -1 },
        // The ship mark: its replies set isShipped and isMilitaryShipped, not a text property.
        { E::SHIP, "SHIP", nullptr, writable | InConfig, -1, nullptr, nullptr, -1, -1 },
        { E::CLEARERROR, "CLEARERROR", nullptr, Set, -1, nullptr, nullptr, -1, -1 },
        { E::PRINTERRESET, "PRINTERRESET", nullptr, Set, -1, nullptr, nullptr, -1, -1 },
        { E::DATETIME, "DATETIME", nullptr, Set, -1, nullptr, nullptr, -1, -1 },
    };
    // The local static is built once, on the first call from whichever static or thread comes
    // first, and lives until the program ends, so the returned reference stays valid.
    return table;
}

// Looks up by position rather than searching, so it relies on row i carrying message type i. A row
// out of place would answer for the wrong type, as with supplyFormatMessage, which must sit at row
// 24.
const Setting *find(int messageType)
{
    // Negative types and types at or past the row count (40) give null instead of reading past the
    // list.
    if (messageType < 0 || messageType >= all().size())
        return nullptr;
    return &all().at(messageType);
}

QString name(int messageType)
{
    const Setting *setting = find(messageType);
    return setting ? QString::fromLatin1(setting->wireName) : QString();
}

int number(const QString &name)
{
    // Built once from the table on first use, so it always matches all(). A wire name appearing
    // twice would keep the later row.
    static const QHash<QString, int> nameMap = [] {
        QHash<QString, int> map;
        for (const Setting &setting : all())
            map.insert(QString::fromLatin1(setting.wireName), setting.number);
        return map;
    }();
    // For example, "BACKSTOP" gives 9, while "backstop" gives -1.
    return nameMap.value(name, -1);
}

bool canGet(int messageType)
{
    const Setting *setting = find(messageType);
    // Tested as a flag, and writable includes Get. So SERIALNUMBER answers true here and in
    // canSet, while CALIBRATE has only Set.
    return setting && setting->can(Get);
}

bool canSet(int messageType)
{
    const Setting *setting = find(messageType);
    return setting && setting->can(Set);
}

QList<const Setting *> qaDataBlock()
{
    // QMap keeps its keys sorted, so values() come out in ascending place whatever the table
    // order: SERIALNUMBER, SOFTWAREVERSION, FIRMWAREVERSION, MACID, PRINTERMILEAGE and so on up to
    // HEATOFFSET2 at place 16. A place used twice keeps only the later row.
    QMap<int, const Setting *> byPlace;
    for (const Setting &setting : all()) {
        if (setting.qaDataPlace >= 0)
            byPlace.insert(setting.qaDataPlace, &setting);
    }
    return byPlace.values();
}

QList<QPair<int, QString>> qaDefaults(Model model)
{
    QMap<int, QPair<int, QString>> byStep;
    for (const Setting &setting : all()) {
        // Any model other than QuillonMax reads the ZepraMax and MardelMax column.
        const char *value = model == QuillonMax ? setting.quillonMaxDefault : setting.zepraMardelDefault;
        // Rows with no default for the model are left out. For ZepraMardel only six rows remain,
        // and steps 1, 3, 5, 7, 9 and 11 order them as BLACKMARKOFFSET 2500, NOTCHEDOFFSET 2480,
        // GAPOFFSET 4260, HEATOFFSET 0, HORIZONTALOFFSET 7, BACKSTOP 2938. QuillonMax has twelve,
        // at steps 1 to 12. A row given a default needs a step, since -1 would sort ahead of all
        // the others.
        if (value)
            byStep.insert(setting.defaultsStep, { setting.number, QString::fromLatin1(value) });
    }
    return byStep.values();
}

QStringList recordedOffsets()
{
    // Sorted by offset place, not by message type.
    QMap<int, QString> byPlace;
    for (const Setting &setting : all()) {
        if (setting.offsetPlace >= 0)
            byPlace.insert(setting.offsetPlace, QString::fromLatin1(setting.property));
    }
    return byPlace.values();
}

} // namespace PrinterSettings
