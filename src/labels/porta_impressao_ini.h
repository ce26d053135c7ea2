#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The label printer's port as the station keeps it between runs: the line "[PORTA] name" at the
// top of PORT.INI in the station's own folder (PastaPadrao). The same file may hold the serial
// ports' settings ([ComPort], [ComPortLeitor], ...): those are never taken for a printer port, and
// writing the printer's port keeps them.
namespace station {

// PORT.INI of PastaPadrao().
QString arquivoPortaImpressao();

// The port of a port file's text: its first line when it is "[PORTA]" followed by the name, the
// name trimmed ("[PORTA] LPT2" and "[PORTA]LPT2" are LPT2); nothing for any other first line or
// an empty name.
std::optional<QString> portaDoTexto(const QByteArray& texto);

// The port kept in the file; nothing when there is no file or it names none.
std::optional<QString> lePortaImpressao(const QString& arquivo = arquivoPortaImpressao());

// Keeps the port: "[PORTA] " and the name, without a line end when nothing else is in the file;
// the serial settings the file already held follow it on their own lines. Throws db::Error when
// the file cannot be written; the old file stays whole then.
void gravaPortaImpressao(const QString& porta, const QString& arquivo = arquivoPortaImpressao());

} // namespace station
