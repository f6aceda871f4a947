/*
 * Passes the printer requests that a link reports as actually sent on to
 * RunJournal::notePrinterSetting; setLink keeps at most one connection, to the current link.
 */
#include "runjournalfeed.h"

#include "runjournal.h"

RunJournalFeed::RunJournalFeed(QObject *parent)
    : QObject(parent)
{
}

void RunJournalFeed::setLink(QObject *link)
{
    if (m_link == link)
        return;
    disconnect(m_connection);
    m_link = link;
    if (m_link)
        m_connection = connect(m_link, SIGNAL(requestSent(QString,QString,bool)), this,
                               SLOT(notePrinterRequest(QString,QString,bool)));
    emit linkChanged();
}

void RunJournalFeed::notePrinterRequest(const QString &setting, const QString &value, bool sent)
{
    // Only what reached the printer counts as done.
    if (sent)
        RunJournal::instance().notePrinterSetting(setting, value);
}
