// The printer link: settings messages to the serial daemon, printer values as properties.
#pragma once
#include <QObject>

class SerialCommunication : public QObject
{
    Q_OBJECT
public:
    explicit SerialCommunication(QObject *parent = nullptr);
};
