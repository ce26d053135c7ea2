/*
 * Drives the tape report through its layouts and compares what lands in the port files, mostly
 * character by character. Carcasses go into the database first, then each is printed by a call for
 * its first half and one for its second, with headers, summaries and reprints around them. The
 * report object carries state between calls, such as the line count, the column counter and the
 * running number of one-piece carcasses, so the order of calls is part of what is tested. Port
 * files are appended to, so tests that compare several outputs remove the file in between. The
 * printed flag in the database links failed prints to the later catch-up.
 */
#include "data/errors.h"
#include "reports/fita_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <sys/stat.h>

using reports::FaixaCabecas;
using reports::RelatorioFita;

// Texts compared as UTF-8, so that a failure shows the two lines.
#define EXPECT_TEXTO(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())

namespace {

const QString CRLF = QStringLiteral("\r\n");
// Built from CRLF, so it has to stay below it: globals in one source file are initialised in the
// order they are defined.
const QString FF = QChar(12) + CRLF;

// Puts the escape byte, 27, before the given characters, which is how the expected printer
// commands start.
QString esc(const char* s)
{
    return QChar(27) + QString::fromLatin1(s);
}

// The modes switched on before the text are switched off after it in reverse order, so whatever is
// printed next is unaffected.
QString banner(const QString& t)
{
    return esc("@") + esc("a1") + esc("W1") + esc("!0") + t + esc("!0") + esc("W0") + esc("a0");
}

// The same wrapping as banner() without the a1 and a0 pair, used for section titles inside a
// report.
QString largo(const QString& t)
{
    return esc("@") + esc("W1") + esc("!0") + t + esc("!0") + esc("W0");
}

QString traco(QChar c, int n)
{
    return QString(n, c);
}

// Returns the message of a db::Error, or empty text when nothing was thrown, so comparing with
// QString() asserts success. Any other exception passes through and fails the test.
QString erroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

using FitaTestes = FitaTest;

TEST_F(FitaTestes, DefaultHeaderLinesAreExact)
{
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_C")));
    r.abreLote();
    r.imprimeCabecalho(cabecalho());
    const QString esperado =
        CRLF + QStringLiteral("PECUARISTA : ") + QStringLiteral("JOAO DA SILVA").leftJustified(48) +
        QStringLiteral("LOTE  : 102      ") + CRLF + QStringLiteral("PROPRIEDADE: FAZENDA BOA VISTA   CIDADE: ") +
        QStringLiteral("CAMPO GRANDE").leftJustified(27) + QStringLiteral("UF:  MS  ") + CRLF +
        QStringLiteral("QUANTIDADE : ") + QStringLiteral("20").leftJustified(20) + QStringLiteral("DATA ") +
        QStringLiteral("09/03/2026").leftJustified(23) + QStringLiteral("HORA 06:50     ") + CRLF +
        QStringLiteral("GENERO     : ") + QStringLiteral("BOI").leftJustified(40) + CRLF +
        QStringLiteral("DESTINO    : ") + QStringLiteral("MERCADO INTERNO").leftJustified(40) + CRLF +
        QStringLiteral("OBS        : ") + QStringLiteral("SEM OCORRENCIAS").leftJustified(40) + CRLF +
        traco(QLatin1Char('-'), 74) + CRLF + CRLF;
    EXPECT_TEXTO(recebido(), esperado);
    // The count is of line ends, blank lines included: one before PECUARISTA, six after the text
    // lines, and two after the rule make 9. Page breaks depend on this count.
    EXPECT_EQ(r.qdeLinha(), 9);
}

// Names from the registers reach the tape as text: their control bytes are dropped, so a farm's
// name cannot send the printer a command or a form feed.
TEST_F(FitaTestes, ControlBytesInRegisteredNamesNeverReachThePrinter)
{
    auto l = cabecalho();
    // Only the control byte goes: the @ after byte 27 is printable and stays, giving
    // FAZENDA@BOAVISTA.
    l.propriedadeRural = QStringLiteral("FAZENDA\x1b@BOA\x0cVISTA");
    l.pecuarista = QStringLiteral("JOAO\rDA SILVA\x7f");
    // The name is changed in the database after the insert, because insereCarcaca looks the
    // species up by its plain name. The later linha() calls then bring the control byte in through
    // the query, a different way in from the header fields.
    const long long boi = insereCarcaca(1, 125.4, 123.6);
    sql(QStringLiteral("UPDATE vegra_pec.especie_gado SET descricao = 'BO' || chr(27) || 'I' WHERE descricao = 'BOI'"));
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_C")));
    r.imprimeCabecalho(l);
    r.imprimeLinha(1, linha(boi));
    r.imprimeLinha(2, linha(boi));
    const QString texto = recebido();
    // Layout C's header and carcass lines hold no commands or form feeds of their own, so such a
    // byte here could only come from the data. Layout K would not do, since its banner contains
    // byte 27.
    EXPECT_FALSE(texto.contains(QChar(27))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QChar(12))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PROPRIEDADE: FAZENDA@BOAVISTA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PECUARISTA : JOAODA SILVA "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("=  249.0  BOI  "))) << texto.toStdString();
}

TEST_F(FitaTestes, LayoutKOpensWithTheCompanyBannerAndHasNoDestination)
{
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_K")));
    r.imprimeCabecalho(cabecalho());
    const QString texto = recebido();
    EXPECT_TRUE(
        texto.startsWith(banner(QStringLiteral("FRIGORIFICO MODELO")) + CRLF + CRLF + QStringLiteral("PECUARISTA")));
    // cabecalho() fills in a destination, so its absence is the layout's doing and not the result
    // of an empty field.
    EXPECT_FALSE(texto.contains(QStringLiteral("DESTINO")));
    EXPECT_TRUE(texto.endsWith(traco(QLatin1Char('-'), 74) + CRLF + CRLF));
}

TEST_F(FitaTestes, LayoutEHeaderFitsFortyColumns)
{
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_E")));
    r.imprimeCabecalho(cabecalho());
    const QStringList linhas = recebido().split(CRLF);
    ASSERT_EQ(linhas.size(), 16); // 14 lines, the closing line end, nothing after it
    // Both halves of this line are 20 characters wide, which adds up to the tape's 40.
    EXPECT_TEXTO(linhas[3], QStringLiteral("EXTRATO DE ABATE    FRIGORIFICO MODELO  "));
    // The user name is cut to 12 characters, and the time is the lot's start, 06:50, not the
    // server's 07:05. With 23 characters for the user part and 17 for the date and time, the line
    // is exactly 40 wide.
    EXPECT_TEXTO(linhas[5], QStringLiteral("usuario: operador_bal  09/03/2026 06:50 "));
    EXPECT_TEXTO(linhas[6], QStringLiteral("LOTE  :102 "));
    EXPECT_TEXTO(linhas[9], QStringLiteral("CIDADE: ") + QStringLiteral("CAMPO GRANDE").leftJustified(21) +
                                QStringLiteral("UF:MS  "));
    EXPECT_TEXTO(linhas[13], traco(QLatin1Char('-'), 40));
    EXPECT_TEXTO(linhas[14], QString());
}

// One carcass of two halves and one calf weighed in one piece, on each tape.
TEST_F(FitaTestes, CarcassLinesPerLayout)
{
    const long long boi = insereCarcaca(1, 125.4, 123.6);
    // A second weight of 0 goes with a species weighed in one piece. Its second half is left out
    // of the line, but the total is still printed.
    const long long bezerro = insereCarcaca(3, 80.5, 0, QStringLiteral("BEZERRO"), QStringLiteral("N"));
    struct Caso
    {
        const char* layout;
        QString porta;
        QString esperado;
    };
    const QString prn = QStringLiteral("romaneio.prn");
    // The calf is stored as number 3 but prints as 0001, because one-piece carcasses take a
    // running number kept by the report. Layout A puts a line end before a row instead of after
    // it, so both carcasses share one line and the text ends without a line end.
    const Caso casos[] = {
        {"LAYOUT_C", prn,
         QStringLiteral(
             "0001   125.4        0002   123.6 =  249.0  BOI         Sequestro   3 - Mediana      M\u00e9dio") +
             CRLF + QStringLiteral("0001   080.5         =  080.5  BEZERRO     Normal      3 - Mediana      Vitel") +
             CRLF},
        {"LAYOUT_A", prn,
         CRLF + QStringLiteral("0001 125.4 0002 123.6 =  249.0 BO S   ") +
             QStringLiteral("0001 080.5 =  080.5 BE     ")},
        {"LAYOUT_B", prn,
         QStringLiteral("0001   125.4") + QString(18, QLatin1Char(' ')) +
             QStringLiteral("0002   123.6 =  249.0  BOI        Sequestro") + CRLF + QStringLiteral("0001   080.5") +
             QString(18, QLatin1Char(' ')) + QStringLiteral(" =  080.5  BEZERRO     ") + CRLF},
        {"LAYOUT_D", prn,
         QStringLiteral("0001   125.4        0002   123.6 =  249.0  BOI        Sequestro") + CRLF +
             QStringLiteral("0001   080.5         =  080.5  BEZERRO     ") + CRLF},
        {"LAYOUT_E", prn,
         QStringLiteral("0001  125.4 | 0002  123.6 =  249.0 BOI  ") + CRLF +
             QStringLiteral("0001  080.5 |  =  080.5 BEZER") + CRLF},
        {"LAYOUT_F", QStringLiteral("lpt1.prn"),
         QStringLiteral("0001  125.4 | 0002  123.6 | =  249.0  S BOI     ") + CRLF +
             QStringLiteral("0001  080.5 |  | =  080.5   BEZERRO ") + CRLF},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        // The previous layout may have written to the same port, and its text would otherwise
        // stand before this one's.
        QFile::remove(arquivo(c.porta));
        RelatorioFita r(parametros(QString::fromLatin1(c.layout)));
        // The total and the descriptions come only with the second call, so both calls are needed,
        // in this order, to complete a line.
        for (long long id : {boi, bezerro}) {
            r.imprimeLinha(1, linha(id));
            r.imprimeLinha(2, linha(id));
        }
        EXPECT_TEXTO(recebido(c.porta), c.esperado);
    }
}

TEST_F(FitaTestes, LayoutsAAndKHoldTwoCarcassesALine)
{
    std::vector<long long> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(insereCarcaca(2 * i + 1, 100 + i, 100 + i));
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_K")));
    for (long long id : ids) {
        r.imprimeLinha(1, linha(id));
        r.imprimeLinha(2, linha(id));
    }
    const QStringList linhas = recebido().split(CRLF);
    // Each pair is preceded by a line end. Five carcasses fill three rows, so there are three line
    // ends and four pieces, the first of them empty.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TEXTO(linhas[0], QString());
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("0001 100.0")) && linhas[1].contains(QStringLiteral("0003 101.0")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("0005 102.0")) && linhas[2].contains(QStringLiteral("0007 103.0")));
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("0009 104.0")));
    // One carcass takes 38 characters, padding included, so a full row is 76 wide. Without the
    // trailing blanks the second carcass would not start in a fixed column.
    EXPECT_EQ(linhas[1].size(), 2 * 38);
}

