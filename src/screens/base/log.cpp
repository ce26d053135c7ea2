/*
 * Defines the category object behind lcScreens(), under the name that logging filter rules match.
 */
#include "screens/base/log.h"

namespace station {
Q_LOGGING_CATEGORY(lcScreens, "station.ui")
}
