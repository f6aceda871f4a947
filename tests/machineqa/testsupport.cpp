// What the QA backend's tests share; see testsupport.h.
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace MachineQATest {

namespace {
QStringList capturedLines;
QtMessageHandler chained = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        capturedLines.append(message);
    if (chained)
        chained(type, context, message);
}

QString fakeLogPath()
{
    return qEnvironmentVariable("FAKE_LOG");
}
} // namespace

void prepareEnvironment()
{
    const QString temp = QDir::tempPath();
    // Standard paths in test mode still live under HOME: keep them in this test's folder.
    qputenv("HOME", QFile::encodeName(temp));
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenlar"));
    QCoreApplication::setApplicationName(QStringLiteral("QLMachineQA"));
    const QString fakes = qEnvironmentVariable("QA_TEST_SUPPORT") + QStringLiteral("/fakebin");
    QVERIFY2(QFile::exists(fakes + QStringLiteral("/lsusb")), "QA_TEST_SUPPORT must point at tests/support");
    qputenv("PATH", QFile::encodeName(fakes) + ':' + qgetenv("PATH"));
    qputenv("FAKE_LOG", QFile::encodeName(temp + QStringLiteral("/fake.log")));
    // Bridge calls get 300 ms; where every round trip is slower (QA_TEST_TIME_SCALE, set for
    // tests run under emulation), the same margin scaled.
    const int timeScale = qEnvironmentVariableIntValue("QA_TEST_TIME_SCALE");
    if (timeScale > 1)
        qApp->setProperty("qlipcCallTimeoutMs", 300 * timeScale);
}

QStringList fakeCalls()
{
    QFile log(fakeLogPath());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void clearFakeCalls()
{
    QFile::remove(fakeLogPath());
}

QString call(const QStringList &programAndArguments)
{
    return programAndArguments.join(QLatin1Char('\t'));
}

LogCapture::LogCapture()
{
    capturedLines.clear();
    m_previous = qInstallMessageHandler(capture);
    chained = m_previous;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    chained = nullptr;
}

QStringList LogCapture::lines() const
{
    return capturedLines;
}

} // namespace MachineQATest