TEST_F(FitaTestes, OnePieceRunningNumberRestartsWithEveryHeader)
{
    // The stored number 41 never appears in the expected text, which shows that the printed number
    // comes from the report's own counter.
    const long long bezerro = insereCarcaca(41, 80.5, 0, QStringLiteral("BEZERRO"), QStringLiteral("N"));
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_E")));
    // Only first halves are printed, so no line end follows and both entries stay on one line, as
    // 0001 and 0002. The header then sets the counter back, and the same calf prints as 0001
    // again.
    for (int i = 0; i < 2; ++i)
        r.imprimeLinha(1, linha(bezerro));
    r.imprimeCabecalho(cabecalho());
    r.imprimeLinha(1, linha(bezerro));
    const QString texto = recebido();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("0001  080.5 | 0002  080.5 | ")));
    EXPECT_TRUE(texto.endsWith(CRLF + QStringLiteral("0001  080.5 | ")));
}

// The 55th counted line starts a new form; layout E's tape has no forms and prints a rule instead.
TEST_F(FitaTestes, PageEndsAtTheFiftyFifthLine)
{
    const long long boi = insereCarcaca(1, 125.4, 123.6);
    struct Caso
    {
        const char* layout;
        QString quebra;
    };
    const Caso casos[] = {{"LAYOUT_C", FF}, {"LAYOUT_E", traco(QLatin1Char('-'), 40) + CRLF}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        QFile::remove(arquivo(QStringLiteral("romaneio.prn")));
        RelatorioFita r(parametros(QString::fromLatin1(c.layout)));
        // The count has to start from nothing here, or the break would come at another carcass.
        r.abreLote();
        for (int i = 0; i < 55; ++i) {
            r.imprimeLinha(1, linha(boi));
            r.imprimeLinha(2, linha(boi));
        }
        // Index 53 is the 54th carcass, index 54 is the break, and index 55 is the 55th carcass.
        // The break is therefore written before the carcass that would be the 55th line, not after
        // it.
        const QStringList linhas = recebido().split(CRLF);
        EXPECT_FALSE(linhas[53].contains(QChar(12)));
        // Splitting has removed the line end, so the two characters of CRLF are taken off the
        // expected break as well.
        const QString quebra = c.quebra.left(c.quebra.size() - 2);
        EXPECT_TEXTO(linhas[54], quebra);
        EXPECT_TRUE(linhas[55].startsWith(QStringLiteral("0001")));
        // The carcass printed after the break is already counted as the first line of the new
        // form.
        EXPECT_EQ(r.qdeLinha(), 1);
    }
}

