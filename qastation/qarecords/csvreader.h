// Reads a CSV file row by row as spreadsheets write it (RFC 4180: commas, quoted
// fields with doubled quotes and line breaks inside, CR LF or LF, a UTF-8 BOM), a
// block at a time: memory holds one row, and a row longer than the bound is
// refused whole, none of it kept.
#pragma once

#include <QByteArray>
#include <QStringList>

class QIODevice;

class CsvReader
{
public:
    enum Result { Row, Refused, End };

    explicit CsvReader(QIODevice *device, int maxRowBytes = 4096);

    // The next row: Row with its fields; Refused with why (the row is skipped
    // whole); End after the last row or when the device fails (see error()).
    // Empty lines are skipped.
    Result next(QStringList *fields, QString *why);
    // The line the last row began on, from 1.
    int line() const { return m_rowLine; }
    // Why reading stopped early, or empty.
    QString error() const { return m_error; }

private:
    bool fill();

    QIODevice *m_device;
    const int m_maxRowBytes;
    QByteArray m_buffer;
    int m_at = 0;
    bool m_atStart = true;
    bool m_ended = false;
    int m_line = 1;
    int m_rowLine = 0;
    QString m_error;
};
