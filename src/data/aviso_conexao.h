#pragma once

namespace station {

// One lost connection, one message: once the operator has been told that the database connection
// is lost, the same failure reported again before control is back in the event loop (the steps and
// focus handlers that follow in one operator action) is only logged. A screen that tells it in its
// own message marks it told.
void marcaConexaoPerdidaAvisada();
bool conexaoPerdidaJaAvisada();

} // namespace station
