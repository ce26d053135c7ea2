/*
 * Builds the romaneio tape as fixed-width text in one buffer, texto_, and sends it to a printer
 * port as Windows-1252 bytes. While weighing, each half of a carcass line goes out as soon as it
 * is known; a full reprint sets reimpressao_, which makes envia hold back, so header, lines and
 * totals leave in a single send. The layout name selects a group that decides columns, widths and
 * tables, and group F has its own pair of tapes. Line and column counters live across calls and
 * decide page breaks and line ends. A carcass whose half fails to print is marked in the database
 * and printed later by the catch-up.
 */
#include "reports/relatorio_fita.h"

#include "data/data_base.h"
#include "data/errors.h"
#include "data/query.h"
#include "labels/log.h"
#include "labels/printer_port.h"
#include "reports/alinhamento.h"
#include "reports/romaneio_queries.h"
#include "screens/base/dialogs.h"

#include <QCoreApplication>
#include <cups/cups.h>
#include <memory>

namespace reports {

namespace {

const QString kFimLinha = QStringLiteral("\r\n");
const QChar kEsc(27);

// Text from the plant's registers reaches the printer as text only: a control byte in a farm's or a
// species' name would be a printer command.
QString semControles(QString t)
{
    // Removes the C0 controls, DEL and the C1 range; accented letters start above it and stay. The
    // characters are dropped, not replaced, so a tab between two words joins them.
    t.removeIf([](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0); });
    return t;
}

QString textoDe(db::Query& q, const QString& campo)
{
    return semControles(q.field(campo).asString());
}

QString textoDe(db::Query& q, int campo)
{
    return semControles(q.field(campo).asString());
}

CabecalhoLote semControles(CabecalhoLote l)
{
    // The caller's copy is left as it was. A text field added to the header has to be listed here
    // before it is printed.
    for (QString* t : {&l.razaoSocialEmpresa, &l.pecuarista, &l.numeroLote, &l.propriedadeRural, &l.cidade, &l.uf,
                       &l.cabecas, &l.especie, &l.descricaoDestino, &l.observacoes, &l.sequencia, &l.linhaProducao,
                       &l.usuario})
        *t = semControles(*t);
    return l;
}

// ESC/P codes: ESC @ resets the printer, a1 centres and W1 doubles the width; W0 and a0 undo the
// last two so that the following columns line up again. The reset also drops whatever was set
// before the title.
QString banner(const QString& t)
{
    return kEsc + QStringLiteral("@") + kEsc + QStringLiteral("a1") + kEsc + QStringLiteral("W1") + kEsc +
           QStringLiteral("!0") + t + kEsc + QStringLiteral("!0") + kEsc + QStringLiteral("W0") + kEsc +
           QStringLiteral("a0");
}

// The banner without the centring, for titles that start at the left edge.
QString largo(const QString& t)
{
    return kEsc + QStringLiteral("@") + kEsc + QStringLiteral("W1") + kEsc + QStringLiteral("!0") + t + kEsc +
           QStringLiteral("!0") + kEsc + QStringLiteral("W0");
}

// An invalid date gives empty text, so a lot without one leaves its column blank.
QString data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString hora(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

// An "N" in the column means the same as no mark at all.
bool temSigla(const LinhaCarcaca& l)
{
    return !l.sigla.isEmpty() && l.sigla != QLatin1String("N");
}

// A summary statement over the range, for one species or all (0).
std::unique_ptr<db::Query> consulta(const QString& sql, const FaixaCabecas& f, long long especie = 0)
{
    // The query is handed over already open. Callers must keep the returned pointer in a variable
    // before taking a reference to the query, or it would be destroyed at the end of that
    // statement.
    auto q = std::make_unique<db::Query>(&Data_Base());
    q->setSql(sql);
    q->setParam(QStringLiteral("ID_LOTE_ABATE"), f.idLote);
    q->setParam(QStringLiteral("PRIMEIRA_CABECA"), f.primeira);
    q->setParam(QStringLiteral("ULTIMA_CABECA"), f.ultima);
    q->setParam(QStringLiteral("ID_ESPECIE_GADO"), especie);
    q->open();
    return q;
}

// Reads every row into memory, so that callers can run other statements, updates included, while
// they go through the list.
std::vector<LinhaCarcaca> linhas(db::Query& q)
{
    std::vector<LinhaCarcaca> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back(linhaCarcacaDe(q));
    return out;
}

// Totals of a range of carcasses. They stay at zero when the statement returns no row, so the
// total lines still print.
struct Totais
{
    double totalFinal = 0;
    long long cabecas = 0;
    double media = 0;
    double mediaArroba = 0;
};

Totais totais(const FaixaCabecas& f, long long especie = 0)
{
    const auto qDados = consulta(sql::Q_Totalizacao(), f, especie);
    db::Query& q = *qDados;
    Totais t;
    if (!q.isEmpty()) {
        t.totalFinal = q.field(QStringLiteral("Total Final")).asFloat();
        t.cabecas = q.field(QStringLiteral("Qtde Cabeças")).asInteger();
        t.media = q.field(QStringLiteral("Média")).asFloat();
        t.mediaArroba = q.field(QStringLiteral("Média Arroba")).asFloat();
    }
    return t;
}

QString quantDeAnimais(const Totais& t)
{
    // The pieces add up to 20 + 7 + 10 + 10 + 3 + 10 + 10 + 3 = 73 columns, which fits under the
    // 74-column rule.
    return QStringLiteral("QUANT. DE ANIMAIS : ") + NumeroDireita(formataInteiro(t.cabecas, 5), 7) +
           AlinhaDireita(QStringLiteral(" TOTAL : "), 10) + NumeroDireita(formataNum(t.totalFinal), 10) +
           AlinhaDireita(QStringLiteral("Kg"), 3) + AlinhaDireita(QStringLiteral(" MEDIA : "), 10) +
           NumeroDireita(formataNum(t.media), 10) + AlinhaDireita(QStringLiteral("Kg"), 3);
}

// "PESO: ... (MEDIA ... @)" of the 40- and 45-column tapes.
QString pesoMedia(const Totais& t)
{
    // The widths add up to 6 + 7 + 3 + 8 + 6 + 3 + 4 + 3 = 40, the whole of the narrower tape;
    // widening a number here breaks the line.
    return QStringLiteral("PESO: ") + NumeroDireita(formataNum(t.totalFinal), 7) + QStringLiteral(" Kg") +
           QStringLiteral(" (MEDIA ") + NumeroDireita(formataNum(t.media), 6) + QStringLiteral(" Kg") +
           NumeroDireita(formataNum(t.mediaArroba), 4) + QStringLiteral(" @)");
}

// These widths, 8 + 8 + 2 + 6 + 8 + 8 = 40, have to match the rows printed by tabelaLayoutE.
QString cabecalhoResumoE()
{
    return AlinhaEsquerda(QStringLiteral("GENERO"), 8) + AlinhaEsquerda(QStringLiteral("CLASS"), 8) +
           AlinhaEsquerda(QStringLiteral("DT"), 2) + AlinhaDireita(QStringLiteral("QTDE"), 6) +
           AlinhaDireita(QStringLiteral("PESO"), 8) + AlinhaDireita(QStringLiteral("MED"), 8);
}

} // namespace

// The statements behind the tape do not all return the same columns, so a missing one reads as
// empty text or 0 instead of throwing. Numbers, ids included, pass through a double, which is
// exact for whole numbers up to 2^53.
LinhaCarcaca linhaCarcacaDe(db::Query& q)
{
    auto texto = [&](const char* nome) {
        const QString n = QString::fromUtf8(nome);
        return q.hasField(n) ? semControles(q.field(n).asString()) : QString();
    };
    auto numero = [&](const char* nome) {
        const QString n = QString::fromUtf8(nome);
        return q.hasField(n) ? q.field(n).asFloat() : 0.0;
    };
    LinhaCarcaca l;
    l.idCarcaca = (long long)numero("ID_CARCACA_PESAGEM");
    l.idLote = (long long)numero("ID_LOTE_ABATE");
    l.carcaca1 = (long long)numero("Número Carcaça1");
    l.peso = numero("Peso");
    l.carcaca2 = (long long)numero("Número Carcaça2");
    l.peso2 = numero("Peso2");
    l.total = numero("Total");
    l.especie = texto("Espécie");
    l.tipificacao = texto("Tipificação");
    l.sigla = texto("SIGLA");
    l.qualidade = texto("Qualidade");
    l.classificacao = texto("Classificação");
    l.pesagemUnica = texto("PESAGEM_UNICA") == QLatin1String("U");
    return l;
}

RelatorioFita::RelatorioFita(ParametrosRomaneio parametros) : parametros_(std::move(parametros)) {}

// A configured port wins. Without one, "PRN" is returned if the system has a default printer;
// otherwise the operator is warned and the result is empty, which enviaAgora refuses as soon as
// there is something to print.
QString RelatorioFita::selecionaPorta(const QString& portaParametro)
{
    if (!portaParametro.trimmed().isEmpty())
        return portaParametro.trimmed();
    cups_dest_t* destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    // Null name and instance ask for the default destination. The answer points into the list, so
    // only the yes or no is kept before the list is freed.
    const bool padrao = cupsGetDest(nullptr, nullptr, n, destinos) != nullptr;
    cupsFreeDests(n, destinos);
    if (padrao)
        return QStringLiteral("PRN");
    dialogs::warning(QCoreApplication::translate(
        "reports", "Atenção! Impressora padrão não localizada, verifique se a impressora está instalada!"));
    return {};
}

void RelatorioFita::abreLote()
{
    qdeLinha_ = 0;
    totalizouLote_ = false;
    romaneio_ = false;
    // Zero stands for no failed half, so a failure in the previous lot cannot hold back a line of
    // this one.
    falhouPrimeiraMetade_ = 0;
}

// Drops text not yet sent and leaves reprint mode; with the flag still set, later calls to envia
// would send nothing.
void RelatorioFita::para()
{
    texto_.clear();
    reimpressao_ = false;
}

FaixaCabecas RelatorioFita::faixaDoLote(long long idLote)
{
    db::Query q(&Data_Base());
    q.setSql(sql::Q_PegaTotal());
    q.setParam(QStringLiteral("ID_LOTE_ABATE"), idLote);
    q.open();
    FaixaCabecas f;
    f.idLote = idLote;
    // A lot without a row keeps the range's initial bounds.
    if (!q.isEmpty()) {
        f.primeira = q.field(QStringLiteral("PRIMEIRA_CABECA")).asInteger();
        f.ultima = q.field(QStringLiteral("ULTIMA_CABECA")).asInteger();
    }
    return f;
}

// Names compare exactly. LAYOUT_C and any name not listed fall into Padrao, which is why subTotal
// still looks at the layout's own name.
RelatorioFita::Grupo RelatorioFita::grupo() const
{
    const QString& l = parametros_.layout;
    if (l == QLatin1String("LAYOUT_A") || l == QLatin1String("LAYOUT_K"))
        return Grupo::AK;
    if (l == QLatin1String("LAYOUT_B"))
        return Grupo::B;
    if (l == QLatin1String("LAYOUT_D"))
        return Grupo::D;
    if (l == QLatin1String("LAYOUT_E"))
        return Grupo::E;
    if (l == QLatin1String("LAYOUT_F"))
        return Grupo::F;
    return Grupo::Padrao;
}

// ---- output ----

void RelatorioFita::fimLinha()
{
    // The count rises even when the text is only being gathered, so page breaks fall in the same
    // places in a reprint.
    escreve(kFimLinha);
    ++qdeLinha_;
}

void RelatorioFita::fimLinhaResumo()
{
    fimLinha();
    saltaPagina();
}

void RelatorioFita::saltaPagina()
{
    // The break comes after the 57th line. Each pass feeds two lines, so three passes make 6 and a
    // page takes 57 + 6 = 63 lines before the count restarts.
    if (qdeLinha_ > 56) {
        for (int i = 0; i < 3; ++i)
            escreve(QStringLiteral("\n") + kFimLinha);
        qdeLinha_ = 0;
    }
}

void RelatorioFita::saltoFormulario()
{
    // The line end after the form feed uses up the first line of the new page, hence a count of 1
    // and not 0.
    escreve(QChar(12) + kFimLinha);
    qdeLinha_ = 1;
}

// The send used while weighing. In a reprint it does nothing and the text stays in the buffer for
// the final enviaAgora.
void RelatorioFita::envia(const QString& porta)
{
    if (!reimpressao_)
        enviaAgora(porta);
}

void RelatorioFita::enviaAgora(const QString& porta, bool reimpressaoCompleta)
{
    const QByteArray bytes = station::paraCp1252(texto_);
    // The buffer is emptied before the send, so a failed send leaves nothing behind to be printed
    // in front of the next line.
    texto_.clear();
    // Checked before the port: having nothing to print is not an error even when no port is set.
    if (bytes.isEmpty())
        return;
    if (porta.trimmed().isEmpty())
        throw db::Error(QCoreApplication::translate(
            "reports", "Problemas ao abrir a porta da impressora do romaneio: nenhuma porta definida !"));
    // A writer that has been set takes the place of the port and also learns whether the text is a
    // complete reprint.
    if (escritor_)
        escritor_(porta, bytes, reimpressaoCompleta);
    else
        station::escrevePortaImpressora(porta, bytes);
}

// ---- header ----

void RelatorioFita::imprimeCabecalho(const CabecalhoLote& dados)
{
    if (!imprime())
        return;
    const CabecalhoLote lote = semControles(dados);
    // The numbering of one-piece carcasses starts over with each header, so the first one of the
    // lot prints as 1.
    sequenciaUnica_ = 0;
    const Grupo g = grupo();
    // The layout F header sends itself, in two parts, so nothing is left for the code below.
    if (g == Grupo::F) {
        cabecalhoFita1(lote);
        return;
    }
    // The header must come before any carcass line: it empties the buffer, even in a reprint.
    texto_.clear();
    if (g == Grupo::E)
        cabecalhoE(lote);
    else
        cabecalhoPadrao(lote, g);
    fimLinha();
    envia(parametros_.porta);
}

void RelatorioFita::cabecalhoPadrao(const CabecalhoLote& l, Grupo g)
{
    // Layouts A and K alone open with the company's name, in double width and centred.
    if (g == Grupo::AK) {
        escreve(banner(l.razaoSocialEmpresa));
        fimLinha();
    }
    fimLinha();
    escreve(QStringLiteral("PECUARISTA : ") + AlinhaEsquerda(l.pecuarista, 48) +
            AlinhaEsquerda(QStringLiteral(" LOTE  : "), 10) + AlinhaEsquerda(l.numeroLote, 9));
    fimLinha();
    escreve(QStringLiteral("PROPRIEDADE: ") + AlinhaEsquerda(l.propriedadeRural, 20) +
            AlinhaEsquerda(QStringLiteral(" CIDADE: "), 10) + AlinhaEsquerda(l.cidade, 27) +
            AlinhaEsquerda(QStringLiteral(" UF: "), 7) + AlinhaEsquerda(l.uf, 4));
    fimLinha();
    escreve(QStringLiteral("QUANTIDADE : ") + AlinhaEsquerda(l.cabecas, 20) + QStringLiteral("DATA ") +
            AlinhaEsquerda(data(l.dataInicio), 23) + AlinhaEsquerda(QStringLiteral("HORA "), 6) +
            AlinhaEsquerda(hora(l.horaInicio), 10));
    fimLinha();
    escreve(QStringLiteral("GENERO     : ") + AlinhaEsquerda(l.especie, 40));
    fimLinha();
    // LAYOUT_K shares its group with LAYOUT_A, so the missing destination line is decided by name.
    if (parametros_.layout != QLatin1String("LAYOUT_K")) {
        escreve(QStringLiteral("DESTINO    : ") + AlinhaEsquerda(l.descricaoDestino, 40));
        fimLinha();
    }
    escreve(QStringLiteral("OBS        : ") + AlinhaEsquerda(l.observacoes, 40));
    fimLinha();
    escreve(RepeteCaractere(QLatin1Char('-'), g == Grupo::D ? 80 : 74));
    fimLinha();
}

void RelatorioFita::cabecalhoE(const CabecalhoLote& l)
{
    // Lines here are ended by fimLinha and counted, so the first carcasses of this layout start
    // with the header's lines already on the page count.
    const auto linha = [this](const QString& t) {
        escreve(t);
        fimLinha();
    };
    linha(RepeteCaractere(QLatin1Char('-'), 40));
    linha({});
    linha(RepeteCaractere(QLatin1Char('='), 40));
    // The title takes 20 columns and the company the other 20 of the 40-column tape.
    linha(QStringLiteral("EXTRATO DE ABATE    ") + AlinhaEsquerda(l.razaoSocialEmpresa, 20));
    linha(RepeteCaractere(QLatin1Char('='), 40));
    // At most 9 + 12 + 2 + 10 + 1 + 6 = 40 columns. The user's name is cut at 12 but not padded,
    // so a shorter one moves the date to the left.
    linha(QStringLiteral("usuario: ") + l.usuario.left(12) + QStringLiteral("  ") +
          AlinhaEsquerda(data(l.dataInicio), 10) + QStringLiteral(" ") + AlinhaEsquerda(hora(l.horaInicio), 6));
    linha(AlinhaEsquerda(QStringLiteral("                                                        LOTE  : "), 36) +
          AlinhaEsquerda(l.numeroLote, 4));
    linha(QStringLiteral("PRODUTOR : ") + AlinhaEsquerda(l.pecuarista, 29));
    linha(QStringLiteral("PROPRIEDADE: ") + AlinhaEsquerda(l.propriedadeRural, 27));
    linha(AlinhaEsquerda(QStringLiteral(" CIDADE: "), 10) + AlinhaEsquerda(l.cidade, 21) +
          AlinhaEsquerda(QStringLiteral(" UF: "), 5) + AlinhaEsquerda(l.uf, 4));
    linha({});
    linha(QStringLiteral("QUANTIDADE : ") + AlinhaEsquerda(l.cabecas, 20));
    linha(QStringLiteral("GENERO     : ") + AlinhaEsquerda(l.especie, 25));
    linha(RepeteCaractere(QLatin1Char('-'), 40));
}

// ---- carcass lines ----

QString RelatorioFita::numeroPrimeira(const LinhaCarcaca& l)
{
    // A one-piece carcass takes the next number of a running count instead of its own. The count
    // moves on every call, so a carcass's first half must ask for its number exactly once.
    if (l.pesagemUnica)
        return formataInteiro(++sequenciaUnica_, 4);
    return formataInteiro(l.carcaca1, 4);
}

void RelatorioFita::primeiraMetade(const LinhaCarcaca& l, Grupo g)
{
    const QString n1 = NumeroDireita(numeroPrimeira(l), 4);
    const QString w1 = NumeroDireita(formataPeso(l.peso), 6);
    switch (g) {
    case Grupo::AK:
        // This layout puts two carcasses on a line, and the line end belongs to the carcass that
        // opens the next line: counter 2 starts a new one, 1 goes on beside the previous carcass.
        if (contadorColuna_ == 2)
            fimLinha();
        // Tested after the possible line end, so the form feed comes before the carcass that would
        // open the page's next line.
        if (qdeLinha_ > 58)
            saltoFormulario();
        escreve(n1 + w1);
        return;
    case Grupo::E:
        // The second half ends the line with a plain line end that is not counted, so the line is
        // counted here.
        ++qdeLinha_;
        if (qdeLinha_ > 54) {
            escreve(RepeteCaractere(QLatin1Char('-'), 40) + kFimLinha);
            qdeLinha_ = 1;
        }
        escreve(n1 + QStringLiteral(" ") + w1 + QStringLiteral(" | "));
        return;
    default:
        ++qdeLinha_;
        if (qdeLinha_ > 54)
            saltoFormulario();
        // LAYOUT_B sets its halves 18 columns apart, the others in this branch 8.
        escreve(n1 + Espacos(2) + w1 + Espacos(g == Grupo::B ? 18 : 8));
        return;
    }
}

// Completes the line begun by primeiraMetade with the second piece, the total and the
// descriptions. A one-piece carcass leaves out the second number and weight but still gets its
// total and, outside the two-per-line layouts, its line end.
void RelatorioFita::segundaMetade(const LinhaCarcaca& l, Grupo g)
{
    const bool duas = !l.pesagemUnica;
    const QString n2 = NumeroDireita(formataInteiro(l.carcaca2, 4), g == Grupo::AK ? 5 : 4);
    const QString w2 = NumeroDireita(formataPeso(l.peso2), 6);
    const QString t = NumeroDireita(formataPeso(l.total), 7);
    switch (g) {
    case Grupo::AK:
        // With both pieces this is 5 + 6 + 2 + 7 + 3 + 2 + 3 = 28 columns after the 10 of the
        // first half, so a carcass takes 38. There is no line end here, because another carcass
        // may follow on the same line.
        escreve((duas ? n2 + w2 : QString()) + AlinhaDireita(QStringLiteral("="), 2) + t +
                AlinhaDireita(l.especie.left(2), 3) + (temSigla(l) ? AlinhaDireita(l.sigla, 2) : Espacos(2)) +
                Espacos(3));
        return;
    case Grupo::E:
        escreve((duas ? n2 + QStringLiteral(" ") + w2 : QString()) + AlinhaDireita(QStringLiteral(" = "), 4) + t +
                QStringLiteral(" ") + AlinhaEsquerda(l.especie.left(5), 5) + kFimLinha);
        return;
    case Grupo::B:
    case Grupo::D:
        // The mark only decides whether the typification is shown; what prints is its description,
        // cut to 10 characters.
        escreve((duas ? n2 + Espacos(2) + w2 : QString()) + AlinhaDireita(QStringLiteral(" = "), 4) + t + Espacos(2) +
                AlinhaEsquerda(l.especie.left(10), 10) +
                (temSigla(l) ? AlinhaDireita(l.tipificacao.left(10), 10) : Espacos(2)) + kFimLinha);
        return;
    default:
        escreve((duas ? n2 + Espacos(2) + w2 : QString()) + AlinhaDireita(QStringLiteral(" = "), 4) + t + Espacos(2) +
                AlinhaEsquerda(l.especie.left(10), 10) + Espacos(2) + AlinhaEsquerda(l.tipificacao.left(10), 10) +
                Espacos(2) + AlinhaEsquerda(l.qualidade.left(15), 15) + Espacos(2) +
                AlinhaEsquerda(l.classificacao.left(5), 5) + kFimLinha);
        return;
    }
}

void RelatorioFita::imprimeLinha(int banda, const LinhaCarcaca& linha)
{
    // The column moves with the first half alone, so both halves of a carcass are printed under
    // the same counter value.
    if (banda == 1)
        avancaColuna();
    imprimeMetade(banda, linha);
}

void RelatorioFita::imprimeNovaCarcaca(const LinhaCarcaca& linha, bool atrasadas)
{
    // The counter moves for the new carcass first; the carcasses caught up print in the column it
    // gives and do not move it.
    avancaColuna();
    if (atrasadas)
        reimprimeNaoImpressos(linha.idLote, linha.carcaca1);
    imprimeMetade(1, linha);
}

void RelatorioFita::imprimeCarcacaGraxaria(const LinhaCarcaca& linha)
{
    avancaColuna();
    // The last argument turns off the special tape: with layout F these carcasses print in the
    // standard columns on the configured port. A failure in the first half throws, and the second
    // is not tried.
    imprimeMetade(1, linha, false);
    imprimeMetade(2, linha, false);
}

void RelatorioFita::imprimeMetade(int banda, const LinhaCarcaca& linha, bool fitaF)
{
    // Group F survives only when the caller allows it; otherwise its carcasses are treated as
    // Padrao.
    const Grupo g = fitaF || grupo() != Grupo::F ? grupo() : Grupo::Padrao;
    if (!imprime())
        return;
    const QString porta = g == Grupo::F ? QStringLiteral("LPT1") : parametros_.porta;
    // A half on its own would be a second piece without its first. The zero test keeps a carcass
    // without an id from matching the "no failure" value.
    if (banda == 2 && falhouPrimeiraMetade_ != 0 && falhouPrimeiraMetade_ == linha.idCarcaca) {
        // Its first half never reached the tape: the whole line waits for the catch-up.
        falhouPrimeiraMetade_ = 0;
        marcaNaoImpresso(linha);
        return;
    }
    // While weighing, the buffer holds just this half; in a reprint it already holds the lines
    // before it and must be kept.
    if (!reimpressao_)
        texto_.clear();
    if (g == Grupo::F)
        banda == 1 ? primeiraMetadeFita1(linha) : segundaMetadeFita1(linha);
    else
        banda == 1 ? primeiraMetade(linha, g) : segundaMetade(linha, g);
    try {
        envia(porta);
        // A first half that got through clears the memory of an earlier failure, so this carcass's
        // second half is printed.
        if (banda == 1)
            falhouPrimeiraMetade_ = 0;
    } catch (const db::Error&) {
        // Either half marks the carcass as unprinted, but just the first is remembered, because
        // only then is there a second half still to hold back. The printer's error is passed on so
        // that the caller can show it.
        if (banda == 1)
            falhouPrimeiraMetade_ = linha.idCarcaca;
        marcaNaoImpresso(linha);
        throw;
    }
}

// Sets the carcass's printed flag to 0, which puts it up for the catch-up. An id of 0 has no row
// to mark. Database errors stop here, since this runs while the printer's error is being handled
// and must not replace it.
void RelatorioFita::marcaNaoImpresso(const LinhaCarcaca& l)
{
    if (l.idCarcaca == 0)
        return;
    try {
        db::Query q(&Data_Base());
        q.setSql(sql::updt_impresso_carcaca());
        q.setParam(QStringLiteral("IMPRESSO"), 0);
        q.setParam(QStringLiteral("ID_LOTE_ABATE"), l.idLote);
        q.setParam(QStringLiteral("ID_CARCACA_PESAGEM"), l.idCarcaca);
        q.exec();
    } catch (const db::Error& e) {
        // The printer's message is the one the operator needs; this one goes to the log.
        qCWarning(lcPrint) << "carcass" << l.idCarcaca << "not marked unprinted:" << e.what();
    }
}

// The halves take separate groups because the catch-up may print the two in the columns of
// different layouts.
void RelatorioFita::linhaAtrasada(const LinhaCarcaca& l, Grupo primeira, Grupo segunda)
{
    primeiraMetade(l, primeira);
    if (!l.pesagemUnica)
        segundaMetade(l, segunda);
}

// Prints the carcasses still marked as unprinted and returns how many went out. Layout F takes no
// part and gives 0, as does a tape that is switched off.
int RelatorioFita::reimprimeNaoImpressos(long long idLote, long long numeroCarcaca)
{
    if (!imprime() || grupo() == Grupo::F)
        return 0;
    db::Query q(&Data_Base());
    q.setSql(sql::Q_CarcacasNaoImpressas());
    q.setParam(QStringLiteral("ID_LOTE_ABATE"), idLote);
    q.setParam(QStringLiteral("QDE_CABECA"), numeroCarcaca);
    q.setParam(QStringLiteral("NOME_TERMINAL"), parametros_.nomeTerminal);
    q.open();
    const QString& layout = parametros_.layout;
    // The catch-up rows: only LAYOUT_A keeps the two-per-line row, only LAYOUT_B its second half.
    Grupo primeira = grupo();
    if (primeira == Grupo::AK && layout != QLatin1String("LAYOUT_A"))
        primeira = Grupo::Padrao;
    // The second half follows the first except in LAYOUT_D, which takes the standard one. LAYOUT_K
    // has already become Padrao by now, so both of its halves print in the standard columns.
    Grupo segunda = primeira;
    if (segunda == Grupo::D)
        segunda = Grupo::Padrao;
    int impressas = 0;
    for (const LinhaCarcaca& l : linhas(q)) {
        texto_.clear();
        linhaAtrasada(l, primeira, segunda);
        // Each carcass is sent and then marked before the next is taken. If the printer fails
        // halfway, those already out stay marked as printed and the rest wait for the next
        // catch-up.
        enviaAgora(parametros_.porta);
        db::Query u(&Data_Base());
        u.setSql(sql::updt_impresso_carcaca());
        // The flag receives the operator's print setting, not a fixed 1.
        u.setParam(QStringLiteral("IMPRESSO"), parametros_.imprimirPesagemCarcaca);
        u.setParam(QStringLiteral("ID_LOTE_ABATE"), idLote);
        u.setParam(QStringLiteral("ID_CARCACA_PESAGEM"), l.idCarcaca);
        u.exec();
        ++impressas;
    }
    return impressas;
}

// ---- summaries ----

void RelatorioFita::subTotal(bool totalGeral, const FaixaCabecas& faixa)
{
    if (!imprime())
        return;
    const Grupo g = grupo();
    // Layout F closes a lot with one short strip and has no species or classification tables.
    if (g == Grupo::F) {
        subTotalFita1(faixa);
        return;
    }
    const QString& layout = parametros_.layout;
    // In a reprint the carcass lines are still in the buffer and the totals are added after them.
    if (!reimpressao_)
        texto_.clear();
    fimLinhaResumo();
    escreve(RepeteCaractere(QLatin1Char('-'), g == Grupo::D ? 80 : g == Grupo::E ? 40 : 74));
    fimLinhaResumo();

    const Totais t = totais(faixa);
    if (g == Grupo::B || g == Grupo::D || layout == QLatin1String("LAYOUT_C")) {
        // A head is counted as two pieces, so 30 heads print as 60.
        escreve(QStringLiteral("Total Pecas: ") + formataInteiro(2 * t.cabecas, 5) +
                NumeroDireita(formataNum(t.totalFinal), 15) + QStringLiteral("  Kg") + QStringLiteral("    Media: ") +
                NumeroDireita(formataNum(t.media), 8) + QStringLiteral(" Kg") +
                NumeroDireita(formataNum(t.mediaArroba), 8) + QStringLiteral(" @"));
    } else if (g == Grupo::E) {
        escreve(QStringLiteral("PECAS: ") + formataInteiro(2 * t.cabecas, 5));
        fimLinhaResumo();
        escreve(pesoMedia(t));
    }
    // In the layouts that print no totals above, this leaves an empty line before the title.
    fimLinhaResumo();

    if (g == Grupo::E)
        escreve(QStringLiteral("RESUMO"));
    else if (g == Grupo::D || totalGeral)
        escreve(banner(QStringLiteral("TOTAL GERAL")));
    else
        escreve(banner(QStringLiteral("TOTALIZACAO DE LOTE")));
    fimLinhaResumo();

    // A lot's subtotal is broken down by species, except in D and E, which keep their own table
    // for both kinds. A grand total is broken down in LAYOUT_A and LAYOUT_C alone: LAYOUT_K or
    // LAYOUT_B, for example, get one table for all species in tabelaTodos.
    const bool porEspecie =
        (!totalGeral && g != Grupo::D && g != Grupo::E) ||
        (totalGeral && (layout == QLatin1String("LAYOUT_A") || layout == QLatin1String("LAYOUT_C")));
    if (porEspecie)
        blocosPorEspecie(faixa);
    else if (g == Grupo::E)
        tabelaLayoutE(faixa, 40);
    else if (g == Grupo::D)
        tabelaLayoutD(faixa);
    else
        tabelaTodos(faixa);
    envia(parametros_.porta);
}

void RelatorioFita::blocosPorEspecie(const FaixaCabecas& faixa)
{
    // Every line goes through the page check, so a long block can continue on the next page.
    const auto linha = [this](const QString& t) {
        escreve(t);
        fimLinhaResumo();
    };
    const QString traco = RepeteCaractere(QLatin1Char('-'), 74);
    // The species of the range drive the loop; each then runs its own totals and three tables,
    // restricted by its id. A range without species prints nothing and leaves totalizouLote_ as it
    // was.
    const auto especiesDados = consulta(sql::Q_TotalEspecie(), faixa);
    db::Query& especies = *especiesDados;
    for (especies.first(); !especies.eof(); especies.next()) {
        const long long especie = especies.field(QStringLiteral("ID_ESPECIE_GADO")).asInteger();
        fimLinhaResumo();
        linha(largo(textoDe(especies, QStringLiteral("DESCRICAO"))));
        linha(traco);
        linha(quantDeAnimais(totais(faixa, especie)));
        linha({});
        totalizouLote_ = true;

        // One table for the current species: 15 + 8 + 15 columns, and 15 more when there is an
        // average. Title and rows use the same widths, so they have to change together.
        const auto tabela = [&](const QString& sql, const QString& titulo, bool comMedia, bool linhaDepois) {
            linha(AlinhaEsquerda(titulo, 15) + AlinhaDireita(QStringLiteral("QTD."), 8) +
                  AlinhaDireita(QStringLiteral("PESO"), 15) +
                  (comMedia ? AlinhaDireita(QStringLiteral("MEDIA"), 15) : QString()));
            linha(traco);
            const auto qDados = consulta(sql, faixa, especie);
            db::Query& q = *qDados;
            for (q.first(); !q.eof(); q.next())
                linha(
                    AlinhaEsquerda(textoDe(q, QStringLiteral("DESCRICAO")), 15) +
                    NumeroDireita(formataInteiro(q.field(QStringLiteral("Quantidade")).asInteger(), 4), 8) +
                    NumeroDireita(formataNum(q.field(QStringLiteral("Peso")).asFloat()), 15) +
                    (comMedia ? NumeroDireita(formataNum(q.field(QStringLiteral("Média")).asFloat()), 15) : QString()));
            if (linhaDepois)
                linha({});
        };
        tabela(sql::Q_CalcTotalClassif(), QStringLiteral("CLASSIFICACAO"), true, true);
        // The typification table has no average column.
        tabela(sql::Q_TotalTipificacao(), QStringLiteral("TIPIFICACAO"), false, true);
        tabela(sql::Q_TotalQualidade(), QStringLiteral("QUALIDADE"), true, false);
    }
}

void RelatorioFita::tabelaTodos(const FaixaCabecas& faixa)
{
    fimLinhaResumo();
    // The columns take 15 + 15 + 12 + 6 + 12 + 12 = 72 of the rule's 74; the rows below repeat the
    // same widths.
    escreve(AlinhaEsquerda(QStringLiteral("ESPECIE"), 15) + AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
            AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 12) + AlinhaDireita(QStringLiteral("QTD."), 6) +
            AlinhaDireita(QStringLiteral("PESO"), 12) + AlinhaDireita(QStringLiteral("MEDIA"), 12));
    fimLinhaResumo();
    escreve(RepeteCaractere(QLatin1Char('-'), 74));
    fimLinhaResumo();
    const auto qDados = consulta(sql::Q_TotalTodos(), faixa);
    db::Query& q = *qDados;
    for (q.first(); !q.eof(); q.next()) {
        escreve(AlinhaEsquerda(textoDe(q, QStringLiteral("Espécie")), 15) +
                AlinhaEsquerda(textoDe(q, QStringLiteral("Classificação")), 15) +
                AlinhaEsquerda(textoDe(q, QStringLiteral("Tipificação")), 12) +
                NumeroDireita(formataInteiro(q.field(QStringLiteral("Quantidade")).asInteger(), 4), 6) +
                NumeroDireita(formataNum(q.field(QStringLiteral("Peso")).asFloat()), 12) +
                NumeroDireita(formataNum(q.field(QStringLiteral("Média")).asFloat()), 12));
        fimLinhaResumo();
        // Set from inside the loop, so an empty range does not count as totalled.
        totalizouLote_ = true;
    }
}

