// A list model over `printers`, a list of entries (maps) that the maintenance object
// supplies. Every entry is completed with all of the model's fields, so get(i) and
// the roles always hold each field (empty text, false or 0 when the source left it out).
#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>

class QLMaintenanceListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList printers READ printers WRITE setPrinters NOTIFY printersChanged)
    Q_PROPERTY(bool debug READ debug WRITE setDebug NOTIFY debugChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // fields: each field's name and the value it takes when an entry leaves it out.
    QLMaintenanceListModel(const QVariantMap &fields, QObject *parent);

    QVariantList printers() const { return m_printers; }
    void setPrinters(const QVariantList &printers);
    bool debug() const { return m_debug; }
    void setDebug(bool debug);
    int count() const { return m_printers.size(); }

    // The entry at index, or an empty map when there is none.
    Q_INVOKABLE QVariantMap get(int index) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void printersChanged();
    void debugChanged();
    void countChanged();

private:
    QVariantMap complete(const QVariant &entry) const;

    QVariantMap m_fields;
    QVariantList m_printers;
    bool m_debug = false;
};
