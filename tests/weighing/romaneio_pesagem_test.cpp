// The lot's tape report printed by the weighing screen: the header when the weighing opens, a line
// for each weighed half after it is stored, appended to the port (a file here).
#include "data/guard.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "support/weighing_fixture.h"
#include "labels/printer_port.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/tf_pesagemabatedetalheparametro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <QCoreApplication>
#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The heads-to-reprint screen answered with n heads, closed by Enter or, with fechada, by its close
// button.
void respondeCabecas(ScriptedDialogs& dialogos, int n, bool fechada = false)
{
    dialogos.answerScreen([n, fechada](QDialog& d) {
        auto& p = dynamic_cast<TF_PesagemAbateDetalheParametro&>(d);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Informe a Quantidade de Cabeças"));
        p.SpinEdit1->setValue(n);
        if (fechada)
            return int(QDialog::Rejected);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&p, &enter);
        return p.result();
    });
}

class RomaneioPesagemTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(imprimeFitaEmArquivo());
        // The opening asks nothing for an empty lot; any other question is answered No.
    }
};

TEST_F(RomaneioPesagemTest, TheTapeGetsTheHeaderThenALineForEachStoredHalf)
{
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    t.CheckBox2->setChecked(false);
    station::guard([&] { t.SpeedButton1Click(); });
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QByteArray cabecalho = fita();
    EXPECT_TRUE(cabecalho.contains("104")) << cabecalho.constData();

    const int i = t.DBLookupComboBox1->findText(QStringLiteral("BOI"));
    t.DBLookupComboBox1->setCurrentIndex(i);
    if (t.Q_Especie->recNo() != i)
        t.Q_Especie->moveTo(i);
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    const QByteArray primeira = fita().mid(cabecalho.size());
    EXPECT_FALSE(primeira.isEmpty());
    pesa(t, 2, 130.0);
    t.RegistraSegundoPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QByteArray linhas = fita().mid(cabecalho.size());
    EXPECT_TRUE(linhas.contains("120") && linhas.contains("130")) << linhas.constData();
    // Printed lines are marked on the stored carcass.
    EXPECT_EQ(scalar(QStringLiteral("SELECT impresso FROM vegra_pec.carcaca_pesagem c JOIN vegra_pec.lote_abate l "
                                    "USING (id_lote_abate) WHERE l.numero_lote = '104'"))
                  .toInt(),
              1);
}

TEST_F(RomaneioPesagemTest, ImprimirRomaneioAsksHowManyOfTheLastCarcassesAndPrintsThem)
{
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("103"));
    t.CheckBox2->setChecked(false);
    // Lot 103 has carcasses: the opening asks whether to reprint the report; No prints the header.
    dialogsScript->answer(dialogs::Button::No);
    station::guard([&] { t.SpeedButton1Click(); });
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QByteArray antes = fita();

    // No heads: nothing more on the tape.
    dialogsScript->clear();
    respondeCabecas(*dialogsScript, 0);
    t.SpeedButton11->click();
    EXPECT_EQ(fita(), antes);
    EXPECT_EQ(dialogsScript->unexpected(), 0);

    // The last two carcasses, the screen closed rather than confirmed (its number stands): a fresh
    // header and two carcass lines; both head counters take the number.
    respondeCabecas(*dialogsScript, 2, true);
    t.SpeedButton11->click();
    EXPECT_EQ(dialogsScript->unexpected(), 0);
    EXPECT_EQ(t.qde_cabeca, 2);
    EXPECT_EQ(t.conta_cabeca, 2);
    // The reprint prints on its worker.
    t.relatorioFita().impressora().aguarda();
    QCoreApplication::processEvents();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QByteArray impresso = fita().mid(antes.size());
    EXPECT_TRUE(impresso.contains("103")) << impresso.constData();
    const QStringList ultimas = [&] {
        QStringList l;
        for (const QVariant& v : QVariantList{scalar(QStringLiteral(
                 "SELECT string_agg(lpad(carcaca1::text, 4, '0'), ',' ORDER BY id_carcaca_pesagem DESC) FROM (SELECT * "
                 "FROM vegra_pec.carcaca_pesagem c JOIN vegra_pec.lote_abate l USING (id_lote_abate) WHERE "
                 "l.numero_lote = '103' ORDER BY id_carcaca_pesagem DESC LIMIT 2) x"))})
            l << v.toString().split(QLatin1Char(','));
        return l;
    }();
    ASSERT_EQ(ultimas.size(), 2);
    // Their lines, oldest first, and no other carcass's.
    const qsizetype a = impresso.indexOf("\n" + ultimas[1].toLatin1() + " ");
    const qsizetype b = impresso.indexOf("\n" + ultimas[0].toLatin1() + " ");
    EXPECT_TRUE(a >= 0 && b > a) << impresso.constData();
    EXPECT_EQ(impresso.count("\n0"), 2) << impresso.constData();
}

