// RFID reads counted while tuning: all reads since the tune button was last pressed, and
// the newest ones, whose share found tells whether the antenna setting just changed helped.
#pragma once

#include <QObject>

#include <bitset>

class TuneReadTally : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int reads READ reads NOTIFY readsChanged)
    Q_PROPERTY(int found READ found NOTIFY foundChanged)
    Q_PROPERTY(int recentReads READ recentReads NOTIFY recentReadsChanged)
    Q_PROPERTY(int recentFound READ recentFound NOTIFY recentFoundChanged)
    Q_PROPERTY(int window READ window CONSTANT)

public:
    // How many of the newest reads the rate covers.
    static constexpr int recentWindow = 50;

    explicit TuneReadTally(QObject *parent = nullptr);

    int reads() const { return m_reads; }
    int found() const { return m_found; }
    int recentReads() const { return qMin(m_reads, recentWindow); }
    int recentFound() const { return m_recentFound; }
    int window() const { return recentWindow; }

    void add(bool found);
    void reset();

signals:
    void readsChanged(int reads);
    void foundChanged(int found);
    void recentReadsChanged(int recentReads);
    void recentFoundChanged(int recentFound);

private:
    void announce(int reads, int found, int recentReads, int recentFound);

    int m_reads = 0;
    int m_found = 0;
    int m_recentFound = 0;
    // The newest reads, in a ring: bit (reads % window) is the oldest once the ring is full.
    std::bitset<recentWindow> m_recent;
};
