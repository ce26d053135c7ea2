#pragma once

#include <QLoggingCategory>

// Label layouts, spool files and printer ports.
Q_DECLARE_LOGGING_CATEGORY(lcPrint) // "station.print"
