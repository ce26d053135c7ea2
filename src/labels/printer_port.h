#pragma once

#include "data/errors.h"

#include <QByteArray>
#include <QString>

// Printer ports of the label printers. A port name goes through the port resolver:
//   TSPRN, PRN (exactly so)      the default printer of the spooler (CUPS), a raw job;
//   a spooler queue or \\host\q  that CUPS queue, a raw job;
//   COMn and names mapped to it  the serial device, raw (the line's speed left as set up);
//   LPTn, a /dev path            the device, never created or truncated;
//   a name the map file names    its target (a file there is created if missing and appended to);
//   any other path or file name  only inside the label folder, appended to; refused elsewhere, so
//                                a port name from the database never writes over a file of the
//                                machine.
// Writes give up after the printer time-out, so a dead printer never hangs the weighing line.
namespace station {

// Where file ports may be written: STATION_LABEL_FOLDER, else "etiquetas" beside the station's
// settings file. Relative file names are taken from here.
QString pastaEtiquetas();

// The port could not be opened (as opposed to a failure while the data went out).
class ErroAberturaPorta : public db::Error
{
public:
    using db::Error::Error;
};

// The time a port may take to open and to take the data, in milliseconds (5000 by default).
int tempoLimiteImpressora();
void setTempoLimiteImpressora(int ms);

// Writes bytes to the port as they are. Throws db::Error with the port writer's texts:
// "Problemas ao abrir a porta <port> da impressora !", "Problemas ao enviar dados para a
// impressora !" (also on time-out), "Problemas ao fechar a conexão com a impressora !", or the
// spooler's message for a queue. Writers of one port take turns (VezPorta): the bytes of one call
// are never mixed with another's.
void escrevePortaImpressora(const QString& porta, const QByteArray& bytes);

// The printer's code page for text labels: Windows-1252, what the station's text labels were always
// sent in (the printers are set up for it); a character outside it becomes '?'.
QByteArray paraCp1252(const QString& texto);

// The outer message of every port failure.
QString mensagemConexaoPorta(const QString& porta);

} // namespace station

// One label text to a port: nothing when blank; GENERIC (any case) goes to the spooler printer
// whose name holds "Generic"; otherwise the text as UTF-8 and CR LF. Every failure raises
// "Problemas ao abrir conexão com a porta <port> da impressora !".
void EnviaEtiquetaPorta(const QString& texto, const QString& porta);

// One label text, as UTF-8 bytes without a line end, as a RAW job to the first spooler printer
// whose name holds nomeImpressora (both upper-cased). No match is an error: the label never goes to
// another printer unseen.
void EnviaEtiquetaSpooler(const QString& nomeImpressora, const QString& texto);
