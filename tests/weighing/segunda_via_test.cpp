// A second copy of a stored carcass's label, asked for by its slaughter sequence: the weighing
// label printed in the background on its own connection, or the final-classification labels on
// both printers; the order on a shared port, the library's exit and a dead printer.
#include "data/data_base.h"
#include "data/database.h"
#include "data/query.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/printer_port.h"
#include "labels/vez_porta.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/mensagem_padrao.h"
#include "support/weighing_fixture.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/tf_pesagemabatedetalhesegundavia.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <sys/stat.h>

namespace {

// Runs the weighing screen on lot 104 with real weighings and compares what reaches the printer
// ports, the reprint table and the message windows. A test usually stores a carcass under a
// slaughter sequence with carcacaNaSequencia, opens the reprint dialog on that sequence with
// segundaVia, then calls terminaImpressoes before it looks at any result, because the labels are
// printed by background threads. What a carcass's first label put on the port is excluded by
// taking the output's size or content beforehand.
class SegundaViaTest : public WeighingTest
{
protected:
    // The responder is wrapped after the base class has set up its own, so the one saved in
    // anterior_ is the fixture's. The lambda reads anterior_ only when a dialog comes, by which
    // time the assignment has been made.
    void SetUp() override
    {
        WeighingTest::SetUp();
        // The background printer's messages come as message windows: their texts are kept here.
        anterior_ = dialogs::setResponder([this](const dialogs::Request& r) {
            // Only a modal TF_MensagemPadrao is answered here, with OK, and its text kept. Any
            // other request, the reprint dialog included, goes on to the earlier responder, so
            // scripted answers still work.
            if (r.kind == dialogs::Kind::ModalScreen)
                if (auto* janela = dynamic_cast<TF_MensagemPadrao*>(r.dialog)) {
                    janelas << janela->lblMsg->text();
                    return dialogs::Answer{dialogs::Button::Ok, {}, int(QDialog::Accepted)};
                }
            return anterior_(r);
        });
    }
    void TearDown() override
    {
        // Background printers are ended first, while the responder still points to a live fixture
        // and before the base class takes down what they work with. Restoring the responder
        // earlier would let a late message miss janelas.
        TGeraEtiquetaTesteira::encerraTodas();
        dialogs::setResponder(anterior_);
        WeighingTest::TearDown();
    }

    // One carcass of lot 104 weighed and stored (its label printed as usual), and put in the day's
    // slaughter registry under `sequencia`. Returns its id.
    qlonglong carcacaNaSequencia(TF_PesagemAbateDetalhe& t, int sequencia, double peso1, double peso2,
                                 const QString& cracha = {})
    {
        // Both halves go through the screen's own registration, so the carcass is stored as in
        // production. The highest id is then the new carcass, which holds because nothing else
        // inserts carcasses between the second weight and the query.
        pesa(t, 1, peso1);
        t.RegistraPrimeiroPeso();
        pesa(t, 2, peso2);
        t.RegistraSegundoPeso();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        const qlonglong id =
            scalar(QStringLiteral("SELECT max(id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem")).toLongLong();
        // Every classification the look-up joins.
        sql(QStringLiteral(
                "UPDATE vegra_pec.carcaca_pesagem SET "
                "id_classificacao_pesagem = coalesce(id_classificacao_pesagem, (SELECT min(id_classificacao_pesagem) "
                "FROM vegra_pec.classificacao_pesagem)), "
                "id_tipificacao_carcaca = coalesce(id_tipificacao_carcaca, (SELECT min(id_tipificacao_carcaca) "
                "FROM vegra_pec.tipificacao_carcaca)), "
                "id_qualidade_carcaca = coalesce(id_qualidade_carcaca, (SELECT min(id_qualidade_carcaca) "
                "FROM vegra_pec.qualidade_carcaca)), "
                "id_tipificacao_gado = coalesce(id_tipificacao_gado, (SELECT min(id_tipificacao_gado) "
                "FROM vegra_pec.tipificacao_gado)) "
                "WHERE id_carcaca_pesagem = %1")
                .arg(id));
        // The registry row takes its lot from the stored carcass and its company and date from the
        // screen, the values a sequence is searched by. An empty badge is stored as NULL, not as
        // an empty string.
        db->exec(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                                "sequencia_abate, cracha, id_carcaca_pesagem) "
                                "SELECT $1, id_lote_abate, $2, $3, $4, id_carcaca_pesagem "
                                "FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $5"),
                 {t.codigoEmpresa(), t.dataAbate(), sequencia, cracha.isEmpty() ? QVariant() : QVariant(cracha), id});
        return id;
    }