// Serves two tapes: a width of 40 is layout E, any other is the second tape of layout F. The width
// therefore also decides page checks, the closing rule and the format of the total weight.
void RelatorioFita::tabelaLayoutE(const FaixaCabecas& faixa, int largura)
{
    // The second tape of layout F has no pages to keep.
    const auto linha = [this, largura](const QString& t) {
        escreve(t);
        largura == 40 ? fimLinhaResumo() : fimLinha();
    };
    const QString igual = RepeteCaractere(QLatin1Char('='), largura);
    if (largura == 40)
        fimLinhaResumo();
    linha(igual);
    linha(cabecalhoResumoE());
    linha(igual);
    const auto qDados = consulta(sql::Q_TotalLayout_D(), faixa);
    db::Query& q = *qDados;
    long long quantidadeTotal = 0;
    double pesoTotal = 0;
    for (q.first(); !q.eof(); q.next()) {
        linha(AlinhaEsquerda(textoDe(q, QStringLiteral("Espécie")), 8) +
              AlinhaEsquerda(textoDe(q, QStringLiteral("Classificação")), 8) + Espacos(2) +
              NumeroDireita(formataInteiro(q.field(QStringLiteral("Quantidade")).asInteger(), 4), 6) +
              NumeroDireita(formataNum(q.field(QStringLiteral("Peso")).asFloat()), 8) +
              NumeroDireita(formataNum(q.field(QStringLiteral("Média")).asFloat()), 8));
        // Each row carries the totals of the whole range, so these are overwritten, not added up;
        // adding them would multiply the total by the number of rows. Without rows they stay at 0.
        quantidadeTotal = q.field(QStringLiteral("quantidade_total")).asInteger();
        pesoTotal = q.field(QStringLiteral("peso_total")).asFloat();
        totalizouLote_ = true;
    }
    linha(igual);
    // The 18 blanks cover the species, class and gap columns (8 + 8 + 2), which puts the totals
    // under the quantity and the weight.
    linha(Espacos(18) + NumeroDireita(formataInteiro(quantidadeTotal, 4), 6) +
          NumeroDireita(largura == 40 ? formataNum(pesoTotal) : formataMilhar(pesoTotal), 8));
    linha({});
    linha({});
    linha(RepeteCaractere(largura == 40 ? QLatin1Char('-') : QLatin1Char('.'), largura));
}

