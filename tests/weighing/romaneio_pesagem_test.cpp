// The lot's tape report printed by the weighing screen: the header when the weighing opens, a line
// for each weighed half after it is stored, appended to the port (a file here).
#include "data/guard.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "support/weighing_fixture.h"
#include "weighing/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>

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

} // namespace
