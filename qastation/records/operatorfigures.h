// The report's figures by operator (the badge on each ship record): ships, and the
// first-pass yield of the units each operator shipped first. Records from before
// badges, or shipped with nobody signed in, count in no operator's figures.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantList>

class QSqlDatabase;

namespace OperatorFigures {

// where: the report's " WHERE ..." over qa_records with its values. Adds
// "shipsByOperator" ({badge: ships}) and "firstPassYieldByOperator" ({badge:
// {"name", "units", "firstPass", "yield"}}, the name from the badge's latest ship).
bool add(QSqlDatabase &db, bool postgres, const QString &where, const QVariantList &values,
         QJsonObject *figures, QString *error);

} // namespace OperatorFigures