// Layout F: leaving a lot (F10 here) prints the first tape's subtotal and the lot's whole report on
// the second tape, while the screen is still on that lot.
TEST_F(RomaneioPesagemTest, OnLayoutFLeavingALotPrintsItsWholeReportOnTheSecondTape)
{
    ASSERT_NO_FATAL_FAILURE(imprimeFitasLayoutF());
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("103"));
    t.CheckBox2->setChecked(false);
    station::guard([&] { t.SpeedButton1Click(); });
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QByteArray fita1 = impresso("lpt1.txt");
    t.SpeedButton8Click();
    t.relatorioFita().impressora().aguarda();
    QCoreApplication::processEvents();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.idLote(), lotId(QStringLiteral("104")));
    EXPECT_TRUE(impresso("lpt1.txt").mid(fita1.size()).contains("Lote: 103 ")) << impresso("lpt1.txt").constData();
    const QByteArray fita2 = impresso("lpt2.txt");
    EXPECT_TRUE(fita2.contains("EXTRATO DE ABATE")) << fita2.constData();
    EXPECT_TRUE(fita2.contains("LOTE : 103")) << fita2.constData();
    // Every carcass of the lot left, none of the next.
    const int carcacas =
        scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
               {lotId(QStringLiteral("103"))})
            .toInt();
    EXPECT_EQ(fita2.count(" | "), carcacas) << fita2.constData();
    EXPECT_TRUE(impresso("romaneio.txt").isEmpty());
}

// A carcass the database refuses: the tape gets the lot's subtotal (not the grand total's title)
// and the operator the refusal.
TEST_F(RomaneioPesagemTest, ARefusedCarcassPrintsTheLotsSubtotal)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    sql(QStringLiteral("CREATE FUNCTION public.recusa_segunda() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF NEW.peso2 > 0 THEN RAISE EXCEPTION 'segunda banda recusada'; END IF; RETURN NEW; END $$; "
                       "CREATE TRIGGER recusa_segunda BEFORE UPDATE ON vegra_pec.carcaca_pesagem "
                       "FOR EACH ROW EXECUTE FUNCTION public.recusa_segunda()"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QByteArray antes = fita();
    pesa(t, 2, 130.0);
    t.RegistraSegundoPeso();
    const QString todas = errors.join(QLatin1Char('\n')) + dialogsScript->texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(todas.contains(QStringLiteral("segunda banda recusada"))) << todas.toStdString();
    const QByteArray depois = fita().mid(antes.size());
    EXPECT_TRUE(depois.contains("TOTALIZACAO DE LOTE")) << depois.constData();
    EXPECT_FALSE(depois.contains("TOTAL GERAL")) << depois.constData();
}

// A tape printer on a FIFO: everything written to it, read by a thread of its own, as a printer
// takes its data; stopped by the test.
class LeitorFita
{
public:
    explicit LeitorFita(QString fifo) : fifo_(std::move(fifo)), thread_([this] { le(); }) {}
    ~LeitorFita()
    {
        parar_ = true;
        // Wakes a reader waiting for a writer.
        const int fd = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
        thread_.join();
    }
    QByteArray lido()
    {
        std::lock_guard<std::mutex> l(m_);
        return lido_;
    }

private:
    void le()
    {
        while (!parar_) {
            const int fd = ::open(QFile::encodeName(fifo_).constData(), O_RDONLY);
            if (fd < 0)
                return;
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
                std::lock_guard<std::mutex> l(m_);
                lido_.append(buffer, n);
            }
            ::close(fd);
        }
    }

    QString fifo_;
    std::atomic<bool> parar_{false};
    std::mutex m_;
    QByteArray lido_;
    std::thread thread_;
};

