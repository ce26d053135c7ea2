#pragma once

#include "labels/etiqueta.h"
#include "labels/spool.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

// What the label printer has to say, and about what. The operator's dialogs by default; a
// background printer hands them to the screen thread instead.
enum class AvisoEtiqueta
{
    LayoutInexistente, // the text to show
    ErroZpl,           // the error's own text (the dialogs prefix it)
    LayoutInativo,
    SemDados,
    ErroCampos,
};

// The station's label printer: the carcass label of each weighing and the final-classification
// labels of each piece on two printers.
class TImprimeEtqClass
{
public:
    explicit TImprimeEtqClass(const QString& sDatabaseEtiquetas);

    // Where the messages go (empty: the operator's dialogs).
    std::function<void(AvisoEtiqueta, const QString&)> avisa;
    // Sends a text label's spool file; returns whether it was sent, saying why not itself (empty:
    // EnviaArquivoPorta, whose failures are raised).
    std::function<bool(const QString& arquivo, const QString& porta)> enviaArquivo;

    // Prints one label request. Messages go to the operator; a missing layout ends the caller's
    // action silently (db::SilentAbort); port failures of text labels are raised.
    bool imprimirEtiqueta(TEtiqueta etiqueta);
    // The final-classification labels of one badge on the configured printers, printer 1 first.
    // pUltima and pSegundaVia are accepted and not used. Returns the number of labels printed.
    int imprimirEtiquetas(const QString& pCodigoBarras, bool pUltima, int pSegundaVia, const QString& pPorta,
                          qint16 pbanda);

    struct Configuracao
    {
        QString Porta;
        QString Pecas; // piece codes, "1,3"; empty = this printer prints nothing
    };
    Configuracao Configuracoes[2];
    double IDLayout = 0;
    QDate DataAbate;
    bool ImpressaoSimultanea = false;
    // Set by the weighing screen; no printing step reads them.
    int QtdeEtiqueta = 0;
    bool ExecLayoutImpressaoDataUtilizacao = false;
    bool ExecRegistraImpressao = false;

    // The clock of the spool file names.
    station::Relogio relogio;

    // Marks IMPRIMIU on the slaughter registry rows of the request's badge (first four characters),
    // slaughter date and company.
    void RegistraImpressaoRegistroAbate(const TEtiqueta& etiqueta);

private:
    bool imprimeCampos(const TEtiqueta& etiqueta, const QVariantList& layout);
    void mostra(AvisoEtiqueta tipo, const QString& texto) const;

    QString FDataBaseImpressaoEtiqueta;
    bool Impressaodll = false;
};

// A printer's piece list from its three flags (> 0 prints the piece): traseiro 1, ponta de agulha
// 2, dianteiro 3, as "1,3"; empty when none.
QString listaPecas(const QVariant& traseiro, const QVariant& pontaAgulha, const QVariant& dianteiro);

// The final-classification data query of some pieces: the layout's rows whose ORIGEM is in the
// list. The list must be piece codes (digits and commas): it becomes SQL text.
QString sqlDasPecas(const QString& sqlLayout, const QString& pecas);
