// The firmware text stream on a raw pseudo-terminal.
#include "firmwarestream.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Text that nobody reads piles up to here; beyond it the firmware drops lines, as a real one would.
constexpr int maxPendingBytes = 256 * 1024;

QString systemError(const QString &what)
{
    // Reads errno when it is called, so it must be called right after the failing system call and
    // before anything else that can change errno.
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

FirmwareStream::FirmwareStream(QObject *parent)
    : QObject(parent)
{
}

FirmwareStream::~FirmwareStream()
{
    // The published link is removed first, then both ends of the terminal are closed.
    if (!m_linkPath.isEmpty())
        QFile::remove(m_linkPath);
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool FirmwareStream::open()
{
    // Non-blocking, so flush stops on a full buffer instead of stalling the event loop. grantpt
    // and unlockpt must succeed before the far end can be opened.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        m_error = systemError(QStringLiteral("cannot create a pseudo-terminal"));
        return false;
    }
    m_terminalName = QString::fromLocal8Bit(::ptsname(m_master));

    // Held open so that the raw settings stay and writes never fail for want of a reader.
    m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio;
    if (m_slave < 0 || ::tcgetattr(m_slave, &tio) != 0) {
        m_error = systemError(QStringLiteral("cannot open ") + m_terminalName);
        return false;
    }
    // Raw: "\r\n" passes unchanged and nothing is echoed back.
    ::cfmakeraw(&tio);
    if (::tcsetattr(m_slave, TCSANOW, &tio) != 0) {
        m_error = systemError(QStringLiteral("cannot make ") + m_terminalName + QStringLiteral(" raw"));
        return false;
    }

    // Starts disabled. Only flush enables it, while unsent text remains, so an idle master that is
    // always writable does not trigger it again and again.
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &FirmwareStream::flush);
    return true;
}

bool FirmwareStream::publish(const QString &linkPath)
{
    const QFileInfo existing(linkPath);
    // A symlink at the path is replaced; any other file there stops publishing with an error.
    if (existing.isSymLink()) {
        QFile::remove(linkPath);
    } else if (existing.exists()) {
        m_error = linkPath + QStringLiteral(" exists and is not a link; not replacing it");
        return false;
    }
    // Expects open() to have succeeded, since the link target comes from ptsname of the master.
    if (::symlink(::ptsname(m_master), QFile::encodeName(linkPath).constData()) != 0) {
        m_error = systemError(QStringLiteral("cannot link ") + linkPath);
        return false;
    }
    m_linkPath = linkPath;
    return true;
}

void FirmwareStream::writeLine(const QString &line)
{
    if (m_master < 0)
        return;
    // Checked before appending, so the queue can go past the limit by one line. The notice prints
    // once per backlog; flush clears the flag when the queue empties.
    if (m_pending.size() > maxPendingBytes) {
        if (!m_reportedDrop) {
            m_reportedDrop = true;
            QTextStream(stdout) << "firmware: nobody reads " << m_linkPath << ", dropping text" << Qt::endl;
        }
        return;
    }
    m_pending += line.toUtf8() + "\r\n";
    flush();
}

void FirmwareStream::flush()
{
    while (!m_pending.isEmpty()) {
        // Writes as much as the terminal takes and loops on the rest of a partial write. A result
        // of zero, or any error other than EINTR such as EAGAIN on a full buffer, leaves the rest
        // queued.
        const ssize_t n = ::write(m_master, m_pending.constData(), size_t(m_pending.size()));
        if (n > 0) {
            m_pending.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (m_pending.isEmpty())
        m_reportedDrop = false;
    // While text is queued, the notifier calls flush again when the master becomes writable.
    m_writeNotifier->setEnabled(!m_pending.isEmpty());
}
