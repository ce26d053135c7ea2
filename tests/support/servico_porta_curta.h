#pragma once

#include "servico_stub.h"

#include <memory>

// The stand-in service on a port that fits a signed 16-bit port field (at most 32767), as the
// plant integration's registry needs; the system's free ports are usually above it. Fails the
// test when no port of the range is free.
std::unique_ptr<ServicoStub> servicoEmPortaCurta();
