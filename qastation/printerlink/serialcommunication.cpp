#include "serialcommunication.h"

SerialCommunication::SerialCommunication(QObject *parent)
    : QObject(parent)
{
}