// A reprint is the lot's lines as they were printed live, after a fresh header.
TEST_F(FitaTestes, ReprintEqualsTheLinesPrintedLive)
{
    std::vector<long long> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(insereCarcaca(2 * i + 1, 110.2 + i, 108.9 + i));
    // The one-piece calf is included because its number comes from the counter that a header
    // resets. The reprint can only match if its own header resets that counter too.
    ids.push_back(insereCarcaca(7, 75.0, 0, QStringLiteral("BEZERRO"), QStringLiteral("N")));
    for (const char* layout : {"LAYOUT_A", "LAYOUT_C", "LAYOUT_E"}) {
        SCOPED_TRACE(layout);
        QFile::remove(arquivo(QStringLiteral("romaneio.prn")));
        QFile::remove(arquivo(QStringLiteral("reimpressao.prn")));
        RelatorioFita vivo(parametros(QString::fromLatin1(layout)));
        vivo.abreLote();
        vivo.imprimeCabecalho(cabecalho());
        for (long long id : ids) {
            vivo.imprimeLinha(1, linha(id));
            vivo.imprimeLinha(2, linha(id));
        }
        auto p = parametros(QString::fromLatin1(layout));
        // A separate port keeps the two outputs apart, so the whole files can be compared, headers
        // included.
        p.porta = arquivo(QStringLiteral("reimpressao.prn"));
        RelatorioFita reimpressao(p);
        reimpressao.abreLote();
        // Prints the header itself, then reads the lot's carcasses from the database, so no
        // imprimeLinha calls are made here. The returned range names the first and last carcass
        // ids.
        const auto faixa = reimpressao.imprimeRomaneio(cabecalho());
        ASSERT_TRUE(faixa.has_value());
        EXPECT_EQ(faixa->primeira, ids.front());
        EXPECT_EQ(faixa->ultima, ids.back());
        EXPECT_TEXTO(recebido(QStringLiteral("reimpressao.prn")), recebido());
        EXPECT_TRUE(reimpressao.romaneio());
    }
}

