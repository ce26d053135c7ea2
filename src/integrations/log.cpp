/*
 * Gives the integration code's log messages one category to filter by.
 */
#include "integrations/log.h"

Q_LOGGING_CATEGORY(lcIntegrations, "station.integrations")
