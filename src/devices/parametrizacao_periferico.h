#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Database;
}

enum TParidadePeriferico
{
    ppNenhum,
    ppPar,
    ppImpar,
    ppMarca,
    ppEspaco,
};

enum TControleFluxo
{
    cfNenhum,
    cfHardware,
    cfSoftware,
};

// The station's peripheral settings: its scale, its readers, its classification equipment and its
// printers, as the scale parameter row (and its item and scale model) describe them. The weighing
// screen loads it once when it is shown; the scale parser, the acquisition cycle and the reader
// ports read their settings from it.
//
// Port names are upper-cased (COM3, LPT1) except a device path, which is kept as written.
struct TParametrizacaoPeriferico
{
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    qint32 TempoEspera = 0; // milliseconds
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoBuffer = 0;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0; // character codes, 0 = none
    qint32 CaracterFim = 0;
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    qint32 IntervaloPeso = 0;

    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;

    qint32 FormaEnvioPeso = 0;
    qint32 PosicaoInicioIndicadorPesagem = 0;
    qint32 TamanhoIndicadorPesagem = 0;

    qint32 AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;

    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;

    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 utilizaRFID = 0;

    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    qint32 EquipClasBitsSegundos = 0;
    qint32 EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;

    qint16 ComandoLeituraPrix = 0;
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao; // "S" serial, "I" network
    QString balancaIP;
    // A TCP port number goes up to 65535: a 16-bit signed field would wrap above 32767.
    qint32 balancaIpPorta = 0;
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0; // a floating-point value once loaded
    QVariant id_parametro_balanca = 0;
};

// Loads the settings of a station of a company: its scale parameter row, refined by one of its items
// (itemBalanca, or the default item when 0) and by the item's scale model. Without a row the
// defaults stay and Parametrizado is false. The station name is compared exactly.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(int codigoEmpresa, const QString& nomeEstacao,
                                                          int itemBalanca = 0);
// The same on a given connection (Data_Base is the one above).
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(db::Database& database, int codigoEmpresa,
                                                          const QString& nomeEstacao, int itemBalanca = 0);
// The statement it runs, with :NOME_ESTACAO, :CODIGO_EMPRESA and, for an item, :ITEM_BALANCA.
QStringList ParametrizacaoPerifericoSql(bool comItem);

// The text rules, on a column value as stored (they upper-case it first): parity "NENHUM", "PAR",
// "ÍMPAR", "MARCA", anything else space; flow control "NENHUM", "HARDWARE", "SOFTWARE", anything
// else none.
TParidadePeriferico ParidadeDeTexto(const QString& texto);
TControleFluxo ControleFluxoDeTexto(const QString& texto);
// A port name as the settings keep it: upper-cased, unless it is a device path.
QString NomePortaParametrizada(const QString& texto);
