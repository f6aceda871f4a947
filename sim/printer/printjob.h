// A print job as the simulated printer receives it from the print-system stand-ins
// (the control request "^XSIM,PRINT,COPIES,PRINTER,TITLE,FILE").
#pragma once

#include <QByteArray>
#include <QString>

struct PrintJob
{
    int id = 0;
    int copies = 0;
    QString printer;
    QString title;
    QString file;

    // Parses the fields after "SIM,PRINT,"; the text fields are percent-encoded so that
    // no comma, line end or request marker can break the framing. False with a reason
    // for anything malformed.
    static bool parse(const QByteArray &fields, PrintJob *job, QString *problem);
    // The fields as parse() reads them (used by the client mode and the tests).
    QByteArray encode() const;
};
