/*
 * Defines the two Qt logging categories whose strings logging filter rules match.
 */
#include "weighing/core/weighing_log.h"

Q_LOGGING_CATEGORY(lcWeighing, "station.weighing")
Q_LOGGING_CATEGORY(lcPesagem, "station.scale")
