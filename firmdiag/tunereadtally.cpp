// Counts of the RFID reads made while tuning.
#include "tunereadtally.h"

TuneReadTally::TuneReadTally(QObject *parent)
    : QObject(parent)
{
}

void TuneReadTally::add(bool found)
{
    // The values are taken before the change, so announce emits only what changed.
    const int before[] = {reads(), m_found, recentReads(), m_recentFound};
    // The ring slot is m_reads % 50: the 51st read (m_reads 50) takes slot 0, replacing read 1,
    // and a found read there lowers m_recentFound first.
    const size_t slot = size_t(m_reads % recentWindow);
    if (m_reads >= recentWindow && m_recent.test(slot))
        --m_recentFound;
    m_recent.set(slot, found);
    if (found) {
        ++m_found;
        ++m_recentFound;
    }
    ++m_reads;
    announce(before[0], before[1], before[2], before[3]);
}

void TuneReadTally::reset()
{
    const int before[] = {reads(), m_found, recentReads(), m_recentFound};
    m_reads = m_found = m_recentFound = 0;
    m_recent.reset();
    announce(before[0], before[1], before[2], before[3]);
}

void TuneReadTally::announce(int reads, int found, int recentReads, int recentFound)
{
    if (reads != m_reads)
        emit readsChanged(m_reads);
    if (found != m_found)
        emit foundChanged(m_found);
    if (recentReads != this->recentReads())
        emit recentReadsChanged(this->recentReads());
    if (recentFound != m_recentFound)
        emit recentFoundChanged(m_recentFound);
}
