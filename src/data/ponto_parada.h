#pragma once

namespace station {

// Named points of a writing step where a test run can have the process die at once, as a power
// cut or `kill -9` would, to show that the step leaves the database with nothing or with all of
// it. STATION_KILL_AT=name kills at the first pass through the point, name:n at the n-th. With
// the variable unset (always, in a plant) a point costs one comparison.
void pontoDeParada(const char* nome);

} // namespace station
