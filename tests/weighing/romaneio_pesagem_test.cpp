// The lot's tape report printed by the weighing screen: the header when the weighing opens, a line
// for each weighed half after it is stored, appended to the port (a file here).
#include "data/guard.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "support/weighing_fixture.h"
#include "labels/printer_port.h"
#include "weighing/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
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

    // Cancelled: nothing more on the tape.
    dialogsScript->clear();
    dialogsScript->answer(dialogs::Button::Cancel);
    t.SpeedButton11->click();
    EXPECT_EQ(fita(), antes);

    // The last two carcasses: a fresh header and two carcass lines.
    dialogsScript->answerInput(QStringLiteral("2"));
    t.SpeedButton11->click();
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
    dialogsScript->answerInput(QStringLiteral("1"));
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
        dialogsScript->answerInput(QStringLiteral("1"));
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
