// Incremental view of the firmware log. The controller announces the whole log for
// every chunk it reads; building rows for each of them kept the GUI thread busy
// with rows that no frame ever showed.
#include "firmdiaglogmodel.h"

#include "firmdiagcontroller.h"

#include <QDebug>

namespace {
// One display frame: more often than this, nobody sees the rows change.
constexpr int frameMs = 16;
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
    m_latest = m_controller ? m_controller->devOutput() : QStringList();
    m_frame.stop();
    follow();
    emit controllerChanged();
}

int FIRMDiagLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_lines.size();
}

QVariant FIRMDiagLogModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_lines.size())
        return QVariant();
    return m_lines.at(index.row());
}

QHash<int, QByteArray> FIRMDiagLogModel::roleNames() const
{
    return {{Qt::DisplayRole, "entry"}};
}

void FIRMDiagLogModel::logChanged(const QStringList &log)
{
    m_latest = log;
    if (!m_frame.isActive())
        m_frame.start();
}

void FIRMDiagLogModel::follow()
{
    const QStringList log = m_latest;
    // The log only drops entries at its head and appends at its tail, and its entries
    // are shared, not copied, between announcements: our newest entry's text is found
    // in the new log by identity, which gives how many were dropped and appended.
    int kept = -1;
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
        beginResetModel();
        m_lines = log;
        endResetModel();
        emit logUpdated();
        return;
    }
    if (dropped > 0) {
        beginRemoveRows(QModelIndex(), 0, dropped - 1);
        m_lines.erase(m_lines.begin(), m_lines.begin() + dropped);
        endRemoveRows();
    }
    if (kept < log.size()) {
        beginInsertRows(QModelIndex(), m_lines.size(), log.size() - 1);
        m_lines.append(log.mid(kept));
        endInsertRows();
    }
    emit logUpdated();
}
