// Says on standard error what a long report is doing: quiet for the first few
// seconds (QARECORDS_QUIET_MS, default 3000), then the step under way at most
// once a second (a watcher thread notices a slow step).
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class ReportProgress
{
public:
    ReportProgress();
    ~ReportProgress();

    // An empty text: the last step is over, nothing to tell.
    void step(const QString &text);

private:
    void watch();
    void tellIfDue();

    const int m_quietMs;
    QElapsedTimer m_clock;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_step;
    bool m_told = true;
    qint64 m_lastTold = -1000000;
    bool m_stop = false;
    std::thread m_watcher;
};