class ReimpressaoTest : public RomaneioPesagemTest
{
protected:
    void SetUp() override
    {
        RomaneioPesagemTest::SetUp();
        tempoAnterior_ = station::tempoLimiteImpressora();
        station::setTempoLimiteImpressora(500);
    }
    void TearDown() override
    {
        list.reset();
        station::setTempoLimiteImpressora(tempoAnterior_);
        RomaneioPesagemTest::TearDown();
    }

    // Lot 104 open with one carcass stored (its lines on the tape file), then the tape moved to a
    // FIFO.
    TF_PesagemAbateDetalhe& abreComUmaCarcaca()
    {
        TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
        pesa(t, 1, 120.5);
        t.RegistraPrimeiroPeso();
        pesa(t, 2, 118.0);
        t.RegistraSegundoPeso();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(mkfifo(QFile::encodeName(fifo()).constData(), 0600), 0);
        writePortMap({QStringLiteral("ROMANEIO=") + fifo()});
        return t;
    }
    QString fifo() const { return path(QStringLiteral("fita.fifo")); }

private:
    int tempoAnterior_ = 5000;
};

TEST_F(ReimpressaoTest, TheReprintPrintsOnAWorkerAndADeadPrinterIsSaidOnTheScreen)
{
    TF_PesagemAbateDetalhe& t = abreComUmaCarcaca();
    // Nobody reads the FIFO: the printer does not answer.
    respondeCabecas(*dialogsScript, 1);
    t.SpeedButton11->click();
    // The screen is back while the worker still waits for the printer.
    EXPECT_TRUE(t.relatorioFita().impressora().imprimindo());
    t.relatorioFita().impressora().aguarda();
    EXPECT_TRUE(errors.isEmpty()) << "said from the worker";
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Problemas ao abrir a porta ROMANEIO")))
        << errors.first().toStdString();
}

TEST_F(ReimpressaoTest, ALineOfTheWeighingWaitsForTheReprintSoTheTapeKeepsItsOrder)
{
    TF_PesagemAbateDetalhe& t = abreComUmaCarcaca();
    QByteArray lido;
    {
        LeitorFita impressora(fifo());
        respondeCabecas(*dialogsScript, 1);
        t.SpeedButton11->click();
        // The next carcass, while the reprint may still be printing.
        t.IniciaRegistro();
        pesa(t, 1, 121.0);
        t.RegistraPrimeiroPeso();
        pesa(t, 2, 119.0);
        t.RegistraSegundoPeso();
        t.relatorioFita().impressora().aguarda();
        QCoreApplication::processEvents();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        lido = impressora.lido();
    }
    // The reprint whole (its header and carcass 0001), then the new line (carcass 0003).
    const qsizetype reimpresso = lido.indexOf("\n0001 ");
    const qsizetype nova = lido.indexOf("0003");
    EXPECT_GE(reimpresso, 0) << lido.constData();
    EXPECT_GT(nova, reimpresso) << lido.constData();
    EXPECT_TRUE(lido.contains("104")) << lido.constData();
}

} // namespace
