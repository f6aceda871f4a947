// The log panel's model: follows a FIRMDiagController's log by its change signal, at
// most once a frame, and tells the view only what was appended and trimmed.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class FIRMDiagController;

class FIRMDiagLogModel : public QAbstractListModel
{
    Q_OBJECT
    // A QObject, so that any subclass of the controller can be followed.
    Q_PROPERTY(QObject *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit FIRMDiagLogModel(QObject *parent = nullptr);

    QObject *controller() const;
    void setController(QObject *controller);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void controllerChanged();
    // After the rows have caught up with the controller's log, also when no row changed.
    void logUpdated();

private:
    void logChanged(const QStringList &log);
    void follow();

    QPointer<FIRMDiagController> m_controller;
    QStringList m_lines;
    QStringList m_latest;
    QTimer m_frame;
};
