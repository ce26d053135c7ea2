#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Query;
}

// The lot's weighing report (romaneio) on the continuous-form tape printer: a header when weighing
// of a lot starts, a line per carcass as its halves are weighed, summary blocks when the lot is
// totalled, and the reprints. Plain text in Windows-1252 with a few printer control sequences; the
// shape follows the plant's layout (LAYOUT_A ... LAYOUT_K).
//
// Each routine builds its text and hands it to the printer port at its end (a full reprint holds
// the port for the whole report), through the label printers' port writer: LPTn and other names
// resolved by the port map, files appended to, a time-out so a dead printer never hangs the line.
// Everything here runs on the caller's thread, synchronously.
//
// Failures: a port that does not open or take the text throws db::Error with the port writer's
// message ("Problemas ao abrir a porta <port> da impressora !", ...). What was not written stays
// unprinted in the carcass's IMPRESSO column, so reimprimeNaoImpressos() prints it before the next
// carcass:
//  - the screen writes IMPRESSO (the operator's IMPRIMIR_PESAGEM_CARCACA) with the record;
//  - a carcass line that fails is set back to IMPRESSO = 0 here (also after the second half's post,
//    which writes the operator's flag again); the second half of a line whose first half failed is
//    not printed, so a half line never reaches the tape;
//  - reimprimeNaoImpressos() sets IMPRESSO of each carcass once its line has been written.
// A caller learns what was printed from the exception (nothing of that routine) and from IMPRESSO.
namespace reports {

// Values of the lot list's current lot.
struct CabecalhoLote
{
    long long idLote = 0;       // Lote
    QString razaoSocialEmpresa; // Razao_Social_Empresa
    QString pecuarista;         // Pecuarista
    QString numeroLote;         // numero_lote
    QString propriedadeRural;   // Propriedade Rural
    QString cidade;             // Cidade
    QString uf;                 // UF
    QString cabecas;            // Cabeças
    QDate dataInicio;           // DATA_INICIO
    QTime horaInicio;           // HORA_INICIO
    QString especie;            // Espécie
    QString descricaoDestino;   // DESCRICAO_DESTINO
    QString observacoes;        // OBSERVACOES
    QString sequencia;          // Sequência
    QString linhaProducao;      // the production line's DESCRICAO (layout F)
    QString usuario;            // the database user name
    QDateTime dataHoraServidor; // the server's clock (layout F)
};

// One carcass as the weighing screen's record query shows it.
struct LinhaCarcaca
{
    long long idCarcaca = 0;   // ID_CARCACA_PESAGEM
    long long idLote = 0;      // ID_LOTE_ABATE
    long long carcaca1 = 0;    // Número Carcaça1
    double peso = 0;           // Peso
    long long carcaca2 = 0;    // Número Carcaça2
    double peso2 = 0;          // Peso2
    double total = 0;          // Total
    QString especie;           // Espécie
    QString tipificacao;       // Tipificação (the typification's descricao)
    QString sigla;             // SIGLA of the typification
    QString qualidade;         // Qualidade
    QString classificacao;     // Classificação
    bool pesagemUnica = false; // PESAGEM_UNICA = 'U': weighed in one piece
};

// The current row of a query with the record query's column names.
LinhaCarcaca linhaCarcacaDe(db::Query& q);

// What chooses the tape and when it prints.
struct ParametrosRomaneio
{
    QString layout;                 // layout_pesagem_carcaca: LAYOUT_A ... LAYOUT_K
    QString porta;                  // the tape's port (selecionaPorta); layout F uses LPT1 and LPT2
    int imprimirPesagemCarcaca = 0; // the operator's IMPRIMIR_PESAGEM_CARCACA: 0 prints nothing
    int imprimeRomaneioFinal = 0;   // the plant's IMPRIME_ROMANEIO_FINAL
    QString nomeTerminal;           // the station's name (what the record query shows)
};

// Ids of the carcasses a summary covers.
struct FaixaCabecas
{
    long long idLote = 0;
    long long primeira = 0; // primeira_cabeca
    long long ultima = 0;   // ultima_cabeca
};

class RelatorioFita
{
public:
    explicit RelatorioFita(ParametrosRomaneio parametros = {});

    const ParametrosRomaneio& parametros() const { return parametros_; }

    // Who takes a finished text to the port. Unset: it is written here and now. A full reprint's
    // text comes whole, with reimpressao true, and may be written later elsewhere (in order).
    using Escritor = std::function<void(const QString& porta, const QByteArray& bytes, bool reimpressao)>;
    void setEscritor(Escritor escritor) { escritor_ = std::move(escritor); }
    void setParametros(const ParametrosRomaneio& parametros) { parametros_ = parametros; }

    // DefinePortaRomaneio: the plant's romaneio port when set, else the default spooler printer
    // ("PRN"); without one, the warning "Atenção! Impressora padrão não localizada, verifique se a
    // impressora está instalada!" and an empty port.
    static QString selecionaPorta(const QString& portaParametro);

    // Weighing of a lot opened: the page starts afresh, nothing totalled yet.
    void abreLote();
    // The screen is shown / a full reprint starts: A and K start a new line at the next carcass.
    void reiniciaColuna() { contadorColuna_ = 1; }