void RelatorioFita::tabelaLayoutD(const FaixaCabecas& faixa)
{
    fimLinhaResumo();
    // With the quality column the table takes 15 + 15 + 12 + 10 + 6 + 10 + 10 = 78 columns, hence
    // this layout's 80-column rules.
    escreve(AlinhaEsquerda(QStringLiteral("ESPECIE"), 15) + AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
            AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 12) + AlinhaEsquerda(QStringLiteral("QUALIDADE"), 10) +
            AlinhaDireita(QStringLiteral("QTD."), 6) + AlinhaDireita(QStringLiteral("PESO"), 10) +
            AlinhaDireita(QStringLiteral("MEDIA"), 10));
    fimLinhaResumo();
    escreve(RepeteCaractere(QLatin1Char('-'), 80));
    fimLinhaResumo();
    // The same statement feeds the table of layout E, which leaves out typification and quality,
    // so a change to its columns reaches both.
    const auto qDados = consulta(sql::Q_TotalLayout_D(), faixa);
    db::Query& q = *qDados;
    for (q.first(); !q.eof(); q.next()) {
        escreve(AlinhaEsquerda(textoDe(q, QStringLiteral("Espécie")), 15) +
                AlinhaEsquerda(textoDe(q, QStringLiteral("Classificação")), 15) +
                AlinhaEsquerda(textoDe(q, QStringLiteral("Tipificação")), 12) +
                AlinhaEsquerda(textoDe(q, QStringLiteral("Qualidade")), 10) +
                NumeroDireita(formataInteiro(q.field(QStringLiteral("Quantidade")).asInteger(), 4), 6) +
                NumeroDireita(formataNum(q.field(QStringLiteral("Peso")).asFloat()), 10) +
                NumeroDireita(formataNum(q.field(QStringLiteral("Média")).asFloat()), 10));
        fimLinhaResumo();
        totalizouLote_ = true;
    }
}

