// The printer's messages and settings in one table: what each may carry on the wire, which
// property of the link its replies set, and where it goes in the QA data block, the QA
// defaults and the QA record. Every list the link, the record and their tests need is
// derived from the table.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace PrinterSettings {

enum Access {
    Get = 0x1,      // a GET request may ask for it
    Set = 0x2,      // a SET request may write it
    Held = 0x4,     // the printer keeps a value for it that GET reads back
    InConfig = 0x8, // the printer's answer to CONFIG carries it
};

enum Model { QuillonMax, ZepraMardel };

struct Setting
{
    int number;              // the message type callers pass (SerialCommunicationEnums)
    const char *wireName;    // the upper-case name on the wire
    const char *property;    // the link's text property a reply line sets, or none
    int access;              // Access flags
    int qaDataPlace;         // index in the QA data block, or -1
    const char *quillonMaxDefault;  // written by the QuillonMax QA defaults, or none
    const char *zepraMardelDefault; // written by the ZepraMax and MardelMax QA defaults, or none
    int defaultsStep;        // place in the order both default sequences write, or -1
    int offsetPlace;         // place among the offsets of a QA record, or -1

    bool can(Access what) const { return access & what; }
};

// The one message type QML has no enumerator for.
constexpr int supplyFormatMessage = 24;

// Every row, in message-type order (row i is message type i, from 0).
const QList<Setting> &all();
// The row of a message type, or none outside the table.
const Setting *find(int messageType);

// The upper-case wire name of a message type, or a null string outside the table.
QString name(int messageType);
// The message type of a wire name (exact, case-sensitive match), or -1.
int number(const QString &name);
bool canGet(int messageType);
bool canSet(int messageType);

// The rows of the QA data block, in block order.
QList<const Setting *> qaDataBlock();
// A model's QA defaults as (message type, value), in the order they are written.
QList<QPair<int, QString>> qaDefaults(Model model);
// The link properties a QA record keeps as its offsets, in record order.
QStringList recordedOffsets();

} // namespace PrinterSettings
