/*
 * Turns one maintenance call into a debug line and, when QL_MAINTENANCE_LOG names a file, into a
 * tab-separated line appended to that file; argumentText gives each argument its text.
 */
#include "qlmaintenancecalllog.h"

#include <QDebug>
#include <QFile>

namespace QLMaintenanceCallLog {

static QString argumentText(const QVariant &argument)
{
    if (argument.type() == QVariant::Bool)
        return argument.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return argument.toString();
}

void record(const QString &operation, const QVariantList &arguments)
{
    QStringList fields{operation};
    for (const QVariant &argument : arguments)
        fields << argumentText(argument);
    qDebug().noquote() << "QLPrinterMaintenance:" << fields.join(QLatin1String(" | "));

    const QString path = qEnvironmentVariable("QL_MAINTENANCE_LOG");
    if (path.isEmpty())
        return;
    QFile file(path);
    // A file that cannot be opened costs only that call's file line; the debug line is already
    // out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qDebug().noquote() << "QLPrinterMaintenance: cannot write the call log" << path << file.errorString();
        return;
    }
    // Tabs and line breaks inside an argument would split the record.
    for (QString &field : fields)
        field.replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // The escaping runs after the debug line, so only the file gets \t and \n; each call opens,
    // appends and closes the file anew.
    file.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
}

}