void RelatorioFita::imprimeTotalizacao(const FaixaCabecas& faixa, bool subtotalizarACada)
{
    const Grupo g = grupo();
    if (!imprime() || g == Grupo::E || g == Grupo::F) {
        // Layout E prints nothing more at this point, but its lot counts as totalled when printing
        // is on; layout F leaves the flag alone.
        totalizouLote_ = totalizouLote_ || (imprime() && g == Grupo::E);
        return;
    }
    if (!reimpressao_)
        texto_.clear();
    fimLinha();
    saltaPagina();
    const auto especiesDados = consulta(sql::Q_QtdeEspecies(), faixa);
    db::Query& especies = *especiesDados;
    // The joint count is printed for two or more species. With a single one the block is skipped,
    // but the line end before it and the form feed after it still go out.
    if (!especies.isEmpty() && especies.field(QStringLiteral("QTDE")).asInteger() > 1) {
        escreve(largo(QStringLiteral("RESUMO")));
        fimLinha();
        // Pushes the block out to the printer.
        envia(parametros_.porta);
        // While weighing, the buffer is empty again here, so the rule and totals go out in the
        // send at the end.
        saltaPagina();
        escreve(RepeteCaractere(QLatin1Char('-'), g == Grupo::D ? 80 : 74));
        fimLinha();
        escreve(quantDeAnimais(totais(faixa)));
        // The form feed ends this line; without one, a line end does, so that the next carcass
        // does not print on the totals' line.
        if (subtotalizarACada)
            fimLinha();
    }
    if (!subtotalizarACada)
        saltoFormulario();
    envia(parametros_.porta);
    totalizouLote_ = true;
}

