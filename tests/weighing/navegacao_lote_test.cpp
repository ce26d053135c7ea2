// Changing lots from the weighing screen: the guard, the typed sequence's checks, F12 and F10.
#include "data/guard.h"
#include "data/query.h"
#include "data/query_model.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/lookup_dialogs.h"
#include "screens/base/pesquisa_global5.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

// Drives lot changes by calling the screen's own handlers, then checks three places that have to
// agree: the screen's current lot, the header labels and the list behind the screen. The messages
// a handler raises are read back from the dialog script, so replies and expected texts belong to
// one test at a time. The parameterized fixture further down derives from this one to reuse its
// helpers.
class NavegacaoLoteTest : public WeighingTest
{
protected:
    // The mode checkbox is cleared before the button press, so weighing starts in manual mode and
    // no scale reading has to arrive for the lot to be open.
    TF_PesagemAbateDetalhe& abre(const QString& lote)
    {
        TF_PesagemAbateDetalhe& t = showScreen(lote);
        t.CheckBox2->setChecked(false);
        station::guard([&] { t.SpeedButton1Click(); });
        return t;
    }

    // With no message shown the join gives an empty string, so one comparison covers both "this
    // exact message" and "no message". A second, unexpected message would show up after the
    // separator and fail it.
    QString mensagens() const { return dialogsScript->texts().join(QStringLiteral(" | ")); }

    // The header names the lot the next carcass goes to.
    void cabecalhoNoLote(TF_PesagemAbateDetalhe& t, const QString& numeroLote)
    {
        // The expected sequence comes from the database, limited to today's lots, so the check
        // doesn't depend on lot number and sequence following the same pattern.
        const QVariant sequencia = scalar(QStringLiteral("SELECT sequencia FROM vegra_pec.lote_abate WHERE "
                                                         "numero_lote = $1 AND data = current_date"),
                                          {numeroLote});
        EXPECT_EQ(t.DBText8->text(), numeroLote);
        EXPECT_EQ(t.DBText9->text(), QString::number(lotId(numeroLote)));
        EXPECT_EQ(t.DBText1->text(), sequencia.toString());
        // The labels could be right while the screen still stores to the old lot, or the other way
        // round, so the screen's own lot id is compared too.
        EXPECT_EQ(t.idLote(), lotId(numeroLote));
    }
};

// The CASE has no ELSE, so sequence 1 gets a null closing time while sequence 3 gets the current
// time. Sequence 1 can then be refused only for its weighed heads, not for being closed.
TEST_F(NavegacaoLoteTest, ATypedSequenceIsCheckedBeforeTheLotChanges)
{
    // Sequence 3 (lot 103) is closed for this test; 1 (lot 101) has every head weighed, and is open.
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate SET data_encerramento = CASE sequencia WHEN 3 THEN localtimestamp "
                       "END WHERE data = current_date AND sequencia IN (1, 3)"));
    TF_PesagemAbateDetalhe& t = abre(QStringLiteral("104"));
    // Each row reaches a different outcome with lot 104, sequence 4, open. "4,5" must fail as not
    // being digits instead of being read as 4, and " 2 " must pass like "2", so surrounding blanks
    // are ignored.
    struct Caso
    {
        const char* digitado;
        const char* mensagem; // empty: may be weighed
    } casos[] = {
        {"abc", "Atenção! A Sequência informada é inválida, digite somente números!"},
        {"4,5", "Atenção! A Sequência informada é inválida, digite somente números!"},
        {"99", "Atenção! A sequência informada não pertence a esta data de abate!"},
        {"4", "Atenção! A sequência informada ja está sendo pesada!"},
        {"3", "Atenção! Está sequência está com o Abate encerrado!"},
        {"1", "Atenção! Todas as cabeças desta Sequência foram pesadas!"},
        {"2", ""},
        {" 2 ", ""},
    };
    for (const Caso& c : casos) {
        // Messages pile up in the script, so they are cleared for each row; otherwise an earlier
        // refusal would be counted against the next one.
        dialogsScript->clear();
        const bool aceita = t.ValidaSequenciaLote(QString::fromUtf8(c.digitado), t.codigoEmpresa(), t.idLote(),
                                                  t.dataAbate());
        EXPECT_EQ(aceita, *c.mensagem == '\0') << c.digitado;
        EXPECT_EQ(mensagens(), QString::fromUtf8(c.mensagem)) << c.digitado;
    }
}

