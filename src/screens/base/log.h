/*
 * Declares lcScreens() so that several sources can log under one category.
 */
#pragma once

#include <QLoggingCategory>

namespace station {
Q_DECLARE_LOGGING_CATEGORY(lcScreens) // "station.ui"
}
