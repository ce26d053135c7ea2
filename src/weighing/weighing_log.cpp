/*
 * Defines the station.weighing logging category that weighing code writes its messages to.
 */
#include "weighing/weighing_log.h"

Q_LOGGING_CATEGORY(lcWeighing, "station.weighing")