TEST_F(NavegacaoLoteTest, NoLotChangeWithACarcassOnTheScaleOrAHalfWeighed)
{
    TF_PesagemAbateDetalhe& t = abre(QStringLiteral("104"));
    // The third row sets both conditions at once and expects only the scale message, which fixes
    // the order: the carcass on the scale is checked before the half-weighed one.
    struct Caso
    {
        const char* painel;
        const char* primeira;
        const char* mensagem;
    } casos[] = {
        {"245.5", "", "É Necessário Retirar a Carcaça da Balança para efetuar a mudança do lote!"},
        {"0.0", "120.5", "É Necessário Estornar a Pesagem da Primeira Banda para efetuar a mudança do lote!"},
        {"245.5", "120.5", "É Necessário Retirar a Carcaça da Balança para efetuar a mudança do lote!"},
    };
    for (const Caso& c : casos) {
        dialogsScript->clear();
        // The two texts are written straight into the widgets, so no scale or stored half is
        // needed to bring about either condition.
        t.Label22->setText(QString::fromUtf8(c.painel));
        t.DBEdit2->setText(QString::fromUtf8(c.primeira));
        t.SpeedButton8Click();
        t.bDigitarLoteClick();
        // One message for each handler, F10 then F12. Two equal texts show that both were stopped
        // by the same guard, and that F12 didn't go on to ask for a sequence.
        EXPECT_EQ(dialogsScript->texts(), (QStringList{QString::fromUtf8(c.mensagem), QString::fromUtf8(c.mensagem)}))
            << c.painel << "/" << c.primeira;
        EXPECT_EQ(t.idLote(), 4);
    }
}

TEST_F(NavegacaoLoteTest, F12TakesTheTypedSequenceAndOpensThatLotsWeighing)
{
    TF_PesagemAbateDetalhe& t = abre(QStringLiteral("104"));
    ASSERT_TRUE(t.bDigitarLote->isEnabled());
    // The reply is queued before the click because the handler asks for the sequence while it
    // runs.
    dialogsScript->answerInput(QStringLiteral("3"));
    t.bDigitarLoteClick();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The screen and the list are on lot 103 now, its weighing open after its six stored carcasses.
    EXPECT_EQ(t.idLote(), 3);
    EXPECT_EQ(list->Q_PesagemCarcaca->field(QStringLiteral("NUMERO_LOTE")).asString(), QStringLiteral("103"));
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    // Each carcass takes two numbers, one for each half, so six stored carcasses use 1 to 12 and
    // the next starts at 13, shown with four digits.
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0013"));
    cabecalhoNoLote(t, QStringLiteral("103"));
}

TEST_F(NavegacaoLoteTest, F10GoesToTheNextLotAndOnTheLastRowOpensTheSameLotAgain)
{
    TF_PesagemAbateDetalhe& t = abre(QStringLiteral("103"));
    cabecalhoNoLote(t, QStringLiteral("103"));
    t.SpeedButton8Click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.idLote(), 4);
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    cabecalhoNoLote(t, QStringLiteral("104"));

    // Walk to the list's last row: there F10 reopens the same lot.
    list->Q_PesagemCarcaca->last();
    const qlonglong ultimo = list->Q_PesagemCarcaca->field(QStringLiteral("Lote")).asInteger();
    // Moving the list's cursor is not enough here: the screen is handed the context of the row the
    // list now stands on, so that F10 starts from the last lot and not from 104.
    t.setContextoLote(list->contextoLote());
    t.SpeedButton8Click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.idLote(), ultimo);
    EXPECT_EQ(list->Q_PesagemCarcaca->field(QStringLiteral("Lote")).asInteger(), ultimo);
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
}

