/*
 * Defines the logging category that label code writes its messages to.
 */
#include "labels/log.h"

Q_LOGGING_CATEGORY(lcPrint, "station.print")
