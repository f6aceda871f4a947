/*
 * Reads two environment flags once, at construction; the getters in the header then return the
 * stored values for the object's whole life.
 */
#include "qlqmlcommondefines.h"

#include <QDebug>

QLQmlCommonDefines::QLQmlCommonDefines(QObject *parent)
    : QObject(parent)
{
    const QString embedded = qEnvironmentVariable("QL_EMBEDDED", QStringLiteral("1")).trimmed();
    // Only "0" or any case of "false", after trimming, turn the flag off; unset, empty or any
    // other text, such as "no", leave it on.
    m_isEmbedded = embedded != QLatin1String("0") && embedded.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;

    const QString model = qEnvironmentVariable("QL_MODEL", QStringLiteral("QuillonMax")).trimmed();
    static const QStringList models = { QStringLiteral("QuillonMax"), QStringLiteral("ZepraMax"), QStringLiteral("MardelMax") };
    for (const QString &known : models) {
        // A case-insensitive match stores the list's own spelling; a variable that is set but
        // empty matches nothing and gets the warning below.
        if (model.compare(known, Qt::CaseInsensitive) == 0)
            m_model = known;
    }
    if (m_model.isEmpty()) {
        qWarning().noquote() << "QL_MODEL" << model << "is not one of" << models.join(QLatin1String(", ")) << "- using QuillonMax";
        m_model = QStringLiteral("QuillonMax");
    }
}