TEST_F(FitaTestes, ReprintOfTheLastCarcassesPrintsTheHighestIdsInOrder)
{
    for (int i = 0; i < 12; ++i)
        insereCarcaca(2 * i + 1, 100 + i, 100 + i);
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_E")));
    r.imprimeRomaneio(cabecalho(), 10);
    QStringList carcacas;
    // Carcass lines are recognised by the bar between their halves, which the header lines do not
    // have. The first four characters are the carcass number.
    for (const QString& l : recebido().split(CRLF))
        if (l.contains(QStringLiteral(" | ")))
            carcacas << l.left(4);
    QStringList esperado;
    // Twelve carcasses are numbered 1, 3, 5 up to 23. The last ten start at index 2, so the
    // expected numbers run from 0005 to 0023 in ascending order, although they are chosen from the
    // end.
    for (int i = 2; i < 12; ++i)
        esperado << QStringLiteral("%1").arg(2 * i + 1, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(carcacas.join(QLatin1Char(',')).toStdString(), esperado.join(QLatin1Char(',')).toStdString());
    // Asking for no carcasses gives no range, so callers must check the result before they use it.
    EXPECT_FALSE(r.imprimeRomaneio(cabecalho(), 0).has_value());
}

// The plant's final romaneio: every carcass, then the lot's summary and total, even for an operator
// whose own lines do not print (no header then).
TEST_F(FitaTestes, FinalRomaneioPrintsTheLotWithItsTotals)
{
    const long long primeira = insereCarcaca(1, 125.4, 123.6);
    insereCarcaca(3, 100.0, 100.0, QStringLiteral("VACA"), QStringLiteral("N"));
    auto p = parametros(QStringLiteral("LAYOUT_C"));
    p.imprimirPesagemCarcaca = 0;
    p.imprimeRomaneioFinal = 1;
    RelatorioFita r(p);
    // A limit of 1 prints only the last carcass, number 3, while the range and the totals still
    // take in the first.
    const auto faixa = r.imprimeRomaneio(cabecalho(), 1);
    ASSERT_TRUE(faixa.has_value());
    EXPECT_EQ(faixa->primeira, primeira); // the summary covers the whole lot
    const QString texto = recebido();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("0003   100.0        0004   100.0 =  200.0  VACA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PECUARISTA")));
    // Pieces are halves, so two carcasses make 4, and the weight is 249.0 + 200.0 = 449.0.
    EXPECT_TRUE(texto.contains(CRLF + QStringLiteral("Total Pecas: 00004          449.0  Kg")));
    EXPECT_TRUE(texto.contains(banner(QStringLiteral("TOTALIZACAO DE LOTE"))));
    EXPECT_TRUE(texto.contains(largo(QStringLiteral("RESUMO"))));
    EXPECT_TRUE(texto.endsWith(FF));
    EXPECT_TRUE(r.totalizouLote());
    // The operator's setting must come out unchanged, or later carcasses would start printing for
    // someone who does not print.
    EXPECT_EQ(r.parametros().imprimirPesagemCarcaca, 0);
}

TEST_F(FitaTestes, LayoutESummaryPrintsTotalsWhole)
{
    // Two halves of 62500 give one animal of 125000.0 kg. The @ figure is the mean divided by 15,
    // here 8333.3. The eight characters of each weight leave no gap after the count of 0001, so
    // the figures run together but no digit is lost.
    insereCarcaca(1, 62500.0, 62500.0);
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_E")));
    r.subTotal(false, RelatorioFita::faixaDoLote(kLote));
    const QString igual = traco(QLatin1Char('='), 40);
    const QString esperado = CRLF + traco(QLatin1Char('-'), 40) + CRLF + QStringLiteral("PECAS: 00002") + CRLF +
                             QStringLiteral("PESO: 125000.0 Kg (MEDIA 125000.0 Kg8333.3 @)") + CRLF +
                             QStringLiteral("RESUMO") + CRLF + CRLF + igual + CRLF +
                             QStringLiteral("GENERO  CLASS   DT  QTDE    PESO     MED") + CRLF + igual + CRLF +
                             QStringLiteral("BOI                 0001125000.0125000.0") + CRLF + igual + CRLF +
                             QString(18, QLatin1Char(' ')) + QStringLiteral("  0001125000.0") + CRLF + CRLF + CRLF +
                             traco(QLatin1Char('-'), 40) + CRLF;
    EXPECT_TEXTO(recebido(), esperado);
    EXPECT_TRUE(r.totalizouLote());
    // Layout E has no final total block.
    r.imprimeTotalizacao(RelatorioFita::faixaDoLote(kLote), false);
    // Output is appended, so text equal to the earlier reading proves that this call wrote
    // nothing.
    EXPECT_TEXTO(recebido(), esperado);
}

