#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <functional>

// Spool files of text labels: the lines of one label request, sent to the port in one piece.
namespace station {

using Relogio = std::function<QDateTime()>;

// The user's own spool folder, <XDG_RUNTIME_DIR or temp>/VEGRA-<uid>, mode 0700. It is created
// when missing; one that is a link, belongs to someone else or is open to others is refused.
QString pastaSpool();

// The box number as a file-name part: letters, digits, '-' and '_' kept, anything else '_'.
QString nomeArquivoSeguro(const QString& numeroCaixa);

// Creates a new empty spool file, exclusively: etiqueta_<box>, else while that is taken
// etiqueta_<box><DDMMYY_HH_NN_SS> by the clock, eleven tries. A leftover file is never reused or
// overwritten; when every try is taken the request is abandoned (AbandonoImpressao).
QString criaArquivoSpool(const QString& numeroCaixa, const Relogio& relogio);

} // namespace station

// The request is given up; its text is what the platform says of an aborted operation.
struct AbandonoImpressao
{
    static QString texto() { return QCoreApplication::translate("Etiquetas", "Operação abortada"); }
};

// Sends a spool file to a port: its lines joined without separators, in the printer's code page,
// then CR LF. Nothing when the file is missing or empty. Unreadable: "Problemas ao acessar o arquivo
// de impressão \"<file>\"!"; port failures: "Problemas ao abrir conexão com a porta <port> da
// impressora !".
void EnviaArquivoPorta(const QString& arquivo, const QString& porta);
