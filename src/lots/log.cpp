/*
 * Defines lcLots, the logging category that appears as station.lots.
 */
#include "lots/log.h"

Q_LOGGING_CATEGORY(lcLots, "station.lots")
