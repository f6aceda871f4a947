// Reads and writes boot-environment variables through the platform's tools, so the
// simulated printer shares one store with everything else on the simulated controller.
#include "bootenvironment.h"

#include <QProcess>

#include <cstdio>

namespace {
// Upper bound on each tool run; a tool still running after this is killed and the call counts as
// failed.
constexpr int toolWaitMs = 5000;

// True only when the program exited normally within toolWaitMs, whatever its exit code; callers
// check the exit code themselves.
bool run(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started at all, e.g. when
    // it is not on PATH, so that case is reported here too.
    if (!process.waitForFinished(toolWaitMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished(1000);
        std::fprintf(stderr, "printersim: %s %s did not finish: %s\n", qPrintable(program),
                     qPrintable(arguments.join(QLatin1Char(' '))), qPrintable(process.errorString()));
        return false;
    }
    return true;
}
} // namespace

QString BootEnvironment::value(const QString &name)
{
    QProcess process;
    if (!run(process, QStringLiteral("fw_printenv"), { name }) || process.exitCode() != 0)
        return QString();
    // fw_printenv NAME prints "NAME=value", so with qlShip set to 1 the output "qlShip=1" gives
    // "1"; any other output counts as undefined.
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    const QString prefix = name + QLatin1Char('=');
    if (!output.startsWith(prefix))
        return QString();
    return output.mid(prefix.size());
}

bool BootEnvironment::setValue(const QString &name, const QString &value)
{
    QProcess process;
    // Forwarded so fw_setenv's own error messages reach this process's standard error.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!run(process, QStringLiteral("fw_setenv"), { name, value }))
        return false;
    if (process.exitCode() != 0) {
        std::fprintf(stderr, "printersim: fw_setenv %s %s failed with status %d\n", qPrintable(name),
                     qPrintable(value), process.exitCode());
        return false;
    }
    return true;
}
