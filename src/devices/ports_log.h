#pragma once

#include <QLoggingCategory>

// Ports of the station's devices: opening, closing, settings files, name resolution.
Q_DECLARE_LOGGING_CATEGORY(lcPorts) // "station.devices"