TEST_F(NavegacaoLoteTest, F9OffersTheDaysOtherOpenLotsAndOpensTheOneChosen)
{
    station::createLookupDialogs();
    // A failed ASSERT returns from the test at once, so the dialogs are freed by a destructor and
    // not by a call at the end.
    struct Libera
    {
        ~Libera() { station::freeLookupDialogs(); }
    } libera;
    TF_PesagemAbateDetalhe& t = abre(QStringLiteral("104"));
    ASSERT_TRUE(t.bSelecionaLote->isEnabled());
    QStringList oferecidos;
    // Runs while the click below is still in progress, standing in for the operator. A dialog of
    // another type would make the reference cast throw.
    dialogsScript->answerScreen([&](QDialog& d) {
        auto& lista = dynamic_cast<TF_PesquisaGlobal5&>(d);
        db::Query& q = lista.Query();
        for (q.first(); !q.eof(); q.next())
            oferecidos << q.field(QStringLiteral("Lote")).asString();
        // The lot 103 row, then OK.
        EXPECT_TRUE(q.locate(QStringLiteral("Lote"), QStringLiteral("103")));
        // The loop above left the query at its end, so the row is located again, and the grid's
        // current index is then set to that same record.
        lista.DBGrid1->setCurrentIndex(lista.DataSource1()->index(q.recNo(), 0));
        return int(QDialog::Accepted);
    });
    t.bSelecionaLote->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Every open lot of the day but the current one, by sequence.
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("104")));
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("103")));
    EXPECT_EQ(t.idLote(), 3);
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    cabecalhoNoLote(t, QStringLiteral("103"));
}

// The header follows the lot in every final-classification mode (the mode changes what the gates
// refresh, never what the header shows).
TEST_F(NavegacaoLoteTest, TheHeaderShowsTheNewLotInEveryClassificationMode)
{
    // The mode is stored before the screen opens. Each pass goes back to lot 103 first, since the
    // previous one ended on 104, and the trace names the mode in a failure.
    for (int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET modo_classificacao_final = %1").arg(modo));
        TF_PesagemAbateDetalhe& t = abre(QStringLiteral("103"));
        t.SpeedButton8Click();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        cabecalhoNoLote(t, QStringLiteral("104"));
    }
}


// After a stored carcass the station follows the line: the next classified animal belongs to the
// next lot of the same line (the station moves there) or of another line (it stays).
struct Seguimento
{
    const char* nome;
    // Both fields hold lot ids, not lot numbers: id 4 is lot 104.
    int loteDoProximo;
    int loteDepois;
};

class AcompanhaLinhaTest : public NavegacaoLoteTest, public ::testing::WithParamInterface<Seguimento>
{
};

TEST_P(AcompanhaLinhaTest, AStoredCarcassTakesTheStationToTheLotOfTheLinesNextAnimal)
{
    const Seguimento& c = GetParam();
    // Classification at weighing: the line's order of animals is the slaughter records'.
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET modo_classificacao_final = 0"));
    // Animal 50 belongs to the lot being weighed and was classified a minute before 51, so the
    // stored carcass should take 50 and leave 51 as the next one, whose lot decides where the
    // station goes.
    sql(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                       "sequencia_abate, classificado, data_classificacao) VALUES "
                       "(1, 3, current_date, 50, 1, localtimestamp - interval '2 minutes'), "
                       "(1, %1, current_date, 51, 1, localtimestamp - interval '1 minute')")
            .arg(c.loteDoProximo));
    // Lot 103 has carcasses: its opening offers the report again.
    dialogsScript->answer(dialogs::Button::No);
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("103"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    // Half weighed: the station stays on its lot.
    EXPECT_EQ(t.idLote(), 3);
    pesa(t, 2, 118.0);
    t.RegistraSegundoPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString() << mensagens().toStdString();
    // The join finds a row only if animal 50 was linked to a stored carcass. Without the link the
    // value converts to 0 and the comparison with 3 fails.
    EXPECT_EQ(scalar(QStringLiteral("SELECT c.id_lote_abate FROM vegra_pec.registro_abate r "
                                    "JOIN vegra_pec.carcaca_pesagem c USING (id_carcaca_pesagem) "
                                    "WHERE r.sequencia_abate = 50"))
                  .toInt(),
              3);
    EXPECT_EQ(t.idLote(), c.loteDepois);
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    cabecalhoNoLote(t, QStringLiteral("10%1").arg(c.loteDepois));
}

// In the first case animal 51 is in lot 4 and the station ends on 4; in the second it is in lot 5
// and the station stays on 3. The names become part of the test names, so they must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(NavegacaoLote, AcompanhaLinhaTest,
                         ::testing::Values(Seguimento{"SameLine", 4, 4}, Seguimento{"OtherLine", 5, 3}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
