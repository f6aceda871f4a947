// Platform flags of the controller, read once from the environment:
//   QL_EMBEDDED  "1" (default) on the printer's own controller, "0" on a workstation
//   QL_MODEL     "QuillonMax" (default), "ZepraMax" or "MardelMax"
#pragma once

#include <QObject>

class QLQmlCommonDefines : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEmbedded READ isEmbedded CONSTANT)
    Q_PROPERTY(bool isQuillonMax READ isQuillonMax CONSTANT)
    Q_PROPERTY(QString model READ model CONSTANT)
public:
    explicit QLQmlCommonDefines(QObject *parent = nullptr);

    bool isEmbedded() const { return m_isEmbedded; }
    bool isQuillonMax() const { return m_model == QLatin1String("QuillonMax"); }
    QString model() const { return m_model; }

private:
    bool m_isEmbedded = true;
    QString m_model;
};
