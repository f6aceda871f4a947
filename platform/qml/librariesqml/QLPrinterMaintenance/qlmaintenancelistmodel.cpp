/*
 * Normalises maintenance entries against a fixed map of field names and defaults, and exposes them
 * to QML as rows with one role per field and as plain maps through get and printers. setPrinters
 * is the only way rows change: it completes every entry and resets the whole model.
 */
#include "qlmaintenancelistmodel.h"

#include <QDebug>

QLMaintenanceListModel::QLMaintenanceListModel(const QVariantMap &fields, QObject *parent)
    : QAbstractListModel(parent)
    , m_fields(fields)
{
}

QVariantMap QLMaintenanceListModel::complete(const QVariant &entry) const
{
    const QVariantMap given = entry.toMap();
    QVariantMap result;
    for (auto field = m_fields.cbegin(); field != m_fields.cend(); ++field) {
        // A field the entry leaves out takes its default, and keys the entry has beyond the fields
        // are dropped. Example: a default of false and a given text "false" convert to the boolean
        // false.
        QVariant value = given.value(field.key(), field.value());
        // Keep each field's kind, so a "false" or a number written as text still reads right.
        if (value.type() != field.value().type() && value.canConvert(field.value().type()))
            value.convert(field.value().type());
        result.insert(field.key(), value);
    }
    return result;
}

void QLMaintenanceListModel::setPrinters(const QVariantList &printers)
{
    QVariantList completed;
    for (const QVariant &entry : printers)
        completed << complete(entry);
    // Compared before the reset replaces the list, so countChanged fires only when the size
    // differs.
    const bool countChanges = completed.size() != m_printers.size();
    beginResetModel();
    m_printers = completed;
    endResetModel();
    if (m_debug)
        qDebug().noquote() << metaObject()->className() << "printers:" << m_printers;
    if (countChanges)
        emit countChanged();
    // Every assignment notifies: the window re-reads progress and state on each report.
    emit printersChanged();
}

void QLMaintenanceListModel::setDebug(bool debug)
{
    if (m_debug == debug)
        return;
    m_debug = debug;
    emit debugChanged();
}

QVariantMap QLMaintenanceListModel::get(int index) const
{
    if (index < 0 || index >= m_printers.size())
        return QVariantMap();
    return m_printers.at(index).toMap();
}

int QLMaintenanceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_printers.size();
}

QVariant QLMaintenanceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_printers.size())
        return QVariant();
    const QByteArray name = roleNames().value(role);
    return m_printers.at(index.row()).toMap().value(QString::fromLatin1(name));
}

QHash<int, QByteArray> QLMaintenanceListModel::roleNames() const
{
    QHash<int, QByteArray> roles;
    // Roles start at Qt::UserRole + 1 in the map's sorted key order, so the same fields always get
    // the same numbers; data maps a role back to its name the same way.
    int role = Qt::UserRole + 1;
    for (auto field = m_fields.cbegin(); field != m_fields.cend(); ++field)
        roles.insert(role++, field.key().toLatin1());
    return roles;
}
