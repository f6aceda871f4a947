// What the record tests share: running qarecords, the simulated printer, and
// reading back what qarecords prints.
#pragma once

#include "../support/printersimprocess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

namespace RecordsTest {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// qarecords with the given arguments; `environment` entries override the test's own.
inline Run qarecords(const QStringList &arguments, const QMap<QString, QString> &environment = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A report that runs for seconds says what it is doing; under emulation every report
    // does. Only the tests of those lines ask for them.
    if (!env.contains(QStringLiteral("QARECORDS_QUIET_MS")))
        env.insert(QStringLiteral("QARECORDS_QUIET_MS"), QStringLiteral("600000"));
    for (auto entry = environment.cbegin(); entry != environment.cend(); ++entry) {
        if (entry.value().isNull())
            env.remove(entry.key());
        else
            env.insert(entry.key(), entry.value());
    }
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("QARECORDS"), arguments);
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The records of `qarecords export --jsonl`.
inline QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> records;
    for (const QByteArray &line : out.split('\n')) {
        if (!line.isEmpty())
            records << QJsonDocument::fromJson(line).object();
    }
    return records;
}

// `qarecords show`: one map of "field" -> value per record.
inline QList<QMap<QString, QString>> shown(const QByteArray &out)
{
    QList<QMap<QString, QString>> records;
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Record "))) {
            records.append(QMap<QString, QString>());
            continue;
        }
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0 || records.isEmpty())
            continue;
        QString value = line.mid(colon + 1);
        while (value.startsWith(QLatin1Char(' ')))
            value.remove(0, 1);
        records.last().insert(line.left(colon), value);
    }
    return records;
}

} // namespace RecordsTest
