// Feeds the run journal what the printer link tells of its requests: the link knows
// nothing of records. QML: RunJournalFeed { link: serialCommunicationClass }
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class RunJournalFeed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *link READ link WRITE setLink NOTIFY linkChanged)

public:
    explicit RunJournalFeed(QObject *parent = nullptr);

    QObject *link() const { return m_link; }
    // Any object with the link's requestSent(QString, QString, bool) signal.
    void setLink(QObject *link);

signals:
    void linkChanged();

private slots:
    void notePrinterRequest(const QString &setting, const QString &value, bool sent);

private:
    QPointer<QObject> m_link;
    QMetaObject::Connection m_connection;
};
