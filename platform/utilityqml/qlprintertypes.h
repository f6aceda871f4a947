// Printer models of the family; 0 means no known model.
#pragma once
#include <QObject>

class QLPrinterTypes : public QObject
{
    Q_OBJECT
public:
    enum PrinterTypes {
        PRINTER_TYPE_NONE = 0,
        PRINTER_TYPE_ZEPRAMAX = 1,
        PRINTER_TYPE_MARDELMAX = 2,
        PRINTER_TYPE_QUILLONMAX = 3,
    };
    Q_ENUM(PrinterTypes)
};
