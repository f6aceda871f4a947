// What the QA backend's tests share: a private home and data directory, the
// fake outside programs first on PATH, and a record of the debug log.
#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

namespace MachineQATest {

// Call first in initTestCase(): HOME in the test's own TMPDIR, standard paths
// in test mode, the station's names, tests/support/fakebin first on PATH and
// FAKE_LOG in TMPDIR.
void prepareEnvironment();

// The calls recorded by the fakes, one line each ("name\targ\targ...").
QStringList fakeCalls();
void clearFakeCalls();
// One recorded call as a line, for comparisons.
QString call(const QStringList &programAndArguments);

// Records the debug messages of its lifetime (still passed on to the test log).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const;

private:
    QtMessageHandler m_previous;
};

} // namespace MachineQATest