// ---- full reprint ----

std::optional<FaixaCabecas> RelatorioFita::imprimeRomaneio(const CabecalhoLote& lote, std::optional<int> qdeCabeca)
{
    // Layout F reprints from its own statement on its second tape and does not use the requested
    // head count.
    if (grupo() == Grupo::F)
        return imprimeRomaneioFita2(lote);
    // Without a requested number, the lot's whole head count is used. Zero or less returns nothing
    // before any state is touched.
    int qde = 0;
    if (qdeCabeca) {
        qde = *qdeCabeca;
    } else {
        db::Query c(&Data_Base());
        c.setSql(sql::Q_QtdeCabecasLote());
        c.setParam(QStringLiteral("ID_LOTE_ABATE"), lote.idLote);
        c.open();
        qde = int(c.field(QStringLiteral("QTDE")).asInteger());
    }
    if (qde <= 0)
        return std::nullopt;

    db::Query q(&Data_Base());
    q.setSql(sql::Q_UltimasCarcacas());
    q.setParam(QStringLiteral("ID_LOTE_ABATE"), lote.idLote);
    q.setParam(QStringLiteral("QDE_CABECA"), qde);
    q.setParam(QStringLiteral("NOME_TERMINAL"), parametros_.nomeTerminal);
    q.open();
    const std::vector<LinhaCarcaca> carcacas = linhas(q);

    const bool final = parametros_.imprimeRomaneioFinal == 1;
    texto_.clear();
    reimpressao_ = true;
    // A fixed starting column makes the first reprinted carcass open its line the same way,
    // wherever the weighing had stopped.
    contadorColuna_ = 1;
    FaixaCabecas faixa;
    faixa.idLote = lote.idLote;
    try {
        if (imprime())
            imprimeCabecalho(lote);
        // The returned range runs from the first to the last carcass listed, and keeps its initial
        // bounds when the list is empty.
        if (!carcacas.empty()) {
            faixa.primeira = carcacas.front().idCarcaca;
            faixa.ultima = carcacas.back().idCarcaca;
        }
        if (imprime() || final)
            for (const LinhaCarcaca& l : carcacas) {
                // Both halves, a one-piece carcass's too: its second holds the total and ends the line.
                avancaColuna();
                primeiraMetade(l, grupo());
                segundaMetade(l, grupo());
            }
        if (final) {
            // The final totals cover the lot as a whole, even when a smaller number of carcasses
            // was asked for.
            const FaixaCabecas lote_ = faixaDoLote(lote.idLote);
            faixa.primeira = lote_.primeira;
            faixa.ultima = lote_.ultima;
            // The operator's settings are kept aside because both summary calls below print
            // nothing while the flag is off; they are put back afterwards.
            ParametrosRomaneio p = parametros_;
            // The plant's final romaneio prints its totals whatever the operator's own flag.
            if (!imprime())
                parametros_.imprimirPesagemCarcaca = 1;
            subTotal(false, faixa);
            // With false, the tape ends in a form feed.
            imprimeTotalizacao(faixa, false);
            parametros_ = p;
        }
        reimpressao_ = false;
        // The one real send of the reprint. The flag tells the writer that this is a complete
        // romaneio; an empty buffer sends nothing.
        enviaAgora(parametros_.porta, true);
    } catch (...) {
        // Leaving the flag set would silence all later printing, and leftover text could go out
        // ahead of it.
        reimpressao_ = false;
        texto_.clear();
        throw;
    }
    romaneio_ = true;
    return faixa;
}

