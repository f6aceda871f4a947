// Whole-or-nothing output files: a temporary file beside the target, synced, then
// renamed over it; targets that are not regular files are never opened.
#include "outputfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a file that is not a regular file is, in the words of a refusal.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

} // namespace

OutputFile::OutputFile(const QString &path)
    : m_path(path)
{
}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::checkTarget(const QString &path, QString *why, QString *resolved)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0) {
        if (errno == ENOENT) {
            if (resolved)
                *resolved = path;
            return true;
        }
        *why = systemError(errno);
        return false;
    }
    if (S_ISREG(status.st_mode)) {
        if (resolved)
            *resolved = path;
        return true;
    }
    if (!S_ISLNK(status.st_mode)) {
        *why = QStringLiteral("%1, not a regular file").arg(kindOf(status.st_mode));
        return false;
    }
    // A link: written through only when it ends at a regular file.
    char *real = ::realpath(name.constData(), nullptr);
    if (!real) {
        *why = errno == ENOENT ? QStringLiteral("a link to nothing, not a regular file")
                               : QStringLiteral("a link: %1").arg(systemError(errno));
        return false;
    }
    const QByteArray target(real);
    std::free(real);
    if (::stat(target.constData(), &status) != 0) {
        *why = QStringLiteral("a link: %1").arg(systemError(errno));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *why = QStringLiteral("a link to %1, not a regular file").arg(kindOf(status.st_mode));
        return false;
    }
    if (resolved)
        *resolved = QFile::decodeName(target);
    return true;
}

bool OutputFile::failed(const QString &why)
{
    m_error = why;
    discard();
    return false;
}

void OutputFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
}

bool OutputFile::open()
{
    discard();
    m_error.clear();
    QString why;
    if (!checkTarget(m_path, &why, &m_target))
        return failed(why);
    const QFileInfo target(m_target);
    QByteArray pattern = QFile::encodeName(QDir(target.absolutePath()).filePath(
        QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        return failed(systemError(errno));
    m_temporary = QFile::decodeName(pattern);
    // The file keeps the mode it had; a new one gets what the umask allows.
    struct stat status;
    mode_t mode;
    if (::stat(QFile::encodeName(m_target).constData(), &status) == 0) {
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(m_fd, mode) != 0)
        return failed(systemError(errno));
    return true;
}

bool OutputFile::write(const QByteArray &bytes)
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the file is not open"); // not translated: qarecords speaks English
        return false;
    }
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failed(systemError(errno));
        }
        // Zero bytes written and no error: nothing more will fit.
        if (written == 0)
            return failed(systemError(ENOSPC));
        data += written;
        left -= written;
    }
    return true;
}

bool OutputFile::commit()
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the file is not open"); // not translated: qarecords speaks English
        return false;
    }
    if (::fsync(m_fd) != 0)
        return failed(systemError(errno));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return failed(systemError(errno));
    // Whatever took the target's place meanwhile is not replaced either.
    QString why, target;
    if (!checkTarget(m_path, &why, &target))
        return failed(why);
    if (target != m_target)
        return failed(QStringLiteral("it was replaced while it was written"));
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return failed(systemError(errno));
    m_temporary.clear();
    // The new name on disk too: a power cut after this leaves the new file, not none.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
