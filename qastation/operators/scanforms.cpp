#include "scanforms.h"

#include <QRegularExpression>

namespace ScanForms {

bool isSerialNumber(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(VKQM|VKZM|VKMM)[0-9]+$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return text.size() <= serialNumberMaximumLength && form.match(text).hasMatch();
}

bool isBadge(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{%1,%2}$").arg(minimumLength).arg(badgeMaximumLength));
    return form.match(text).hasMatch() && !isSerialNumber(text);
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
