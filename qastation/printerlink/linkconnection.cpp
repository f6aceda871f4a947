// The printer link's connection state and the count of unanswered requests behind it.
#include "linkconnection.h"

LinkConnection::LinkConnection(QObject *parent)
    : QObject(parent)
{
    m_noAnswerTimer.setSingleShot(true);
    m_noAnswerTimer.setInterval(noAnswerLimitMs);
    // Fires noAnswerLimitMs after the second unanswered request. answered() and lose() stop it, so
    // anything the daemon sends within that window keeps the state as it is.
    connect(&m_noAnswerTimer, &QTimer::timeout, this, [this]() {
        if (m_unansweredRequests >= 2)
            lose(NotAnswering, QStringLiteral("no answer to the last %1 requests").arg(m_unansweredRequests));
    });
}

QString LinkConnection::stateName(State state)
{
    switch (state) {
    case Connected:
        return QStringLiteral("connected");
    case Reconnecting:
        return QStringLiteral("reconnecting");
    case NotAnswering:
        return QStringLiteral("not answering");
    case Gone:
        return QStringLiteral("gone");
    }
    return QString();
}

void LinkConnection::requestWritten()
{
    ++m_unansweredRequests;
    // Later requests do not restart the timer, so the limit counts from the second request and not
    // the latest. For example, requests at 0, 1000 and 2500 ms with no answer lose the link at
    // 4000 ms.
    if (m_unansweredRequests >= 2 && !m_noAnswerTimer.isActive())
        m_noAnswerTimer.start();
}

void LinkConnection::answered()
{
    // Any reply clears the whole count, whichever request it belongs to.
    m_unansweredRequests = 0;
    m_noAnswerTimer.stop();
    setState(Connected, QStringLiteral("the daemon answers"));
}

void LinkConnection::lose(State to, const QString &why)
{
    Q_ASSERT(to != Connected);
    // Pending requests will never be answered, so counting starts over from the next request
    // written.
    m_unansweredRequests = 0;
    m_noAnswerTimer.stop();
    setState(to, why);
}

void LinkConnection::setState(State state, const QString &why)
{
    // The same state again emits nothing, so repeated answers do not repeat log lines.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(m_state, why);
}
