#pragma once

class QApplication;

namespace station {

// The Qt application the station's screens run in: the host's when it has one, else one of our
// own, created on first need and destroyed by releaseApplication().
QApplication* existingApplication(); // nullptr when there is none yet
QApplication* ensureApplication();   // throws db::Error when the host runs a non-widget application
bool ownsApplication();
void releaseApplication();

} // namespace station