TEST_F(FitaTestes, SummaryPerSpeciesOrInOneTable)
{
    insereCarcaca(1, 125.4, 123.6);
    insereCarcaca(3, 130.0, 131.0, QStringLiteral("BOI"), QStringLiteral("N"));
    insereCarcaca(5, 100.0, 100.0, QStringLiteral("VACA"), QStringLiteral("N"));
    const FaixaCabecas faixa = RelatorioFita::faixaDoLote(kLote);

    RelatorioFita b(parametros(QStringLiteral("LAYOUT_B")));
    // With false, each species gets its own section, split again by class, typification and
    // quality. With true, further down, one table holds a row for each combination found.
    b.subTotal(false, faixa);
    QStringList linhas = recebido().split(CRLF);
    // The three animals weigh 249.0 + 261.0 + 200.0 = 710.0 kg, a mean of 236.7 kg, and 236.7 / 15
    // gives 15.8 @.
    EXPECT_TEXTO(linhas[2], QStringLiteral("Total Pecas: 00006          710.0  Kg    Media:    236.7 Kg    15.8 @"));
    EXPECT_TEXTO(linhas[3], banner(QStringLiteral("TOTALIZACAO DE LOTE")));
    EXPECT_TEXTO(linhas[5], largo(QStringLiteral("BOI")));
    // Only the two BOI carcasses count here: 249.0 + 261.0 = 510.0, with a mean of 255.0. This
    // line counts animals, while the Pecas line above counts halves.
    EXPECT_TEXTO(linhas[7], QStringLiteral("QUANT. DE ANIMAIS :   00002 TOTAL :     510.0 Kg MEDIA :     255.0 Kg"));
    EXPECT_TEXTO(linhas[9], QStringLiteral("CLASSIFICACAO      QTD.           PESO          MEDIA"));
    EXPECT_TEXTO(linhas[11], QStringLiteral("M\u00e9dio              0002          510.0          255.0"));
    EXPECT_TEXTO(linhas[12], QString());
    EXPECT_TEXTO(linhas[13], QStringLiteral("TIPIFICACAO        QTD.           PESO"));
    // The same 510.0 kg is now divided by typification, and the rows come in order of name rather
    // than of insertion: Normal before Sequestro.
    EXPECT_TEXTO(linhas[15], QStringLiteral("Normal             0001          261.0"));
    EXPECT_TEXTO(linhas[16], QStringLiteral("Sequestro          0001          249.0"));
    EXPECT_TEXTO(linhas[18], QStringLiteral("QUALIDADE          QTD.           PESO          MEDIA"));
    EXPECT_TRUE(recebido().contains(largo(QStringLiteral("VACA")) + CRLF));
    EXPECT_TRUE(b.totalizouLote());

    QFile::remove(arquivo(QStringLiteral("romaneio.prn")));
    RelatorioFita geral(parametros(QStringLiteral("LAYOUT_B")));
    geral.subTotal(true, faixa);
    linhas = recebido().split(CRLF);
    EXPECT_TEXTO(linhas[3], banner(QStringLiteral("TOTAL GERAL")));
    EXPECT_TEXTO(linhas[5], QStringLiteral("ESPECIE        CLASSIFICACAO  TIPIFICACAO   QTD.        PESO       MEDIA"));
    EXPECT_TEXTO(linhas[6], traco(QLatin1Char('-'), 74));
    // The two BOI carcasses share a class but differ in typification, so they stay on separate
    // rows and each mean equals its own weight.
    EXPECT_TEXTO(linhas[7],
                 QStringLiteral("BOI            M\u00e9dio          Normal        0001       261.0       261.0"));
    EXPECT_TEXTO(linhas[8],
                 QStringLiteral("BOI            M\u00e9dio          Sequestro     0001       249.0       249.0"));
    EXPECT_TEXTO(linhas[9],
                 QStringLiteral("VACA           M\u00e9dio          Normal        0001       200.0       200.0"));

    QFile::remove(arquivo(QStringLiteral("romaneio.prn")));
    RelatorioFita d(parametros(QStringLiteral("LAYOUT_D")));
    d.subTotal(true, faixa);
    linhas = recebido().split(CRLF);
    // Layout D's rules are 80 wide instead of 74, since its table has an extra column for the
    // quality, cut here to "3 - Median".
    EXPECT_TEXTO(linhas[1], traco(QLatin1Char('-'), 80));
    EXPECT_TEXTO(linhas[7],
                 QStringLiteral("BOI            M\u00e9dio          Normal      3 - Median  0001     261.0     261.0"));
}

