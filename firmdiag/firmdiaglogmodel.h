// The log panel's model: follows a FIRMDiagController's log by its change signal, at
// most once a frame, tells the view only what was appended and trimmed, and shows all
// entries or only those a filter keeps.
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>

class FIRMDiagController;

class FIRMDiagLogModel : public QAbstractListModel
{
    Q_OBJECT
    // A QObject, so that any subclass of the controller can be followed.
    Q_PROPERTY(QObject *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(Filter filter READ filter WRITE setFilter NOTIFY filterChanged)
    // Entries of the log that the filter leaves out.
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY hiddenCountChanged)

public:
    enum Filter { AllLines, RfidResults, Errors };
    Q_ENUM(Filter)

    enum Role { EntryRole = Qt::DisplayRole, StampRole = Qt::UserRole, MessageRole };

    explicit FIRMDiagLogModel(QObject *parent = nullptr);

    QObject *controller() const;
    void setController(QObject *controller);
    Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    int hiddenCount() const { return m_lines.size() - int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // An entry is its time stamp, " : " and the firmware's line as written.
    static QStringRef stampOf(const QString &entry);
    static QStringRef messageOf(const QString &entry);
    static bool keeps(Filter filter, const QStringRef &message);

signals:
    void controllerChanged();
    void filterChanged();
    void hiddenCountChanged();
    // After the rows have caught up with the controller's log, also when no row changed.
    void logUpdated();

private:
    void logChanged();
    void follow();
    void reset(const QStringList &log);
    const QString &lineOfRow(int row) const;

    QPointer<FIRMDiagController> m_controller;
    Filter m_filter = AllLines;
    // The controller's log as the rows last saw it; entry i has the number m_firstNumber + i.
    QStringList m_lines;
    qint64 m_firstNumber = 0;
    // The numbers of the entries shown, oldest first.
    std::deque<qint64> m_rows;
    QTimer m_frame;
};
