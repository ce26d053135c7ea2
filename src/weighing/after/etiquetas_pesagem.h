#pragma once

#include "labels/etiqueta.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class QWidget;
class TImprimeEtqClass;

// The plant's label parameters that a carcass's labels follow, as the weighing screen reads them
// from its parameter row.
struct ParametrosEtiquetas
{
    int semRastreabilidade = 0;       // etq_abate_sem_rastreabilidade
    int localRastreabilidade = 0;     // local_imp_etq_rastreabilidade
    int modoClassificacaoFinal = 0;   // modo_classificacao_final
    int etiquetasSimultaneas = 0;     // utiliza_etiquetas_simultaneas
    int layoutAtivo = 0;              // layout_ativo
    QVariant layoutClassificacao;     // layout_etiqueta_classificacao; null without one
    QVariant idLayoutAbate;           // id_layout_etq_abate
    QString portaAbate;               // porta_impressao_etq_abate
    std::array<QVariant, 3> pecas1;   // printer 1: traseiro, ponta de agulha, dianteiro
    std::array<QVariant, 3> pecas2;   // printer 2
};

// Where the labels are printed: the slaughter date, the station, its two printers as its
// peripheral row names them and as the operator chose them on the screen.
struct LocalEtiquetas
{
    QDate dataAbate;
    QString estacao;
    QString portaCadastrada1;
    QString portaCadastrada2;
    QString portaEscolhida1;
    QString portaEscolhida2;
};

// The carcass labels of the weighing: the weighing label of each half or carcass, and the
// final-classification labels of each piece on two printers. It holds the label printer and its
// last good two-printer configuration; everything else comes with each call.
class EtiquetasPesagem
{
public:
    EtiquetasPesagem();
    ~EtiquetasPesagem();
    EtiquetasPesagem(const EtiquetasPesagem&) = delete;
    EtiquetasPesagem& operator=(const EtiquetasPesagem&) = delete;

    // Whether the weighing label prints: never while a reversal is being generated.
    static bool naPesagem(const ParametrosEtiquetas& p, bool gerandoEstorno);
    // Whether the final-classification labels print on two printers right after each carcass.
    static bool rastreadaSimultanea(const ParametrosEtiquetas& p);
    // The two printers' ports, layout and piece lists; a warning, and the last good configuration
    // kept, when the station or the plant lacks something.
    void configuraSimultanea(const ParametrosEtiquetas& p, const LocalEtiquetas& local);
    // The weighing label of a carcass: banda 1 after the first half, 2 or 0 once it is stored.
    void imprimePesagem(const ParametrosEtiquetas& p, const QDate& dataAbate, double idCarcaca, int banda);
    // The final-classification labels of the carcass's slaughter record badge; nothing without one.
    // Returns the number of labels printed.
    int classificacaoFinal(const ParametrosEtiquetas& p, const LocalEtiquetas& local, double idCarcaca);
    // The weighing label of a stored carcass drawn over pai, as the printer would print it.
    void visualiza(const ParametrosEtiquetas& p, const QDate& dataAbate, double idCarcaca, int banda, QWidget* pai);

    TImprimeEtqClass& impressora() { return *vImpressaoEtq_; }

private:
    static TEtiqueta requisicaoPesagem(const ParametrosEtiquetas& p, const QDate& dataAbate, double idCarcaca,
                                       int banda);

    std::unique_ptr<TImprimeEtqClass> vImpressaoEtq_;
};
