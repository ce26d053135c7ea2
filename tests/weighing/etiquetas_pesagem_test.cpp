// Carcass labels printed by the weighing steps, after the carcass is stored: the demo plant's ZPL
// label into a file port, one label per half or one per carcass, a dead printer and a missing
// layout that say so without un-storing anything.
#include "data/guard.h"
#include "data/query.h"
#include "labels/printer_port.h"
#include "labels/tf_visualizaetiqueta.h"
#include "lots/tf_pesagemabate.h"
#include "support/run_until.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/after/etiquetas_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <sys/stat.h>

#include <cmath>

namespace {

class EtiquetasPesagemTest : public WeighingTest
{
protected:
    int carcacas()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem c JOIN vegra_pec.lote_abate l "
                                     "USING (id_lote_abate) WHERE l.numero_lote = '104'"))
            .toInt();
    }

    QString mensagens() const { return dialogsScript->texts().join(QStringLiteral(" | ")); }
};

TEST_F(EtiquetasPesagemTest, LabelsFollowTheStoredWeightsOnePerHalfOrOnePerCarcass)
{
    struct Caso
    {
        const char* quando;
        QList<QByteArray> aposPrimeira; // what the label file holds after the first half
        QList<QByteArray> aposCarcaca;  // and once the carcass is stored
    } casos[] = {
        // One label per half: banda 1 with the first weight, banda 2 with the second.
        {"C", {"BANDA 1", "120,5 kg"}, {"BANDA 2", "130,0 kg"}},
        // Otherwise one label of the whole carcass once it is stored.
        {"F", {}, {"CARCAÇA INTEIRA", "250,5 kg"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quando);
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET quando_imp_etq_carcaca_abate = '%1'")
                .arg(QString::fromLatin1(c.quando)));
        QFile::remove(etiquetas());
        TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
        pesa(t, 1, 120.5);
        t.RegistraPrimeiroPeso();
        const QByteArray primeira = etiquetasImpressas();
        if (c.aposPrimeira.isEmpty()) {
            EXPECT_TRUE(primeira.isEmpty()) << primeira.constData();
        }
        for (const QByteArray& texto : c.aposPrimeira)
            EXPECT_TRUE(primeira.contains(texto)) << texto.constData() << " not in " << primeira.constData();

        pesa(t, 2, 130.0);
        t.RegistraSegundoPeso();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        const QByteArray depois = etiquetasImpressas().mid(primeira.size());
        EXPECT_EQ(depois.count("^XA"), 1) << depois.constData();
        for (const QByteArray& texto : c.aposCarcaca)
            EXPECT_TRUE(depois.contains(texto)) << texto.constData() << " not in " << depois.constData();
        // The bar code is the stored carcass's id.
        const QByteArray id = scalar(QStringLiteral("SELECT lpad(max(id_carcaca_pesagem)::text, 10, '0') "
                                                    "FROM vegra_pec.carcaca_pesagem"))
                                  .toString()
                                  .toLatin1();
        EXPECT_TRUE(depois.contains("^FD" + id + "^FS")) << depois.constData();
        EXPECT_TRUE(dialogsScript->texts().isEmpty()) << mensagens().toStdString();
        sql(QStringLiteral("DELETE FROM vegra_pec.carcaca_pesagem"));
        list.reset();
    }
}

// The labels need no weighing screen: the plant's parameters and the date come with each call.
TEST_F(EtiquetasPesagemTest, AStoredCarcasssLabelPrintsWithoutAScreen)
{
    const QString id = scalar(QStringLiteral("SELECT min(c.id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem c "
                                             "JOIN vegra_pec.lote_abate l USING (id_lote_abate) "
                                             "WHERE l.numero_lote = '103' AND c.peso2 > 0"))
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    // The demo plant's label parameters.
    ParametrosEtiquetas p;
    p.semRastreabilidade = 1;
    p.idLayoutAbate = 1;
    p.portaAbate = QStringLiteral("ETIQUETA_ABATE");
    EXPECT_TRUE(EtiquetasPesagem::naPesagem(p, false));
    EXPECT_FALSE(EtiquetasPesagem::naPesagem(p, true)) << "never while a reversal is being generated";
    EXPECT_FALSE(EtiquetasPesagem::rastreadaSimultanea(p));

    EtiquetasPesagem etiquetas;
    etiquetas.imprimePesagem(p, QDate::currentDate(), id.toDouble(), 0);
    const QByteArray impresso = etiquetasImpressas();
    EXPECT_EQ(impresso.count("^XA"), 1) << impresso.constData();
    EXPECT_TRUE(impresso.contains("CARCAÇA INTEIRA")) << impresso.constData();
    EXPECT_TRUE(impresso.contains("^FD" + id.rightJustified(10, QLatin1Char('0')).toLatin1() + "^FS"))
        << impresso.constData();
    EXPECT_EQ(screen, nullptr) << "no weighing screen was made";
    EXPECT_TRUE(dialogsScript->texts().isEmpty()) << mensagens().toStdString();
}

