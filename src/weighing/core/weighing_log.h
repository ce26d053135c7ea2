#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWeighing) // "station.weighing"
// The scale acquisition cycle: connections, texts dropped or read, takes, the scale log.
Q_DECLARE_LOGGING_CATEGORY(lcPesagem) // "station.scale"
