// Whether the printer link reaches the printer, as one state: the only thing that decides
// whether an operator's request may go out, and the only thing the band shows.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class LinkConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool connected READ isConnected NOTIFY stateChanged)

public:
    enum State {
        // The daemon answers (or has not yet had a chance to: the link starts here).
        Connected,
        // The connection was lost or dropped; polls reconnect, no answer has come since.
        Reconnecting,
        // The connection holds, but two requests went unanswered for the limit.
        NotAnswering,
        // Nothing listens for the link: the last reconnect failed.
        Gone
    };
    Q_ENUM(State)

    // The daemon counts as not answering when it has sent nothing for this long after the
    // second of two unanswered requests: far beyond the reply wait and any slow reply, so
    // one late answer never turns the band to "Not Connected".
    static constexpr int noAnswerLimitMs = 3000;

    explicit LinkConnection(QObject *parent = nullptr);

    State state() const { return m_state; }
    bool isConnected() const { return m_state == Connected; }
    // "connected", "reconnecting", "not answering", "gone": for the log.
    static QString stateName(State state);

    // A request went to the daemon: counted until the daemon sends anything.
    void requestWritten();
    // The daemon sent something: connected again.
    void answered();
    // Requests stopped reaching the daemon (`to` is not Connected); what was pending will
    // not be answered.
    void lose(State to, const QString &why);

signals:
    // `why` names what happened, for the log.
    void stateChanged(LinkConnection::State state, const QString &why);

private:
    void setState(State state, const QString &why);

    State m_state = Connected;
    // Requests written since the daemon last sent anything; the timer runs from the second.
    int m_unansweredRequests = 0;
    QTimer m_noAnswerTimer;
};