    // The reprint dialog opened from the screen, the sequence typed and the field left; `depois`
    // looks at the dialog and presses what it presses.
    void segundaVia(TF_PesagemAbateDetalhe& t, const QString& sequencia,
                    const std::function<void(TF_PesagemAbateDetalheSegundaVia&)>& depois)
    {
        // The answer is queued before the click, since the click is what opens the dialog. The
        // script fires FormShow and the field's exit itself, setting the text in between: the
        // look-up runs on leaving the field. An exception there is caught by the guard and ends up
        // in errors, so `depois` still runs and can examine the dialog after a failed look-up.
        dialogsScript->answerScreen([&](QDialog& d) {
            auto& dialogo = dynamic_cast<TF_PesagemAbateDetalheSegundaVia&>(d);
            dialogo.FormShow();
            dialogo.edtEtiqueta->setText(sequencia);
            station::guard([&] { dialogo.edtEtiquetaExit(); });
            depois(dialogo);
            return dialogo.result();
        });
        t.btnSegundaVia->click();
    }

    // Every background printer ended and its messages shown.
    void terminaImpressoes()
    {
        // The order matters: a printer posts its message to the screen thread, so the threads must
        // have finished before the posted events are delivered. Checking janelas without this step
        // could miss a message that is still in the queue.
        TGeraEtiquetaTesteira::aguardaTodas();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Counts the recorded copies of one kind over the whole table, so the number accumulates
    // within a test. 'P' is the weighing label and 'C' the final-classification labels.
    int reimpressoes(const QString& tipo = QStringLiteral("P"))
    {
        return scalar(QStringLiteral(
                          "SELECT count(*) FROM vegra_pec.reimpressao_etiqueta_abate WHERE tipo_etiqueta = '%1'")
                          .arg(tipo))
            .toInt();
    }

    // Points ETIQUETA_ABATE at a FIFO nobody reads: a printer that takes nothing.
    void impressoraMorta()
    {
        // Opening a FIFO for writing finds no reader, so the printer's time limit has to end the
        // wait. The map is truncated, which leaves ETIQUETA_ABATE as its only port. The ASSERTs
        // leave just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        const QString fifo = path(QStringLiteral("impressora"));
        ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        QFile mapa(path(QStringLiteral("ports.map")));
        ASSERT_TRUE(mapa.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mapa.write("ETIQUETA_ABATE=" + fifo.toLocal8Bit() + "\n");
    }

    // The label's field carrying the carcass id, padded with zeros to ten digits: id 57 gives
    // ^FD0000000057^FS. With the field's start and end included, the id cannot match as part of a
    // longer number.
    static QByteArray codigoBarras(qlonglong id)
    {
        return "^FD" + QByteArray::number(id).rightJustified(10, '0') + "^FS";
    }

    QStringList janelas;

private:
    dialogs::Responder anterior_;
};

TEST_F(SegundaViaTest, TheWeighingLabelOfTheSequenceIsPrintedAgainInTheBackgroundByOkOrF8AndRecorded)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    const qlonglong id = carcacaNaSequencia(t, 15, 120.5, 130.0);
    // The dialog shows the lot's sequence in four digits, so sequence 7 is expected as "0007".
    const QString lote =
        QStringLiteral("%1").arg(int(t.lote().sequencia.value_or(0)), 4, 10, QLatin1Char('0'));

    // The button and the F8 action must do the same, so the same carcass is reprinted once by
    // each. Both rounds leave a row in the reprint table, which is why two are expected below.
    for (const bool porF8 : {false, true}) {
        SCOPED_TRACE(porF8 ? "F8" : "OK");
        const QByteArray antes = etiquetasImpressas();
        segundaVia(t, QStringLiteral("15"), [&](TF_PesagemAbateDetalheSegundaVia& d) {
            EXPECT_TRUE(d.SpeedButton2->isEnabled());
            EXPECT_EQ(d.lblSequenciaLote->text(), lote);
            // 120.5 + 130.0 = 250.5, shown with three decimals and a point on the dialog but as
            // "250,5 kg" on the label.
            EXPECT_EQ(d.lblPesoBruto->text(), QStringLiteral("250.500"));
            // The request is read before the button is pressed, so these values come from the
            // look-up alone. Half 0 means the whole carcass, matching the "CARCAÇA INTEIRA"
            // expected on the paper.
            const TEtiqueta& e = d.requisicao();
            EXPECT_TRUE(e.imprimeTesteira);
            EXPECT_EQ(e.qtdEtiquetas, 1);
            EXPECT_EQ(e.banda, 0);
            EXPECT_EQ(e.numeroCaixa, QStringLiteral("ISENTO"));
            EXPECT_EQ(e.portaImpressora, QStringLiteral("ETIQUETA_ABATE"));
            EXPECT_TRUE(e.codigoEmpresa.isNull()) << "the weighing label carries no company either";
            EXPECT_EQ(e.idCarcacaPesagem.toLongLong(), id);
            if (porF8)
                d.Configurar1->trigger();
            else
                d.SpeedButton2->click();
        });
        terminaImpressoes();
        // Only the bytes added in this round are examined. The carcass's first label and the
        // previous round's copy carry the same barcode and would otherwise satisfy the checks.
        const QByteArray nova = etiquetasImpressas().mid(antes.size());
        EXPECT_EQ(nova.count("^XA"), 1) << nova.constData();
        // The whole carcass, with the weights as stored.
        EXPECT_TRUE(nova.contains("CARCAÇA INTEIRA")) << nova.constData();
        EXPECT_TRUE(nova.contains("250,5 kg")) << nova.constData();
        EXPECT_TRUE(nova.contains(codigoBarras(id))) << nova.constData();
        EXPECT_TRUE(janelas.isEmpty()) << janelas.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Who, when, where and which carcass, once per copy.
    const db::Result r = db->exec(
        QStringLiteral("SELECT id_carcaca_pesagem, banda, codigo_empresa, data_abate = $1, usuario = session_user, "
                       "estacao_trabalho, porta_impressao, data_reimpressao IS NOT NULL "
                       "FROM vegra_pec.reimpressao_etiqueta_abate ORDER BY 1"),
        {t.dataAbate()});
    ASSERT_EQ(r.rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.value(i, 0).toLongLong(), id);
        EXPECT_EQ(r.value(i, 1).toInt(), 0);
        EXPECT_EQ(r.value(i, 2).toInt(), t.codigoEmpresa());
        EXPECT_TRUE(r.value(i, 3).toBool());
        EXPECT_TRUE(r.value(i, 4).toBool());
        EXPECT_EQ(r.value(i, 5).toString(), QStringLiteral("BALANCA01"));
        EXPECT_EQ(r.value(i, 6).toString(), QStringLiteral("ETIQUETA_ABATE"));
        EXPECT_TRUE(r.value(i, 7).toBool());
    }
    // The stored weights are untouched.
    EXPECT_EQ(scalar(QStringLiteral("SELECT (peso1 + peso2)::text FROM vegra_pec.carcaca_pesagem WHERE "
                                    "id_carcaca_pesagem = %1")
                         .arg(id))
                  .toString(),
              QStringLiteral("250.5"));
}

TEST_F(SegundaViaTest, ASequenceNotOfTheDayAndCompanyOrWithoutItsClassificationsIsNotFoundAndPrintsNothing)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    const qlonglong id = carcacaNaSequencia(t, 15, 120.5, 130.0);
    // The first two cases spoil one condition of the look-up each, and the third asks for a
    // sequence nobody has. An empty `sql` means the stored data stays as it is.
    struct Caso
    {
        const char* nome;
        QString sql; // run before the look-up
        QString sequencia;
    } casos[] = {
        {"another day",
         QStringLiteral("UPDATE vegra_pec.registro_abate SET data_abate = data_abate - 1 "
                        "WHERE id_carcaca_pesagem = %1")
             .arg(id),
         QStringLiteral("15")},
        {"no quality",
         QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET id_qualidade_carcaca = NULL "
                        "WHERE id_carcaca_pesagem = %1")
             .arg(id),
         QStringLiteral("15")},
        {"another sequence", QString(), QStringLiteral("16")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The change is made inside a transaction that is rolled back at the end of the round, so
        // the "no quality" case starts with the registry date intact. Until then it can be seen
        // only on the connection that made it.
        if (!c.sql.isEmpty())
            sql(QStringLiteral("BEGIN; ") + c.sql);
        // The script's texts are emptied as well, so the "não Encontrada" message checked below
        // must come from this round.
        dialogsScript->clear();
        const QByteArray antes = etiquetasImpressas();
        segundaVia(t, c.sequencia, [&](TF_PesagemAbateDetalheSegundaVia& d) {
            EXPECT_FALSE(d.SpeedButton2->isEnabled());
            EXPECT_EQ(d.lblPesoBruto->text(), QStringLiteral("0.0"));
            EXPECT_TRUE(d.lblSequenciaLote->text().isEmpty());
            EXPECT_FALSE(d.requisicao().imprimeTesteira);
            // F8 is triggered although the button is disabled: the action must refuse by itself
            // when there is no label to print.
            d.Configurar1->trigger();
        });
        terminaImpressoes();
        EXPECT_TRUE(dialogsScript->texts().contains(QStringLiteral("Sequencia de Abate não Encontrada!")))
            << dialogsScript->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(etiquetasImpressas(), antes);
        if (!c.sql.isEmpty())
            sql(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(reimpressoes(), 0);
}

TEST_F(SegundaViaTest, AFieldListLabelGoesOutAsOneTextAndAMissingLayoutPrintsNothing)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    const qlonglong id = carcacaNaSequencia(t, 15, 120.5, 130.0);
    // A layout made of a query and a list of fields. The 'V' fields take the query's columns
    // CARCACA and PESO and the 'C' field is the fixed text between them, so carcass 57 weighing
    // 250.5 goes out as "57|250.5" and a line end.
    sql(QStringLiteral(
        "INSERT INTO vegra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout) VALUES "
        "(42, 'Pesagem texto', 'SELECT id_carcaca_pesagem::text AS carcaca, (peso1 + peso2)::text AS peso "
        "FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = :ID_CARCACA_PESAGEM', 1, NULL)"));
    const int registro = scalar(QStringLiteral("INSERT INTO vegra_ven.layout_exp_registro (id_layout_exp, ordem, fixo) "
                                               "VALUES (42, 1, 0) RETURNING id_layout_exp_registro"))
                             .toInt();
    sql(QStringLiteral("INSERT INTO vegra_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, conteudo, "
                       "elimina_espaco_vazio) VALUES (%1, 1, 'V', 'CARCACA', 0), (%1, 2, 'C', '|', 0), "
                       "(%1, 3, 'V', 'PESO', 0)")
            .arg(registro));
    // `registrados` is the running total in the table, not the copies of one case: the first case
    // records one, and the missing layout adds none, so it stays at 1.
    struct Caso
    {
        const char* layout;
        QByteArray impresso; // what the port gets
        QString janela;      // the message shown, if any
        // The layout is put into the UPDATE unquoted, so "NULL" clears the setting. The message
        // then names the missing layout as 0.
        int registrados;
    } casos[] = {
        {"42", QByteArray::number(id) + "|250.5\r\n", QString(), 1},
        {"NULL", QByteArray(), QStringLiteral("Verifique a existência do Layout Informado(0)!"), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        janelas.clear();
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET id_layout_etq_abate = %1")
                .arg(QString::fromLatin1(c.layout)));
        const QByteArray antes = etiquetasImpressas();
        segundaVia(t, QStringLiteral("15"), [](TF_PesagemAbateDetalheSegundaVia& d) { d.SpeedButton2->click(); });
        terminaImpressoes();
        EXPECT_EQ(etiquetasImpressas().mid(antes.size()), c.impresso);
        EXPECT_EQ(janelas, c.janela.isEmpty() ? QStringList() : QStringList{c.janela});
        EXPECT_EQ(reimpressoes(), c.registrados);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SegundaViaTest, ASequenceThatIsNotANumberIsRefusedAndPrintsNothing)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    carcacaNaSequencia(t, 15, 120.5, 130.0);
    const QByteArray antes = etiquetasImpressas();
    // The text fails in the look-up on leaving the field, before the query opens. The guard puts
    // that error in errors with the typed text in quotes, and F8 pressed afterwards must still
    // print nothing.
    segundaVia(t, QStringLiteral("1x5"), [](TF_PesagemAbateDetalheSegundaVia& d) {
        EXPECT_FALSE(d.SpeedButton2->isEnabled());
        EXPECT_FALSE(d.Q_Etiqueta->isOpen());
        d.Configurar1->trigger();
    });
    terminaImpressoes();
    EXPECT_TRUE(errors.join(QLatin1Char(' ')).contains(QStringLiteral("'1x5'")))
        << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(etiquetasImpressas(), antes);
    EXPECT_EQ(reimpressoes(), 0);
}

TEST_F(SegundaViaTest, WithTwoPrintersTheFinalClassificationLabelsArePrintedAgainAndNoWeighingLabel)
{
    // A field-list layout of the pieces of the badge, and the station's two printers in files.
    sql(QStringLiteral("INSERT INTO vegra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout) VALUES "
                       "(40, 'Classificação final', 'SELECT o AS origem, ''P'' || o || ''-'' || :CRACHA AS peca "
                       "FROM generate_series(1, 3) o ORDER BY o', 1, NULL)"));
    const int registro = scalar(QStringLiteral("INSERT INTO vegra_ven.layout_exp_registro (id_layout_exp, ordem, fixo) "
                                               "VALUES (40, 1, 0) RETURNING id_layout_exp_registro"))
                             .toInt();
    sql(QStringLiteral("INSERT INTO vegra_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, conteudo, "
                       "elimina_espaco_vazio) VALUES (%1, 1, 'V', 'PECA', 0), (%1, 2, 'C', '|', 0)")
            .arg(registro));
    sql(QStringLiteral(
        "UPDATE vegra_pec.parametros SET etq_abate_sem_rastreabilidade = 0, "
        "local_imp_etq_rastreabilidade = 1, modo_classificacao_final = 0, utiliza_etiquetas_simultaneas = 1, "
        "layout_etiqueta_classificacao = 40, imprimir_p1_traseiro = 1, imprimir_p2_dianteiro = 1"));
    sql(QStringLiteral(
        "UPDATE vegra_pcp.parametro_balanca SET porta_impressora_1 = 'CLASSIF1', porta_impressora_2 = 'CLASSIF2'"));
    ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("CLASSIF1=") + path(QStringLiteral("p1.prn")),
                                          QStringLiteral("CLASSIF2=") + path(QStringLiteral("p2.prn"))}));
    // A file that does not exist reads as empty, so a printer that got nothing shows up as a plain
    // mismatch in the comparison.
    auto recebido = [this](const char* nome) {
        QFile f(path(QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // The station's company, as the connection's start-up sets it: the registry mark is the company's.
    db->exec(QStringLiteral("SELECT pkg_vegra.set_empresa($1)"), {t.codigoEmpresa()});
    const qlonglong id = carcacaNaSequencia(t, 15, 120.5, 130.0, QStringLiteral("AB12"));
    // Whatever the weighing sent to the two printers is dropped and the registry mark is put back
    // to 0. The files' content and the mark found at the end can then come only from the reprint.
    QFile::remove(path(QStringLiteral("p1.prn")));
    QFile::remove(path(QStringLiteral("p2.prn")));
    sql(QStringLiteral("UPDATE vegra_pec.registro_abate SET imprimiu = 0"));
    const QByteArray etiquetasAntes = etiquetasImpressas();

    segundaVia(t, QStringLiteral("15"), [&](TF_PesagemAbateDetalheSegundaVia& d) {
        EXPECT_TRUE(d.SpeedButton2->isEnabled());
        // The sequence was found and the button is enabled, yet no background weighing label is
        // requested: with two printers the button leads to the final-classification labels
        // instead.
        EXPECT_FALSE(d.requisicao().imprimeTesteira);
        d.SpeedButton2->click();
    });
    terminaImpressoes();
    EXPECT_EQ(recebido("p1.prn"), QByteArray("P1-AB12|\r\n"));
    EXPECT_EQ(recebido("p2.prn"), QByteArray("P3-AB12|\r\n"));
    // The registry is marked again, as by the first print.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT imprimiu FROM vegra_pec.registro_abate WHERE id_carcaca_pesagem = %1").arg(id))
            .toInt(),
        1);
    EXPECT_EQ(etiquetasImpressas(), etiquetasAntes);
    EXPECT_EQ(reimpressoes(QStringLiteral("C")), 1);
    EXPECT_EQ(reimpressoes(QStringLiteral("P")), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SegundaViaTest, TwoReprintsAndALiveLabelOnOnePortComeOutWholeInTheOrderAsked)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    const qlonglong a = carcacaNaSequencia(t, 15, 120.5, 130.0);
    const qlonglong b = carcacaNaSequencia(t, 16, 110.0, 111.5);
    const QByteArray antes = etiquetasImpressas();

    // Neither reprint is waited for, so both may still hold or await the port when the next
    // carcass is registered. The live label must queue behind them.
    for (const char* sequencia : {"15", "16"})
        segundaVia(t, QString::fromLatin1(sequencia),
                   [](TF_PesagemAbateDetalheSegundaVia& d) { d.SpeedButton2->click(); });
    // The next carcass is weighed while both reprints are still queued or printing.
    pesa(t, 1, 100.5);
    t.RegistraPrimeiroPeso();
    pesa(t, 2, 101.0);
    t.RegistraSegundoPeso();
    const qlonglong viva =
        scalar(QStringLiteral("SELECT max(id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem")).toLongLong();
    terminaImpressoes();

    const QByteArray saida = etiquetasImpressas().mid(antes.size());
    // Three whole labels, one after the other: nothing of one inside another.
    QList<qsizetype> inicios, fins;
    // Label starts and ends are collected separately. Three of each, with every start after the
    // previous end, proves that no label was cut into by another; counting alone would not show
    // interleaving.
    for (qsizetype i = saida.indexOf("^XA"); i >= 0; i = saida.indexOf("^XA", i + 1))
        inicios << i;
    for (qsizetype i = saida.indexOf("^XZ"); i >= 0; i = saida.indexOf("^XZ", i + 1))
        fins << i;
    ASSERT_EQ(inicios.size(), 3) << saida.constData();
    ASSERT_EQ(fins.size(), 3) << saida.constData();
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(inicios[i], fins[i]);
        if (i > 0) {
            EXPECT_GT(inicios[i], fins[i - 1]);
        }
    }
    // The order of the requests: sequence 15, sequence 16, then the carcass weighed live. Each
    // slice of the output must hold the barcode of the carcass in its place.
    const qlonglong ordem[] = {a, b, viva};
    for (int i = 0; i < 3; ++i) {
        const QByteArray etiqueta = saida.mid(inicios[i], fins[i] - inicios[i]);
        EXPECT_TRUE(etiqueta.contains(codigoBarras(ordem[i]))) << i << ": " << etiqueta.constData();
    }
    // The live label is not a copy, so only two rows are recorded for the three labels.
    EXPECT_EQ(reimpressoes(), 2);
    EXPECT_TRUE(janelas.isEmpty()) << janelas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SegundaViaTest, ADeadPrinterSaysSoOnTheScreenThreadAndNothingIsRecordedAsReprinted)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    carcacaNaSequencia(t, 15, 120.5, 130.0);
    // The port is switched only after the carcass is stored, because the weighing prints a label
    // of its own and would run into the dead printer first.
    ASSERT_NO_FATAL_FAILURE(impressoraMorta());
    const int anterior = station::tempoLimiteImpressora();
    // A short limit keeps the test quick. It is restored only after the printers have finished, so
    // the reprint works under it throughout, and no ASSERT stands in between that could skip the
    // restoring.
    station::setTempoLimiteImpressora(300);
    segundaVia(t, QStringLiteral("15"), [](TF_PesagemAbateDetalheSegundaVia& d) { d.SpeedButton2->click(); });
    terminaImpressoes();
    station::setTempoLimiteImpressora(anterior);

    // The failure arrives as a single message window naming the port, not as an entry in errors,
    // and a copy that never came out leaves no row.
    ASSERT_EQ(janelas.size(), 1) << janelas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(janelas[0].contains(QStringLiteral("ETIQUETA_ABATE da impressora"))) << janelas[0].toStdString();
    EXPECT_EQ(reimpressoes(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SegundaViaTest, ReprintsWaitingForABusyPrinterGiveUpAtTheLibrarysExitAndShowNothingAfterwards)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // Both carcasses are weighed before the port is taken, as their first labels need it too.
    carcacaNaSequencia(t, 15, 120.5, 130.0);
    carcacaNaSequencia(t, 16, 110.0, 111.5);
    const QByteArray antes = etiquetasImpressas();
    {
        // The printer is busy with something else for as long as this lives.
        station::VezPorta ocupada(QStringLiteral("ETIQUETA_ABATE"));
        // Once this turn is held, neither reprint can reach the printer, so both are certain to be
        // still in progress when they are counted.
        ASSERT_TRUE(ocupada.aguarda(false));
        for (const char* sequencia : {"15", "16"})
            segundaVia(t, QString::fromLatin1(sequencia),
                       [](TF_PesagemAbateDetalheSegundaVia& d) { d.SpeedButton2->click(); });
        EXPECT_EQ(TGeraEtiquetaTesteira::emAndamento(), 2);
        // What the library's exit does first; it returns while the printer is still busy.
        TGeraEtiquetaTesteira::encerraTodas();
        EXPECT_EQ(TGeraEtiquetaTesteira::emAndamento(), 0);
    }
    // The events are delivered once the port is free again, which would bring out a message left
    // behind by an abandoned reprint or a label printed late.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(janelas.isEmpty()) << janelas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(etiquetasImpressas(), antes);
    EXPECT_EQ(reimpressoes(), 0);
}

} // namespace
