// Incremental view of the firmware log. The controller announces the whole log for
// every chunk it reads; building rows for each of them kept the GUI thread busy
// with rows that no frame ever showed.
#include "firmdiaglogmodel.h"

#include "firmdiagcontroller.h"

#include <QDebug>

namespace {
// One display frame: more often than this, nobody sees the rows change.
constexpr int frameMs = 16;

const QString separator = QStringLiteral(" : ");
}

FIRMDiagLogModel::FIRMDiagLogModel(QObject *parent)
    : QAbstractListModel(parent)
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(frameMs);
    connect(&m_frame, &QTimer::timeout, this, &FIRMDiagLogModel::follow);
}

QObject *FIRMDiagLogModel::controller() const
{
    return m_controller;
}

void FIRMDiagLogModel::setController(QObject *object)
{
    FIRMDiagController *controller = qobject_cast<FIRMDiagController *>(object);
    if (object && !controller)
        qWarning() << "FIRMDiagLogModel: not a FIRMDiagController:" << object;
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &FIRMDiagController::devOutputChanged, this, &FIRMDiagLogModel::logChanged);
    m_frame.stop();
    reset(m_controller ? m_controller->devOutput() : QStringList());
    emit controllerChanged();
    emit logUpdated();
}

void FIRMDiagLogModel::setFilter(Filter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    reset(m_lines);
    emit filterChanged();
    emit logUpdated();
}

int FIRMDiagLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FIRMDiagLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const QString &entry = lineOfRow(index.row());
    switch (role) {
    case EntryRole:
        return entry;
    case StampRole:
        return stampOf(entry).toString();
    case MessageRole:
        return messageOf(entry).toString();
    }
    return QVariant();
}

QHash<int, QByteArray> FIRMDiagLogModel::roleNames() const
{
    return {{EntryRole, "entry"}, {StampRole, "stamp"}, {MessageRole, "message"}};
}

QStringRef FIRMDiagLogModel::stampOf(const QString &entry)
{
    const int at = entry.indexOf(separator);
    return at < 0 ? QStringRef() : entry.leftRef(at);
}

QStringRef FIRMDiagLogModel::messageOf(const QString &entry)
{
    // The firmware's own blanks, leading ones included, stay part of the message.
    const int at = entry.indexOf(separator);
    return at < 0 ? QStringRef(&entry) : entry.midRef(at + separator.size());
}

bool FIRMDiagLogModel::keeps(Filter filter, const QStringRef &message)
{
    switch (filter) {
    case AllLines:
        return true;
    case RfidResults:
        // What the controller's tag check takes for a result.
        return FIRMDiagController::reportsTagFound(message) || FIRMDiagController::reportsTagFail(message);
    case Errors:
        // Firmware writes "Fail", "FAIL" and "fail" alike; so with "Error".
        return message.contains(QLatin1String("Fail"), Qt::CaseInsensitive)
            || message.contains(QLatin1String("Error"), Qt::CaseInsensitive);
    }
    return true;
}

void FIRMDiagLogModel::logChanged()
{
    // The log is read when the frame comes, not kept from the signal: a copy held here
    // would make the controller's next append copy the whole log.
    if (!m_frame.isActive())
        m_frame.start();
}

void FIRMDiagLogModel::follow()
{
    const QStringList log = m_controller ? m_controller->devOutput() : QStringList();
    // The log only drops entries at its head and appends at its tail, and its entries
    // are shared, not copied, between announcements: our newest entry's text is found
    // in the new log by identity, which gives how many were dropped and appended.
    int kept = m_lines.isEmpty() ? 0 : -1;
    if (!m_lines.isEmpty()) {
        const QChar *newest = m_lines.constLast().constData();
        for (int i = log.size() - 1; i >= 0; --i) {
            if (log.at(i).constData() == newest) {
                kept = i + 1;
                break;
            }
        }
    }
    const int dropped = m_lines.size() - kept;
    if (kept < 0 || dropped < 0 || (kept > 0 && log.constFirst().constData() != m_lines.at(dropped).constData())) {
        reset(log);
        emit logUpdated();
        return;
    }
    const int hiddenBefore = hiddenCount();
    if (dropped > 0) {
        // The rows stay readable until the view has been told they go.
        const qint64 first = m_firstNumber + dropped;
        int gone = 0;
        while (gone < int(m_rows.size()) && m_rows[size_t(gone)] < first)
            ++gone;
        if (gone > 0)
            beginRemoveRows(QModelIndex(), 0, gone - 1);
        m_rows.erase(m_rows.begin(), m_rows.begin() + gone);
        m_lines.erase(m_lines.begin(), m_lines.begin() + dropped);
        m_firstNumber = first;
        if (gone > 0)
            endRemoveRows();
    }
    if (kept < log.size()) {
        const qint64 next = m_firstNumber + m_lines.size();
        m_lines.append(log.mid(kept));
        std::vector<qint64> shown;
        for (int i = kept; i < log.size(); ++i) {
            if (keeps(m_filter, messageOf(log.at(i))))
                shown.push_back(next + (i - kept));
        }
        if (!shown.empty()) {
            beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + shown.size()) - 1);
            m_rows.insert(m_rows.end(), shown.begin(), shown.end());
            endInsertRows();
        }
    }
    if (hiddenCount() != hiddenBefore)
        emit hiddenCountChanged();
    emit logUpdated();
}

void FIRMDiagLogModel::reset(const QStringList &log)
{
    const int hiddenBefore = hiddenCount();
    beginResetModel();
    // Numbers go on from the old lines, so rows never meet a number twice.
    m_firstNumber += m_lines.size();
    m_lines = log;
    m_rows.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        if (keeps(m_filter, messageOf(m_lines.at(i))))
            m_rows.push_back(m_firstNumber + i);
    }
    endResetModel();
    if (hiddenCount() != hiddenBefore)
        emit hiddenCountChanged();
}

const QString &FIRMDiagLogModel::lineOfRow(int row) const
{
    return m_lines.at(int(m_rows[size_t(row)] - m_firstNumber));
}