TEST_F(EtiquetasPesagemTest, ADeadPrinterSaysSoAfterTheTimeOutAndTheCarcassStaysStored)
{
    // A printer that takes nothing: a FIFO nobody reads.
    const QString fifo = path(QStringLiteral("impressora"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(writePortMap({}));
    QFile mapa(path(QStringLiteral("ports.map")));
    ASSERT_TRUE(mapa.open(QIODevice::WriteOnly | QIODevice::Truncate));
    mapa.write("ETIQUETA_ABATE=" + fifo.toLocal8Bit() + "\n");
    mapa.close();
    const int anterior = station::tempoLimiteImpressora();
    station::setTempoLimiteImpressora(300);

    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    pesa(t, 2, 130.0);
    t.RegistraSegundoPeso();
    station::setTempoLimiteImpressora(anterior);

    EXPECT_EQ(carcacas(), 1);
    // The label's own error message, naming the port; nothing else fails.
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Erro ao Imprimir Etiqueta")) &&
                mensagens().contains(QStringLiteral("ETIQUETA_ABATE da impressora")))
        << mensagens().toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(mensagens().contains(QStringLiteral("Problemas ao registrar"))) << mensagens().toStdString();
    // The line goes on: the next record is ready.
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0003"));
}

TEST_F(EtiquetasPesagemTest, AMissingLayoutSaysSoAndSkipsNothingThatFollowsTheStoredWeight)
{
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET id_layout_etq_abate = NULL"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    pesa(t, 2, 130.0);
    t.RegistraSegundoPeso();

    EXPECT_EQ(carcacas(), 1);
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Verifique a existência do Layout Informado(0)!")))
        << mensagens().toStdString();
    EXPECT_TRUE(etiquetasImpressas().isEmpty());
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0003"));
}

TEST_F(EtiquetasPesagemTest, SimultaneousPrintingWarnsWhenTheStationLacksItsSecondPrinter)
{
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET etq_abate_sem_rastreabilidade = 0, "
                       "local_imp_etq_rastreabilidade = 1, modo_classificacao_final = 0, "
                       "utiliza_etiquetas_simultaneas = 1, layout_etiqueta_classificacao = 1, imprimir_p1_traseiro = 1"));
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET porta_impressora_1 = 'LPT1', porta_impressora_2 = NULL"));
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    EXPECT_TRUE(t.pnlImpressaoSimultanea->isVisibleTo(&t));
    EXPECT_EQ(t.CbImpressora1->currentText(), QStringLiteral("LPT1"));
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Atenção! Porta Impressora#2 não informada nos parâmetros da Estação de Trabalho BALANCA01")))
        << mensagens().toStdString();
    // Choosing a port on the drop-down runs the checks again.
    const int antes = dialogsScript->texts().size();
    t.CbImpressora2->setCurrentText(QStringLiteral("LPT2"));
    EXPECT_GT(dialogsScript->texts().size(), antes);
}

TEST_F(EtiquetasPesagemTest, TheLastCarcasssLabelIsDrawnOnScreenAsThePrinterWouldPrintIt)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    ASSERT_TRUE(t.btnVisualizarEtiqueta->isVisibleTo(&t));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    pesa(t, 2, 130.0);
    t.RegistraSegundoPeso();
    const QByteArray impressa = etiquetasImpressas();

    QList<QImage> imagens;
    QStringList avisos;
    dialogsScript->answerScreen([&](QDialog& d) {
        auto& tela = dynamic_cast<TF_VisualizaEtiqueta&>(d);
        // The drawing arrives from a worker while the dialog is up.
        EXPECT_TRUE(runUntil([&] { return !tela.desenhando(); }, 10000));
        imagens = tela.imagens();
        avisos = tela.avisos();
        return int(QDialog::Rejected);
    });
    t.btnVisualizarEtiqueta->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(imagens.size(), 1);
    // The demo label is 812 x 609 dots at 203 dpi, with ink on it; every command is one the drawing knows.
    EXPECT_EQ(imagens[0].size(), QSize(812, 609));
    int pretos = 0;
    for (int y = 0; y < imagens[0].height(); ++y)
        for (int x = 0; x < imagens[0].width(); ++x)
            pretos += qGray(imagens[0].pixel(x, y)) < 128;
    EXPECT_GT(pretos, 1000);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    // Looking prints nothing.
    EXPECT_EQ(etiquetasImpressas(), impressa);
}

} // namespace