    // ImprimeCabecalho (ImprimeCabecalhoFita1 and ImprimeCabecalhoLoteFita1 on layout F).
    void imprimeCabecalho(const CabecalhoLote& lote);
    // ImprimePesosCarcaca1 (banda 1, after advancing the column counter) and ImprimePesosCarcaca2
    // (banda 2), or their layout-F tape 1 forms.
    void imprimeLinha(int banda, const LinhaCarcaca& linha);
    // Both halves of a rendering carcass. Layout F prints them as the default layout does, on the
    // romaneio port: its tapes hold only the weighed line's carcasses.
    void imprimeCarcacaGraxaria(const LinhaCarcaca& linha);
    // The first half of a new carcass; with atrasadas, the lot's carcasses still unprinted go first
    // (reimprimeNaoImpressos), in the column the new carcass's advance gave.
    void imprimeNovaCarcaca(const LinhaCarcaca& linha, bool atrasadas);
    // Before the first half of carcass number numeroCarcaca: the lot's carcasses still marked not
    // printed (fewer than that number, oldest first, of classes not traced) are printed and marked,
    // a one-piece carcass by its first half alone. The column counter stays. Returns how many.
    int reimprimeNaoImpressos(long long idLote, long long numeroCarcaca);
    // SubTotal(Total_geral) over the range (ImprimeSubTotalFita1 on layout F).
    void subTotal(bool totalGeral, const FaixaCabecas& faixa);
    // ImprimeTotalizacao over the range; subtotalizarACada is the "Subtotalizar a cada" box, whose
    // tick holds back the form feed. Nothing on layouts E and F.
    void imprimeTotalizacao(const FaixaCabecas& faixa, bool subtotalizarACada);

    // "Imprimir Romaneio" in tape form: the last qdeCabeca carcasses (every one of the lot when
    // not given) after a fresh header, and with IMPRIME_ROMANEIO_FINAL = 1 the lot's summary and
    // total; layout F prints the whole lot on its second tape (ImprimeRomaneioFita2). Layouts A and
    // J have page reports of their own, which the caller prints instead. Returns the range printed
    // (empty when there was nothing to print); the caller then restores its record query.
    std::optional<FaixaCabecas> imprimeRomaneio(const CabecalhoLote& lote, std::optional<int> qdeCabeca = {});

    // ParaRelatorioFita: the screen closes. The report runs synchronously, so nothing is pending;
    // a text not yet handed to the port is dropped.
    void para();

    // The lot's first and last carcass ids (Q_PegaTotal); 0 and 0 for a lot without carcasses.
    static FaixaCabecas faixaDoLote(long long idLote);

    // State the screen reads.
    int qdeLinha() const { return qdeLinha_; }
    bool totalizouLote() const { return totalizouLote_; }
    bool romaneio() const { return romaneio_; }
    int contadorColuna() const { return contadorColuna_; }

private:
    enum class Grupo
    {
        AK,
        B,
        D,
        E,
        F,
        Padrao,
    };
    Grupo grupo() const;
    bool imprime() const { return parametros_.imprimirPesagemCarcaca != 0; }

    void escreve(const QString& texto) { texto_ += texto; }
    void fimLinha();                  // a line end that counts
    void fimLinhaResumo();            // a line end, counted, then the page check
    void saltaPagina();               // SaltaPaginaRomaneio
    void saltoFormulario();           // form feed
    void envia(const QString& porta); // hands the text to the port (throws), unless reprinting
    void enviaAgora(const QString& porta, bool reimpressaoCompleta = false);

    void cabecalhoPadrao(const CabecalhoLote& lote, Grupo g);
    void cabecalhoE(const CabecalhoLote& lote);
    void primeiraMetade(const LinhaCarcaca& linha, Grupo g);
    void segundaMetade(const LinhaCarcaca& linha, Grupo g);
    QString numeroPrimeira(const LinhaCarcaca& linha);
    void linhaAtrasada(const LinhaCarcaca& linha, Grupo primeira, Grupo segunda);
    void imprimeMetade(int banda, const LinhaCarcaca& linha, bool fitaF = true);
    void avancaColuna() { contadorColuna_ = contadorColuna_ == 1 ? 2 : 1; }
    void marcaNaoImpresso(const LinhaCarcaca& linha);

    void cabecalhoFita1(const CabecalhoLote& lote);
    void primeiraMetadeFita1(const LinhaCarcaca& linha);
    void segundaMetadeFita1(const LinhaCarcaca& linha);
    void subTotalFita1(const FaixaCabecas& faixa);
    std::optional<FaixaCabecas> imprimeRomaneioFita2(const CabecalhoLote& lote);

    void blocosPorEspecie(const FaixaCabecas& faixa);
    void tabelaTodos(const FaixaCabecas& faixa);
    void tabelaLayoutE(const FaixaCabecas& faixa, int largura);
    void tabelaLayoutD(const FaixaCabecas& faixa);

    ParametrosRomaneio parametros_;
    QString texto_;            // what the open port will receive
    int qdeLinha_ = 0;         // qde_linha
    int sequenciaUnica_ = 0;   // sequencia_unica
    int contadorColuna_ = 1;   // ContadorColunaRomaneio
    bool reimpressao_ = false; // a full reprint holds the port
    Escritor escritor_;
    bool totalizouLote_ = false;
    bool romaneio_ = false;
    long long falhouPrimeiraMetade_ = 0; // carcass whose first half did not reach the tape
};

} // namespace reports
