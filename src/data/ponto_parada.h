#pragma once

#include <QByteArray>

namespace station {

// Named points of a writing step where a test run can have the process die at once, as a power
// cut or `kill -9` would, to show that the step leaves the database with nothing or with all of
// it. STATION_KILL_AT=name kills at the first pass through the point, name:n at the n-th. With
// the variable unset (always, in a plant) a point costs one comparison.
void pontoDeParada(const char* nome);

// A STATION_KILL_AT value read: the point's name and at which pass. A count that is not a whole
// number from 1 up makes the value no target at all (a point that would kill at a pass nobody
// asked for is worse than none); empty name = no target.
struct AlvoParada
{
    QByteArray nome;
    int passagem = 1;
};
AlvoParada leAlvoParada(const QByteArray& valor);

} // namespace station
