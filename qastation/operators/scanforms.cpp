/*
 * Tells what a scanned string is with two regular expressions: one of three prefixes followed by
 * digits for a serial number, and letters and digits within fixed lengths for a badge.
 * Serial-number form is never a badge at any length, so an over-long serial number is Other.
 */
#include "scanforms.h"

#include <QRegularExpression>

namespace ScanForms {

namespace {

// A printer-type prefix and digits, of any length: never a badge.
bool hasSerialNumberForm(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(VKQM|VKZM|VKMM)[0-9]+$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return form.match(text).hasMatch();
}

} // namespace

bool isSerialNumber(const QString &text)
{
    // Length first: a serial-number form of 21 or more characters is neither kind.
    return text.size() <= serialNumberMaximumLength && hasSerialNumberForm(text);
}

bool isBadge(const QString &text)
{
    // Built once from the constants: 4 to 32 characters.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{%1,%2}$").arg(minimumLength).arg(badgeMaximumLength));
    return form.match(text).hasMatch() && !hasSerialNumberForm(text);
}

Kind kindOf(const QString &text)
{
    if (isSerialNumber(text))
        return Kind::SerialNumber;
    return isBadge(text) ? Kind::Badge : Kind::Other;
}

QString shown(const QString &text)
{
    QString result = text.left(24);
    for (QChar &c : result) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return text.size() > 24 ? result + QStringLiteral("...") : result;
}

} // namespace ScanForms