TEST_F(FitaTestes, FinalTotalShowsASummaryOnlyForMoreThanOneSpecies)
{
    insereCarcaca(1, 125.4, 123.6);
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_C")));
    r.imprimeTotalizacao(RelatorioFita::faixaDoLote(kLote), false);
    // With a single species there is no summary, only a line end and the form feed, yet the lot
    // still counts as totalled.
    EXPECT_TEXTO(recebido(), CRLF + FF);
    EXPECT_TRUE(r.totalizouLote());

    insereCarcaca(3, 100.0, 100.0, QStringLiteral("VACA"), QStringLiteral("N"));
    QFile::remove(arquivo(QStringLiteral("romaneio.prn")));
    r.imprimeTotalizacao(RelatorioFita::faixaDoLote(kLote), true);
    // The summary line covers both species: 249.0 + 200.0 = 449.0 kg over 2 animals, a mean of
    // 224.5.
    const QString resumo =
        CRLF + largo(QStringLiteral("RESUMO")) + CRLF + traco(QLatin1Char('-'), 74) + CRLF +
        QStringLiteral("QUANT. DE ANIMAIS :   00002 TOTAL :     449.0 Kg MEDIA :     224.5 Kg");
    // "Subtotalizar a cada" ticked: no form feed, and a line end keeps the next carcass off the totals' line.
    EXPECT_TEXTO(recebido(), resumo + CRLF);
    // Unticked: the form feed follows on the same line.
    QFile::remove(arquivo(QStringLiteral("romaneio.prn")));
    r.imprimeTotalizacao(RelatorioFita::faixaDoLote(kLote), false);
    EXPECT_TEXTO(recebido(), resumo + FF);
}

TEST_F(FitaTestes, EveryReportIsAppendedToTheFileOfThePort)
{
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_C")));
    r.imprimeCabecalho(cabecalho());
    const QString primeiro = recebido();
    RelatorioFita outro(parametros(QStringLiteral("LAYOUT_C")));
    outro.imprimeCabecalho(cabecalho());
    // A second report object adds to the port's file instead of replacing it, as a printer would
    // simply go on printing.
    EXPECT_TEXTO(recebido(), primeiro + primeiro);
}

// A printer that takes nothing: its message within the time-out, and the carcass waits for the
// catch-up, which prints it once the printer is back.
TEST_F(FitaTestes, DeadPrinterLeavesTheCarcassForTheCatchUp)
{
    const long long boi = insereCarcaca(1, 125.4, 123.6);
    const QString fifo = arquivo(QStringLiteral("morta.fifo"));
    // Nothing opens this FIFO for reading, so it cannot be opened for writing in the normal way:
    // POSIX makes a writer wait for a reader, or fail at once in non-blocking mode.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto p = parametros(QStringLiteral("LAYOUT_C"));
    p.porta = fifo;
    RelatorioFita r(p);
    QElapsedTimer t;
    t.start();
    EXPECT_TEXTO(erroDe([&] { r.imprimeLinha(1, linha(boi)); }),
                 QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(fifo));
    EXPECT_LT(t.elapsed(), 3000);
    // The carcass was inserted with the flag at 1, so the 0 was written by the failed print
    // itself. This is what makes the catch-up find it.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT impresso FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $1"), {boi})
            .toInt(),
        0);
    // The screen's second post writes the operator's flag again; the half line never reaches the tape.
    sql(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET impresso = 1"));
    // After a failed first half the second raises no new message, but it sets the flag back to 0.
    // Otherwise the 1 just written would hide the carcass from the catch-up.
    EXPECT_TEXTO(erroDe([&] { r.imprimeLinha(2, linha(boi)); }), QString());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT impresso FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $1"), {boi})
            .toInt(),
        0);

    const long long seguinte = insereCarcaca(3, 130.0, 131.0, QStringLiteral("BOI"), QStringLiteral("N"));
    p.porta = arquivo(QStringLiteral("romaneio.prn"));
    r.setParametros(p);
    // The carcass is printed whole, first half included, although only its second half was asked
    // for last. The one inserted just before has its flag at 1 and is not picked up.
    EXPECT_EQ(r.reimprimeNaoImpressos(kLote, 3), 1);
    EXPECT_TEXTO(recebido(),
                 QStringLiteral(
                     "0001   125.4        0002   123.6 =  249.0  BOI         Sequestro   3 - Mediana      M\u00e9dio") +
                     CRLF);
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE impresso = 0 AND id_lote_abate = 2"))
                  .toInt(),
              0);
    // The catch-up marked the carcass as printed, so a second run finds nothing and cannot print
    // it twice.
    EXPECT_EQ(r.reimprimeNaoImpressos(kLote, 5), 0);
    (void)seguinte;
}