// ---- layout F: 45-column tapes on LPT1 (while weighing) and LPT2 (the full report) ----

void RelatorioFita::cabecalhoFita1(const CabecalhoLote& l)
{
    // Built and sent in two parts, both straight to LPT1 without going through envia.
    texto_.clear();
    const auto linha = [this](const QString& t) {
        escreve(t);
        fimLinha();
    };
    fimLinha();
    // The rule and the date share a line.
    escreve(RepeteCaractere(QLatin1Char('='), 45));
    linha(QStringLiteral("Data do Abate: ") + AlinhaEsquerda(data(l.dataInicio), 10));
    linha(QStringLiteral(" ") + AlinhaEsquerda(hora(l.horaInicio), 6) + QStringLiteral("Linha de Producao: ") +
          l.linhaProducao);
    linha({});
    linha(QStringLiteral("Usuario: ") + l.usuario.left(12) + QStringLiteral("      ") +
          AlinhaEsquerda(data(l.dataHoraServidor.date()), 10) + QStringLiteral(" ") +
          AlinhaEsquerda(hora(l.dataHoraServidor.time()), 10));
    linha(RepeteCaractere(QLatin1Char('-'), 45));
    // The general header leaves first; the lot line follows as a send of its own, so a failure
    // between them leaves a header without a lot.
    enviaAgora(QStringLiteral("LPT1"));
    // ImprimeCabecalhoLoteFita1
    linha(AlinhaEsquerda(QStringLiteral("No. Lote: "), 11) + AlinhaEsquerda(l.numeroLote, 4) + Espacos(10) +
          AlinhaEsquerda(QStringLiteral("Sequencia: "), 10) + AlinhaEsquerda(l.sequencia, 4));
    enviaAgora(QStringLiteral("LPT1"));
}

