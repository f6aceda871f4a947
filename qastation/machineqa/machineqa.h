// The QA backend: every QA action that does not go through the printer link.
#pragma once
#include <QObject>

class MachineQA : public QObject
{
    Q_OBJECT
public:
    explicit MachineQA(QObject *parent = nullptr);
};