TEST_F(FitaTestes, CatchUpTakesAtMostTheNewNumberLessOneOldestFirst)
{
    insereCarcaca(1, 100, 100, QStringLiteral("BOI"), QStringLiteral("N"), 0);
    insereCarcaca(3, 101, 101, QStringLiteral("BOI"), QStringLiteral("N"), 0);
    insereCarcaca(5, 102, 102, QStringLiteral("BOI"), QStringLiteral("N"), 0);
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_E")));
    // With 3 as the new number at most 3 - 1 = 2 carcasses are taken, so numbers 1 and 3 print and
    // number 5 keeps its flag at 0 for a later run.
    EXPECT_EQ(r.reimprimeNaoImpressos(kLote, 3), 2);
    EXPECT_TEXTO(recebido(), QStringLiteral("0001  100.0 | 0002  100.0 =  200.0 BOI  ") + CRLF +
                                 QStringLiteral("0003  101.0 | 0004  101.0 =  202.0 BOI  ") + CRLF);
    EXPECT_TEXTO(scalar(QStringLiteral("SELECT string_agg(carcaca1::text, ',') FROM vegra_pec.carcaca_pesagem WHERE "
                                       "impresso = 0 AND id_lote_abate = 2"))
                     .toString(),
                 QStringLiteral("5"));
}

// Carcass 1 printed live; a one-piece calf and carcass 5 saved unprinted; then carcass 7's first
// half. The counter moves once, for carcass 7, before the catch-up; the calf prints its first half
// alone; only LAYOUT_A takes the two-per-line row, only LAYOUT_B its second half.
TEST_F(FitaTestes, CatchUpPrintsInTheNewCarcasssColumnAndAOnePieceCarcassByItsFirstHalf)
{
    const long long primeira = insereCarcaca(1, 100.0, 100.0);
    const long long bezerro = insereCarcaca(3, 80.5, 0, QStringLiteral("BEZERRO"), QStringLiteral("N"), 0);
    const long long quinta = insereCarcaca(5, 125.4, 123.6, QStringLiteral("BOI"), QStringLiteral("S"), 0);
    const long long nova = insereCarcaca(7, 130.0, 131.0, QStringLiteral("BOI"), QStringLiteral("N"));
    const QString padrao2 =
        QStringLiteral("0006   123.6 =  249.0  BOI         Sequestro   3 - Mediana      M\u00e9dio") + CRLF;
    // Layouts C, D and K share this catch-up row. It adds quality and class even for D, whose
    // ordinary lines leave them out, so a catch-up row is not the same as a line printed live.
    const QString padrao = QStringLiteral("0001   080.5        0005   125.4        ") + padrao2;
    struct Caso
    {
        const char* layout;
        QString esperado;
    };
    const Caso casos[] = {
        {"LAYOUT_A", QStringLiteral("0001 080.5") + QStringLiteral("0005 125.4 0006 123.6 =  249.0 BO S   ") +
                         QStringLiteral("0007 130.0")},
        {"LAYOUT_K", padrao + QStringLiteral("0007 130.0")},
        {"LAYOUT_B", QStringLiteral("0001   080.5") + QString(18, QLatin1Char(' ')) + QStringLiteral("0005   125.4") +
                         QString(18, QLatin1Char(' ')) + QStringLiteral("0006   123.6 =  249.0  BOI        Sequestro") +
                         CRLF + QStringLiteral("0007   130.0") + QString(18, QLatin1Char(' '))},
        {"LAYOUT_C", padrao + QStringLiteral("0007   130.0        ")},
        {"LAYOUT_D", padrao + QStringLiteral("0007   130.0        ")},
        {"LAYOUT_E", QStringLiteral("0001  080.5 | 0005  125.4 | 0006  123.6 =  249.0 BOI  ") + CRLF +
                         QStringLiteral("0007  130.0 | ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        // The previous layout's run marked both carcasses as printed, so they have to be made
        // pending again for each case.
        sql(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET impresso = 0 WHERE id_carcaca_pesagem IN (%1, %2)")
                .arg(bezerro)
                .arg(quinta));
        RelatorioFita r(parametros(QString::fromLatin1(c.layout)));
        r.imprimeLinha(1, linha(primeira));
        r.imprimeLinha(2, linha(primeira));
        // Drops what carcass 1 printed, while the report keeps the column state that carcass left
        // behind. The comparison then covers only the text of the next call.
        QFile::remove(arquivo(QStringLiteral("romaneio.prn")));
        // One call does both jobs: it first prints the pending carcasses and then the first half
        // of the new one, which is why the expected text ends with 0007 130.0 and has no total for
        // it.
        r.imprimeNovaCarcaca(linha(nova), true);
        EXPECT_TEXTO(recebido(), c.esperado);
        EXPECT_EQ(r.contadorColuna(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE impresso = 0 AND "
                                        "id_lote_abate = 2"))
                      .toInt(),
                  0);
    }
}

// A carcass of a traced class stays off the catch-up (and stays marked not printed).
TEST_F(FitaTestes, CatchUpLeavesCarcassesOfTracedClassesOut)
{
    const long long rastreada = insereCarcaca(1, 125.4, 123.6, QStringLiteral("BOI"), QStringLiteral("S"), 0);
    // The flag below is set on a whole weight class, so this carcass must fall in another one. At
    // 200.0 kg against 249.0 kg it does, and it is the one that prints.
    insereCarcaca(3, 100.0, 100.0, QStringLiteral("BOI"), QStringLiteral("N"), 0);
    sql(QStringLiteral("UPDATE vegra_pec.classificacao_pesagem SET rastreado = 1 WHERE id_classificacao_pesagem = "
                       "(SELECT id_classificacao_pesagem FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = %1)")
            .arg(rastreada));
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_E")));
    EXPECT_EQ(r.reimprimeNaoImpressos(kLote, 5), 1);
    EXPECT_TEXTO(recebido(), QStringLiteral("0003  100.0 | 0004  100.0 =  200.0 BOI  ") + CRLF);
    EXPECT_TEXTO(scalar(QStringLiteral("SELECT string_agg(carcaca1::text, ',') FROM vegra_pec.carcaca_pesagem WHERE "
                                       "impresso = 0 AND id_lote_abate = 2"))
                     .toString(),
                 QStringLiteral("1"));
}

TEST_F(FitaTestes, NothingPrintsForAnOperatorWhoMayNotPrint)
{
    const long long boi = insereCarcaca(1, 125.4, 123.6);
    auto p = parametros(QStringLiteral("LAYOUT_C"));
    p.imprimirPesagemCarcaca = 0;
    RelatorioFita r(p);
    r.imprimeCabecalho(cabecalho());
    r.imprimeLinha(1, linha(boi));
    r.imprimeLinha(2, linha(boi));
    r.subTotal(true, RelatorioFita::faixaDoLote(kLote));
    // Checks that the file does not exist, because recebido() returns empty text for a missing
    // file and an empty one alike.
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("romaneio.prn"))));
}