// Takes 4 + 1 + 6 + 3 = 14 columns and has no line end: the second half completes the line.
void RelatorioFita::primeiraMetadeFita1(const LinhaCarcaca& l)
{
    escreve(NumeroDireita(numeroPrimeira(l), 4) + QStringLiteral(" ") + NumeroDireita(formataPeso(l.peso), 6) +
            QStringLiteral(" | "));
}

void RelatorioFita::segundaMetadeFita1(const LinhaCarcaca& l)
{
    // A one-piece carcass skips straight to its total, without blanks in place of the missing
    // piece.
    escreve((l.pesagemUnica ? QString()
                            : NumeroDireita(formataInteiro(l.carcaca2, 4), 4) + QStringLiteral(" ") +
                                  NumeroDireita(formataPeso(l.peso2), 6)) +
            QStringLiteral(" | = ") + NumeroDireita(formataPeso(l.total), 6) + QStringLiteral(" ") +
            (temSigla(l) ? AlinhaDireita(l.sigla, 2) : QStringLiteral(" ")) + QStringLiteral(" ") +
            AlinhaEsquerda(l.especie.left(8), 8));
    // One carcass per line and no page test: the tape is continuous.
    fimLinha();
}

void RelatorioFita::subTotalFita1(const FaixaCabecas& faixa)
{
    // The lot number comes with the range's carcasses' lot: the header printed it already.
    const Totais t = totais(faixa);
    db::Query q(&Data_Base());
    q.setSql(QStringLiteral("SELECT numero_lote FROM vegra_pec.lote_abate WHERE id_lote_abate = CAST(:ID AS integer)"));
    q.setParam(QStringLiteral("ID"), faixa.idLote);
    q.open();
    // A lot that is not found prints with an empty number, not an error.
    const QString numeroLote = q.isEmpty() ? QString() : textoDe(q, 0);
    // Emptied after the queries, so a database error leaves the buffer alone and prints no part of
    // the strip.
    texto_.clear();
    escreve(RepeteCaractere(QLatin1Char('-'), 45));
    fimLinha();
    // The line takes 6 + 4 + 8 + 3 + 9 + 7 + 3 = 40 of the tape's 45 columns, with pieces counted
    // as two per head.
    escreve(QStringLiteral("Lote: ") + AlinhaEsquerda(numeroLote, 4) + QStringLiteral(" Pecas: ") +
            formataInteiro(2 * t.cabecas, 3) + QStringLiteral("   Peso: ") +
            NumeroDireita(formataMilhar(t.totalFinal), 7) + QStringLiteral(" Kg"));
    fimLinha();
    escreve(RepeteCaractere(QLatin1Char('-'), 45));
    fimLinha();
    enviaAgora(QStringLiteral("LPT1"));
}

