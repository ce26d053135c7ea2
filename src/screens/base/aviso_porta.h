#pragma once

#include "devices/portas.h"

// The port routines as a screen calls them: a failure's warning is shown in a warning box
// (".:: Advertência ::.") before false comes back.

// Opens a port component from the settings (see station::abrePortaComunicacao).
bool AbrePortaComunicacao(QObject* componente, const TParametrizacaoPeriferico& parametro);

// Gives a TCP client up to twice 300 ms to connect; false, after a warning naming host and port,
// when it is not connected.
bool VerificaConexaoSocket(QTcpSocket& cliente);
