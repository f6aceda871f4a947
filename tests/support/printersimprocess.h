// printersim as a child of a test: started from $PRINTERSIM, ready once it listens,
// stopped when the object goes away. What it printed is kept line by line.
#pragma once

#include <QDeadlineTimer>
#include <QDebug>
#include <QProcess>
#include <QStringList>

class PrinterSimProcess
{
public:
    ~PrinterSimProcess() { stop(); }

    bool start(const QStringList &arguments)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(qEnvironmentVariable("PRINTERSIM"), arguments);
        return process.waitForStarted(5000) && waitForLine(QStringLiteral("listening on"));
    }

    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        process.waitForFinished(5000);
    }

    bool waitForLine(const QString &text, int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            collect(100);
            for (const QString &line : qAsConst(lines)) {
                if (line.contains(text))
                    return true;
            }
            if (process.state() == QProcess::NotRunning)
                break;
        }
        qWarning() << "printersim never printed" << text << "; it printed" << lines;
        return false;
    }

    // Takes in what it printed within that time.
    void collect(int ms)
    {
        process.waitForReadyRead(ms);
        while (process.canReadLine())
            lines.append(QString::fromUtf8(process.readLine()).trimmed());
    }

    QProcess process;
    QStringList lines;
};
