#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// One extra parameter of a label request: a row of the extra-parameter data set (parametro, valor).
struct ParametroAdicional
{
    QString parametro;
    QVariant valor;
};

// A label request: a plain value that callers fill and pass by value. Every field starts zero,
// false, empty or null; a null QVariant/QDate/QDateTime binds as NULL.
struct TEtiqueta
{
    double idLayoutImpressao = 0;           // layout to print (vegra_ven.layout_exp); 0 = none
    double idLayoutImpressaoSecundaria = 0; // callers leave it 0
    QString portaImpressora;
    QString sqlFixaImpressao; // when not blank, replaces the layout's SQL
    QString dataBaseName;     // connection alias of the caller ("Data_Base")
    QString numeroCaixa;      // carcass labels: "ISENTO"; names the spool file
    QString cracha;
    QVariant idCarcacaPesagem;
    qint32 banda = 0; // 0 whole carcass, 1 first half, 2 second half
    QDate dataAbate;
    QVariant codigoEmpresa;
    double idLinhaProducao = 0;
    QVariant idLoteEntrada;
    QVariant idIdioma;
    QVariant codigoCliente;
    QVariant idPallet;
    QVariant idGancheira;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QDateTime dataImpressa;
    QDateTime dataProducao;
    QDateTime dataValidade;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    double taraCaixa = 0;
    double taraEmbalagem = 0;
    double numeroLote = 0;
    double sequencialProduto = 0;
    qint32 qtdPC = 0;
    QString codigoProduto;
    QString codigoFabricaCodBar;
    QString rastreabilidade;
    QString codigoBarrasEtiquetaInterna;
    bool etiquetaInterna = false;
    QList<ParametroAdicional> Q_ParametrosAdicionais; // empty = none
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;

    // Read by the background label printer.
    bool imprimeTesteira = false;
    qint32 qtdEtiquetas = 0; // copies; 0 or less counts as 1
    qint32 iteracaoEtiquetas = 0;
    bool retornoValidacaoTesteira = false;
    bool usaSpoolImpressora = false;
    bool geraLoteEntrada = false;
    bool validaTesteira = false;
    bool atualizaPrateleira = false;
};
