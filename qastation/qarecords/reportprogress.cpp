/*
 * Prints the current report step to standard error, staying quiet until m_quietMs have passed and
 * then printing at most once a second. step() records the text and prints it if that is already
 * due. The watcher thread wakes every 100 ms and prints a step that was held back. Both paths
 * share m_mutex.
 */
#include "reportprogress.h"

#include <chrono>
#include <cstdio>

ReportProgress::ReportProgress()
    : m_quietMs(qEnvironmentVariableIsSet("QARECORDS_QUIET_MS") ? qEnvironmentVariableIntValue("QARECORDS_QUIET_MS")
                                                                : 3000)
{
    m_clock.start();
    m_watcher = std::thread([this] { watch(); });
}

ReportProgress::~ReportProgress()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    // Wakes the watcher at once rather than after its 100 ms wait, so join() returns promptly.
    m_changed.notify_all();
    m_watcher.join();
}

void ReportProgress::step(const QString &text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_step = text;
    m_told = text.isEmpty(); // nothing under way
    tellIfDue();
}

// With the mutex held.
void ReportProgress::tellIfDue()
{
    const qint64 now = m_clock.elapsed();
    // Each step prints once. For example, a step set at 2.5 s stays quiet; the watcher prints it
    // on its first wake at or after 3 s.
    if (m_told || now < m_quietMs || now - m_lastTold < 1000)
        return;
    m_told = true;
    m_lastTold = now;
    std::fprintf(stderr, "qarecords: %s (%.0f s)\n", m_step.toLocal8Bit().constData(), now / 1000.0);
    std::fflush(stderr);
}

void ReportProgress::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        m_changed.wait_for(lock, std::chrono::milliseconds(100));
        if (!m_stop)
            tellIfDue();
    }
}