// Gathers the full report of a layout F lot in the buffer and sends it once, to LPT2. It does not
// ask whether printing is switched on, unlike the methods used while weighing.
std::optional<FaixaCabecas> RelatorioFita::imprimeRomaneioFita2(const CabecalhoLote& dados)
{
    const CabecalhoLote l = semControles(dados);
    db::Query q(&Data_Base());
    q.setSql(sql::Q_Auxiliar());
    q.setParam(QStringLiteral("ID_LOTE_ABATE"), l.idLote);
    q.open();
    const std::vector<LinhaCarcaca> carcacas = linhas(q);
    // A lot without carcasses returns before the buffer or the counters change.
    if (carcacas.empty())
        return std::nullopt;
    contadorColuna_ = 1;
    texto_.clear();
    const auto linha = [this](const QString& t) {
        escreve(t);
        fimLinha();
    };
    // ImprimeCabecalhoFita2
    sequenciaUnica_ = 0;
    linha(RepeteCaractere(QLatin1Char('-'), 45));
    linha({});
    linha(RepeteCaractere(QLatin1Char('='), 45));
    linha(QStringLiteral("EXTRATO DE ABATE    ") + AlinhaEsquerda(l.razaoSocialEmpresa, 20));
    linha(QStringLiteral("Usuario: ") + l.usuario.left(12) + QStringLiteral("  ") +
          AlinhaEsquerda(data(l.dataInicio), 10) + QStringLiteral(" ") + AlinhaEsquerda(hora(l.horaInicio), 6));
    linha(RepeteCaractere(QLatin1Char('='), 45));
    linha(AlinhaEsquerda(QStringLiteral("LOTE : "), 8) + AlinhaEsquerda(l.numeroLote, 4));
    linha(QStringLiteral("PRODUTOR : ") + AlinhaEsquerda(l.pecuarista, 29));
    linha(QStringLiteral("PROPRIEDADE: ") + AlinhaEsquerda(l.propriedadeRural, 27));
    linha(AlinhaEsquerda(QStringLiteral(" CIDADE: "), 10) + AlinhaEsquerda(l.cidade, 21) +
          AlinhaEsquerda(QStringLiteral(" UF: "), 5) + AlinhaEsquerda(l.uf, 4));
    linha({});
    linha(QStringLiteral("QUANTIDADE : ") + AlinhaEsquerda(l.cabecas, 20));
    linha(QStringLiteral("GENERO     : ") + AlinhaEsquerda(l.especie, 25));
    linha(RepeteCaractere(QLatin1Char('-'), 45));
    for (const LinhaCarcaca& c : carcacas) {
        // The counter still alternates although this tape holds one carcass per line and never
        // reads it.
        contadorColuna_ = contadorColuna_ == 1 ? 2 : 1;
        // ImprimePesosCarcaca1Fita2, ImprimePesosCarcaca2Fita2
        escreve(NumeroDireita(numeroPrimeira(c), 4) + QStringLiteral(" ") + NumeroDireita(formataPeso(c.peso), 6) +
                QStringLiteral(" | "));
        // Both halves are known here, so the line is completed and ended at once instead of
        // waiting for a second weighing.
        linha((c.pesagemUnica ? QString()
                              : NumeroDireita(formataInteiro(c.carcaca2, 4), 4) + QStringLiteral(" ") +
                                    NumeroDireita(formataPeso(c.peso2), 6)) +
              AlinhaDireita(QStringLiteral(" = "), 4) + NumeroDireita(formataPeso(c.total), 7) + QStringLiteral(" ") +
              AlinhaEsquerda(c.especie.left(5), 5));
    }
    // The totals and the returned range come from the lot's own bounds, not from the carcasses
    // just listed.
    const FaixaCabecas faixa = faixaDoLote(l.idLote);
    // ImprimeSubTotalFita2
    const Totais t = totais(faixa);
    linha(RepeteCaractere(QLatin1Char('-'), 45));
    linha(QStringLiteral("PECAS: ") + formataInteiro(2 * t.cabecas, 4));
    linha(pesoMedia(t));
    linha({});
    linha(QStringLiteral("RESUMO"));
    // Any width but 40 selects the version without page breaks.
    tabelaLayoutE(faixa, 45);
    for (int i = 0; i < 8; ++i)
        linha({});
    enviaAgora(QStringLiteral("LPT2"), true);
    // Reached only when the send did not throw, so a failed report does not count as printed.
    romaneio_ = true;
    return faixa;
}

} // namespace reports
