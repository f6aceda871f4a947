// A small logging back end: time-stamped, typed lines to stderr and, if possible, a file.
#include "logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <cstdio>

namespace {

QMutex logMutex;
QFile *logFile = nullptr;

const char *typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "unknown";
}

void handleMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8()
        + ' ' + typeName(type) + ' ' + message.toUtf8() + '\n';
    {
        QMutexLocker lock(&logMutex);
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
        if (logFile) {
            logFile->write(line);
            logFile->flush();
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}

QString logFilePath()
{
    if (qEnvironmentVariableIsSet("QL_LOG_FILE"))
        return qEnvironmentVariable("QL_LOG_FILE");
    // The cache folder, not the data folder: the station empties its data folder at start.
    // Set up before the application names, so the folder is named after the program.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/log.txt");
}

} // namespace

void setupLogger()
{
    // The application data directory may be emptied later by the program itself;
    // an open file survives that, and a log is only a convenience here.
    const QString path = logFilePath();
    if (!path.isEmpty() && !logFile) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        auto *file = new QFile(path);
        if (file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            logFile = file;
        else
            delete file;
    }
    qInstallMessageHandler(handleMessage);
}
