// The language firmdiag speaks: QL_LANGUAGE, else the controller's locale (LC_ALL,
// LC_MESSAGES, LANG); one without a translation falls back to English with one log line.
#pragma once

#include <QString>
#include <QStringList>

// The translation's code for a request ("es", "zh_CN", "es_MX.UTF-8", ...): empty when
// nothing was asked ("C", "POSIX", nothing), "en" with *unknown set when there is no
// translation for it.
QString firmDiagLanguageFor(const QString &request, const QStringList &translated, bool *unknown = nullptr);

// Chooses the language, installs its translator from ":/translations" and sets the default
// locale. Returns the code in use.
QString installFirmDiagLanguage();