TEST_F(FitaTestes, LayoutFWeighsOnTheFirstTapeAndReprintsOnTheSecond)
{
    const long long boi = insereCarcaca(1, 125.4, 123.6);
    RelatorioFita r(parametros(QStringLiteral("LAYOUT_F")));
    r.imprimeCabecalho(cabecalho());
    r.imprimeLinha(1, linha(boi));
    r.imprimeLinha(2, linha(boi));
    r.subTotal(true, RelatorioFita::faixaDoLote(kLote));
    const QString traco45 = traco(QLatin1Char('-'), 45);
    // Here the lot total is a single line that counts pieces, 002 for the two halves, in place of
    // the summary tables of other layouts. Rules are 45 wide.
    EXPECT_TEXTO(recebido(QStringLiteral("lpt1.prn")),
                 CRLF + traco(QLatin1Char('='), 45) + QStringLiteral("Data do Abate: 09/03/2026") + CRLF +
                     QStringLiteral(" 06:50 Linha de Producao: LINHA 1") + CRLF + CRLF +
                     QStringLiteral("Usuario: operador_bal      09/03/2026 07:05     ") + CRLF + traco45 + CRLF +
                     QStringLiteral("No. Lote: 102           Sequencia:2   ") + CRLF +
                     QStringLiteral("0001  125.4 | 0002  123.6 | =  249.0  S BOI     ") + CRLF + traco45 + CRLF +
                     QStringLiteral("Lote: 102  Pecas: 002   Peso:   249.0 Kg") + CRLF + traco45 + CRLF);
    // The port given in the parameters is ignored by this layout, which writes to LPT1 and LPT2
    // instead.
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("romaneio.prn"))));

    const auto faixa = r.imprimeRomaneio(cabecalho());
    ASSERT_TRUE(faixa.has_value());
    const QStringList linhas = recebido(QStringLiteral("lpt2.prn")).split(CRLF);
    // The reprint resembles layout E's header but is not identical: the lot line reads "LOTE : 102
    // " here and "LOTE  :102 " there. A change to one layout should be checked against both.
    EXPECT_TEXTO(linhas[3], QStringLiteral("EXTRATO DE ABATE    FRIGORIFICO MODELO  "));
    EXPECT_TEXTO(linhas[6], QStringLiteral("LOTE : 102 "));
    EXPECT_TEXTO(linhas[14], QStringLiteral("0001  125.4 | 0002  123.6 =  249.0 BOI  "));
    EXPECT_TEXTO(linhas[16], QStringLiteral("PECAS: 0002"));
    // The mean of one animal is its own weight, and 249.0 / 15 gives the 16.6 @.
    EXPECT_TEXTO(linhas[17], QStringLiteral("PESO:   249.0 Kg (MEDIA  249.0 Kg16.6 @)"));
    EXPECT_TEXTO(linhas[25], QString(18, QLatin1Char(' ')) + QStringLiteral("  0001   249.0"));
    EXPECT_TEXTO(linhas[28], traco(QLatin1Char('.'), 45));
    EXPECT_EQ(linhas.size(), 38);
}

} // namespace
