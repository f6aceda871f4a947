// Logging set-up of the controller's programs: one call routes every Qt message.
#pragma once

// Installs the process's Qt message handler. Lines go to standard error as
// "yyyy-MM-dd hh:mm:ss.zzz <type> <text>" and, when it can be opened, to
// "<app cache location>/log.txt" (set QL_LOG_FILE to choose another file, or
// to an empty value for none). Never fails: a file that cannot be opened is skipped.
void setupLogger();
