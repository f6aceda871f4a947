#include "machineqa.h"

MachineQA::MachineQA(QObject *parent)
    : QObject(parent)
{
}
