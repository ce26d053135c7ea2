/*
 * Drives the weighing detail screen on the demo plant and checks where the classification of a
 * carcass comes from: the weight class, the preloaded slaughter record, the stored carcass, the
 * copy from banda A to banda B, or the species the lot still expects. Most tests set parameters
 * and rows with SQL, show the screen, call its handlers directly and then read the lookups. Data
 * the screen loads on showing has to be in place before showScreen(); later changes are seen only
 * after a call that reads them again.
 */
#include "classification_fixture.h"
#include "data/query.h"
#include "screens/base/exit_event.h"
#include "screens/base/lookup_combo.h"
#include "support/decimal_text.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

namespace {

// Compared with the dialog to the letter, so the spelling here has to stay the same as on the
// screen.
const QString kSemFaixa = QStringLiteral(
    "Não existe faixa cadastrada para a espécie selecinada! Cadastre antes de dar continuidade ao processo!");

// Turns an empty lookup into 0, so that tests can compare with plain numbers; the keys they expect
// start at 1.
int chave(station::LookupCombo* lk)
{
    return lk->chave().isNull() ? 0 : lk->chave().toInt();
}

} // namespace

TEST_F(ClassificationTest, WeightClassBoundsAreInclusiveWithinTheCompanyAndSpecies)
{
    // Takes the demo's own classes for species 1 out of play, so only the rows inserted below can
    // match.
    sql(QStringLiteral("UPDATE vegra_pec.classificacao_pesagem SET ativo = 0 WHERE id_especie_gado = 1"));
    sql(QStringLiteral("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra Empresa')"));
    // The bounds leave a gap between 250.0 and 250.1, so 250.05 has no class in company 1, while
    // company 2 covers it with 'Outra'. The weight 350.0 lies only in the inactive range.
    sql(QStringLiteral(
        "INSERT INTO vegra_pec.classificacao_pesagem (descricao, peso_inicial, peso_final, codigo_empresa, "
        "id_especie_gado, ativo) VALUES ('Faixa A', 200.0, 250.0, 1, 1, 1), ('Faixa B', 250.1, 300.0, 1, 1, 1), "
        "('Inativa', 300.1, 400.0, 1, 1, 0), ('Outra', 0.0, 999.9, 2, 1, 1)"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    struct Case
    {
        const char* peso;
        int empresa;
        const char* classe; // empty: none
    };
    const Case cases[] = {
        {"199.9", 1, ""},
        {"200.0", 1, "Faixa A"},
        {"250.0", 1, "Faixa A"},
        {"250.05", 1, ""},
        {"250.1", 1, "Faixa B"},
        {"300.0", 1, "Faixa B"},
        {"350.0", 1, ""},
        {"250.05", 2, "Outra"},
    };
    for (const Case& c : cases) {
        const auto classe = tela.ClassificacaoPorPeso(dec(c.peso), 1, c.empresa);
        // No class gives a null QString, which Qt treats as equal to the empty text of the case.
        EXPECT_EQ(classe ? classe->descricao : QString(), QString::fromUtf8(c.classe))
            << c.peso << " kg, company " << c.empresa;
    }

    // Overlapping ranges: the class registered first wins, on every station alike.
    sql(QStringLiteral("INSERT INTO vegra_pec.classificacao_pesagem (descricao, peso_inicial, peso_final, "
                       "codigo_empresa, id_especie_gado) VALUES ('Sobreposta', 240.0, 260.0, 1, 1)"));
    // 245.0 lies in Faixa A (200.0 to 250.0) and 255.0 in Faixa B (250.1 to 300.0), and both also
    // lie in the new 240.0 to 260.0. The older class has to win each time.
    const auto a = tela.ClassificacaoPorPeso(dec("245.0"), 1, 1);
    const auto b = tela.ClassificacaoPorPeso(dec("255.0"), 1, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->descricao, QStringLiteral("Faixa A"));
    EXPECT_EQ(b->descricao, QStringLiteral("Faixa B"));
    EXPECT_EQ(a->id, scalar(QStringLiteral("SELECT id_classificacao_pesagem FROM vegra_pec.classificacao_pesagem "
                                           "WHERE descricao = 'Faixa A'"))
                         .toLongLong());
}

// `abaB` and `marcado` set up the screen; `copia` is the expected outcome. The option can be
// checked while hidden, and then it still copies.
struct CopiaCase
{
    const char* name;
    bool abaB;    // the banda B tab (and the option) is shown
    bool marcado; // the option is checked
    bool copia;   // banda B takes banda A's keys
};

class CopiaBandaBTest : public ClassificationTest, public ::testing::WithParamInterface<CopiaCase>
{
};

TEST_P(CopiaBandaBTest, LeavingBandaATypificationCopiesWhenTheOptionIsCheckedOrHidden)
{
    const CopiaCase& c = GetParam();
    if (c.abaB)
        parametros(QStringLiteral(
            "etq_abate_sem_rastreabilidade = 1, utiliza_desclassificacao_banda = 1, modo_classificacao_final = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(tela.chkManterMesmaClassificacao->isHidden(), !c.abaB);
    // The option starts out checked, so one click unchecks it.
    if (!c.marcado)
        tela.chkManterMesmaClassificacao->click();

    // Banda A holds 2 and 4, banda B 3 and 1. Both keys differ, so a copy and a kept value cannot
    // be confused.
    ASSERT_TRUE(tela.lkDestino->setChave(2));
    ASSERT_TRUE(tela.lkQualidade->setChave(4));
    ASSERT_TRUE(tela.lkDestinoB->setChave(3));
    ASSERT_TRUE(tela.lkQualidadeB->setChave(1));
    QStringList ordem;
    // Connected only after the keys above are set, so `ordem` records just what the exit event
    // causes.
    QObject::connect(tela.lkDestinoB, &station::LookupCombo::selecionado, [&] { ordem << QStringLiteral("destino"); });
    QObject::connect(tela.lkQualidadeB, &station::LookupCombo::selecionado,
                     [&] { ordem << QStringLiteral("qualidade"); });

    // The handler is fetched from the widget and run directly, so the test does not depend on
    // moving the keyboard focus.
    station::ExitEvent* saida = station::ExitEvent::of(tela.DBLookupComboBox2);
    ASSERT_NE(saida, nullptr);
    saida->run();

    EXPECT_EQ(chave(tela.lkDestinoB), c.copia ? 2 : 3);
    EXPECT_EQ(chave(tela.lkQualidadeB), c.copia ? 4 : 1);
    // A copy must announce the destination first and then the quality, each once; without a copy
    // neither signal may come.
    const QStringList ordemEsperada =
        c.copia ? QStringList{QStringLiteral("destino"), QStringLiteral("qualidade")} : QStringList{};
    EXPECT_EQ(ordem, ordemEsperada);
    // Banda B is open to the operator only when its tab is shown and the option is unchecked.
    // Otherwise its lookups are disabled and painted in the button colour.
    const bool propria = c.abaB && !c.marcado;
    for (QComboBox* lookup : {tela.cmbDestinoB, tela.cmbQualidadeB, tela.cmdEnderecoBD2}) {
        EXPECT_EQ(lookup->isEnabled(), propria) << lookup->objectName().toStdString();
        EXPECT_EQ(lookup->palette().color(QPalette::Base),
                  QApplication::palette().color(propria ? QPalette::Base : QPalette::Button))
            << lookup->objectName().toStdString();
    }

    if (propria) {
        // Checking the option again brings banda A's classification over and locks banda B.
        tela.chkManterMesmaClassificacao->click();
        EXPECT_EQ(chave(tela.lkDestinoB), 2);
        EXPECT_EQ(chave(tela.lkQualidadeB), 4);
        EXPECT_FALSE(tela.cmbDestinoB->isEnabled());
    }
}

TEST_F(ClassificationTest, EnteringTheCarcass2PageCopiesSideAWhenSideBIsEmptyOrTheOptionAsks)
{
    parametros(QStringLiteral(
        "etq_abate_sem_rastreabilidade = 1, utiliza_desclassificacao_banda = 1, modo_classificacao_final = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(tela.chkManterMesmaClassificacao->isHidden());
    // With the option checked every page change would copy, which would hide the rule for an empty
    // side B.
    tela.chkManterMesmaClassificacao->click(); // side B classified on its own
    ASSERT_FALSE(tela.chkManterMesmaClassificacao->isChecked());
    const int paginaB = tela.PageControl1->indexOf(tela.tabCarcaca2);
    ASSERT_TRUE(tela.lkDestino->setChave(2));
    ASSERT_TRUE(tela.lkQualidade->setChave(4));

    // Side B classified: entering its page keeps it.
    ASSERT_TRUE(tela.lkDestinoB->setChave(3));
    ASSERT_TRUE(tela.lkQualidadeB->setChave(1));
    tela.PageControl1->setCurrentIndex(paginaB);
    EXPECT_EQ(chave(tela.lkDestinoB), 3);
    EXPECT_EQ(chave(tela.lkQualidadeB), 1);

    // Side B without a quality: entering its page brings side A's classification over.
    tela.PageControl1->setCurrentIndex(0);
    // Only the quality is cleared; destination B still holds 3. One missing key is enough to bring
    // both over, so the destination changes to 2 as well.
    tela.lkQualidadeB->limpa();
    tela.PageControl1->setCurrentIndex(paginaB);
    EXPECT_EQ(chave(tela.lkDestinoB), 2);
    EXPECT_EQ(chave(tela.lkQualidadeB), 4);

    // With the option checked every page change copies.
    tela.chkManterMesmaClassificacao->click();
    ASSERT_TRUE(tela.lkDestino->setChave(3));
    // This goes from the second page back to the first, so the copy is not tied to entering side
    // B. Destination B held 2 before, and the 3 is new.
    tela.PageControl1->setCurrentIndex(0);
    EXPECT_EQ(chave(tela.lkDestinoB), 3);
}

// The lambda makes the case name part of the test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CopiaBandaBTest,
                         ::testing::Values(CopiaCase{"option_hidden", false, true, true},
                                           CopiaCase{"option_checked", true, true, true},
                                           CopiaCase{"option_unchecked", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each pair shares one value, and the test moves it in four ways: by key, by the position of the
// list, and through either side's lookup.
TEST_F(ClassificationTest, BandaBMirrorsFollowBandaAEveryWay)
{
    parametros(QStringLiteral("abate_genero_nao_negociado = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Destination, quality and address are not among the pairs, since banda B can hold its own
    // values for them.
    const std::pair<station::LookupCombo*, station::LookupCombo*> espelhos[] = {
        {tela.lkEspecie, tela.lkEspecieB}, {tela.lkTipificacao, tela.lkTipificacaoB},
        {tela.lkRaca, tela.lkRacaB},       {tela.lkIdade, tela.lkIdadeB},
        {tela.lkMercado, tela.lkMercadoB}, {tela.lkOcorrencia, tela.lkOcorrenciaB},
    };
    for (const auto& [a, b] : espelhos) {
        const std::string nome = a->combo()->objectName().toStdString();
        db::Query* lista = a->lista();
        // The first and last rows must be different ones, or a change of key could not be seen.
        ASSERT_GE(lista->recordCount(), 2) << nome;
        const int coluna = lista->fieldIndex(a->campoChave());
        const QVariant primeira = lista->valueAt(0, coluna);
        // The last list row is also the last entry of the drop-down, which is why the same index
        // is used for the combo further down.
        const QVariant ultima = lista->valueAt(lista->recordCount() - 1, coluna);
        lista->moveTo(0);

        // The list already stands on the row: only the key passes it on.
        a->setChave(primeira);
        EXPECT_EQ(b->chave(), primeira) << nome;
        a->setChave(ultima);
        EXPECT_EQ(b->chave(), ultima) << nome;
        EXPECT_EQ(b->combo()->currentText(), a->combo()->currentText()) << nome;
        // Here the list itself is moved, with no call on banda A's lookup, and banda B must still
        // follow.
        lista->moveTo(0);
        EXPECT_EQ(b->chave(), primeira) << nome;
        // Picking in banda B's drop-down moves banda A as well: they hold one value.
        b->combo()->setCurrentIndex(lista->recordCount() - 1);
        EXPECT_EQ(a->chave(), ultima) << nome;
    }
}

TEST_F(ClassificationTest, ShowOpensTheListsWithDefaultTypificationFirst)
{
    // Makes typification 3 the only default, so the destination shown on opening cannot come from
    // another row.
    sql(QStringLiteral("UPDATE vegra_pec.tipificacao_gado SET padrao = CASE WHEN id_tipificacao_gado = 3 THEN 1 ELSE 0 "
                       "END"));
    sql(QStringLiteral("UPDATE vegra_pec.tipificacao_carcaca SET ativo = 0 WHERE id_tipificacao_carcaca = 1"));
    sql(QStringLiteral("UPDATE vegra_pec.destino_abate SET ativo = 0 WHERE id_destino_abate = 3"));
    // Shown after the updates, because the counts below depend on which rows are active when the
    // lists open.
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(chave(tela.lkDestino), 3);
    EXPECT_EQ(chave(tela.lkDestinoB), 3);
    EXPECT_EQ(tela.DBLookupComboBox2->currentText(), QStringLiteral("Graxaria"));
    EXPECT_EQ(tela.DBLookupComboBox5->count(), 3); // inactive carcass typification left out
    EXPECT_EQ(tela.cmbMercado->count(), 2);        // inactive market left out
    EXPECT_EQ(tela.cmbRaca->count(), 4);
    EXPECT_EQ(tela.cmbOcorrencia->count(), 4);
    // The quality does open with a row selected, unlike the breed and the occurrence below.
    EXPECT_TRUE(tela.lkQualidade->temSelecao());
    // Nobody chose them: they stay empty.
    EXPECT_FALSE(tela.lkRaca->temSelecao());
    EXPECT_FALSE(tela.lkOcorrencia->temSelecao());
    // The species shown is the one whose parameters are loaded.
    EXPECT_EQ(chave(tela.lkEspecie), tela.Q_Especie->field(QStringLiteral("id_especie_gado")).asInteger());
    EXPECT_EQ(tela.cmbGeneroB->currentText(), tela.DBLookupComboBox1->currentText());
}

// Running the exit of the species lookup does two things: it warns when the species has no active
// weight class, and it limits the ages to those of the species' gender.
TEST_F(ClassificationTest, LeavingTheSpeciesChecksItsWeightClassesAndReopensTheAges)
{
    parametros(QStringLiteral("abate_genero_nao_negociado = 1"));
    sql(QStringLiteral("INSERT INTO vegra_pec.genero (id_genero, descricao) VALUES (3, 'Touro')"));
    // Gender 3 gets a single age, so TOURO must show one age where a species without a gender
    // shows all five.
    sql(QStringLiteral("INSERT INTO vegra_pec.genero_idade (id_genero, id_idade) VALUES (3, 2)"));
    sql(QStringLiteral("INSERT INTO vegra_pec.especie_gado (id_especie_gado, descricao, sexo, id_genero) "
                       "VALUES (5, 'TOURO', 'M', 3), (6, 'BUBALINO', 'M', NULL)"));
    sql(QStringLiteral("INSERT INTO vegra_pec.classificacao_pesagem (descricao, peso_inicial, peso_final, "
                       "codigo_empresa, id_especie_gado) VALUES ('Touro', 0, 999, 1, 5)"));
    // A class of the species that is inactive does not count.
    sql(QStringLiteral("INSERT INTO vegra_pec.classificacao_pesagem (descricao, peso_inicial, peso_final, "
                       "codigo_empresa, id_especie_gado, ativo) VALUES ('Bubalino', 0, 999, 1, 6, 0)"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    station::ExitEvent* saida = station::ExitEvent::of(tela.DBLookupComboBox1);
    ASSERT_NE(saida, nullptr);

    struct Case
    {
        int especie;
        bool habilitado;
        bool mensagem;
        int idades;
    };
    const Case cases[] = {
        {5, true, false, 1},  // gender with one age
        {6, true, true, 5},   // no class; no gender: every age
        {6, false, false, 5}, // the lookup is not the operator's: no check
        {1, true, false, 5},
    };
    for (const Case& c : cases) {
        // Empties the recorded dialogs, so each case sees only its own message.
        dialogsScript->clear();
        ASSERT_TRUE(tela.lkEspecie->setChave(c.especie));
        // The check on weight classes depends on whether the lookup is enabled at the moment of
        // the exit, so this has to be set before run().
        tela.DBLookupComboBox1->setEnabled(c.habilitado);
        saida->run();
        EXPECT_EQ(dialogsScript->texts(), c.mensagem ? QStringList{kSemFaixa} : QStringList{}) << c.especie;
        EXPECT_EQ(tela.Q_Idade->recordCount(), c.idades) << c.especie;
        EXPECT_EQ(tela.cmbIdade->count(), c.idades) << c.especie;
    }
    // Banda B's species lookup has the same exit.
    dialogsScript->clear();
    tela.DBLookupComboBox1->setEnabled(true);
    // The last case left species 1 selected, which has a class, so the message can only come from
    // species 6 set through banda B.
    ASSERT_TRUE(tela.lkEspecieB->setChave(6));
    station::ExitEvent::of(tela.cmbGeneroB)->run();
    EXPECT_EQ(dialogsScript->texts(), QStringList{kSemFaixa});
}

// `dif` chooses the kind of station; the rest are the keys expected after the preload. A
// `destinoB` of 0 stands for a record without a banda B typification.
struct PreCargaCase
{
    const char* name;
    bool dif;
    int especie, destino, destinoB, tipificacao, qualidade, raca, idade, mercado, ocorrencia;
};

class PreCargaTest : public ClassificationTest, public ::testing::WithParamInterface<PreCargaCase>
{
};

// Writes candidates of both kinds for one lot and checks that the station takes the oldest that
// suits its kind. The same set of records serves both cases, so only the station setting makes the
// difference.
TEST_P(PreCargaTest, TheOldestClassifiedFreeRecordOfTheStationsKindIsPreloaded)
{
    const PreCargaCase& c = GetParam();
    parametros(QStringLiteral("modo_classificacao_final = 0, abate_genero_nao_negociado = 1"));
    // Changes every row of station settings, so the screen's station is covered whatever its name.
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET terminal_dif = %1").arg(c.dif ? 1 : 0));
    const int carcaca = scalar(QStringLiteral("SELECT min(id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem "
                                              "WHERE id_lote_abate = $1"),
                               {lotId(QStringLiteral("103"))})
                            .toInt();
    // The arguments fill the markers in order: DIF flag, minutes ago, then the keys. The column
    // names differ from the lookups: id_tipificacao goes to lkDestino, id_tipificacao_carcaca to
    // lkTipificacao and id_destino_abate to lkMercado.
    const QString classificacao = QStringLiteral(
        "classificado = 1, classificado_dif = %1, data_classificacao = localtimestamp - interval '%2 minutes', "
        "id_especie = %3, id_tipificacao = %4, id_tipificacao_b = %5, id_tipificacao_carcaca = %6, "
        "id_qualidade = %7, id_raca = %8, id_idade = %9, id_destino_abate = %10, id_ocorrencia_abate = %11");
    // Already taken by a carcass, and not classified yet: both older, both skipped.
    registroAbate(QStringLiteral("103"), 100,
                  classificacao.arg(0).arg(20).arg(1).arg(3).arg(3).arg(1).arg(1).arg(1).arg(1).arg(1).arg(1) +
                      QStringLiteral(", id_carcaca_pesagem = %1").arg(carcaca));
    registroAbate(QStringLiteral("103"), 99, QStringLiteral("classificado = 0, data_classificacao = localtimestamp"));
    // Classified 3 minutes ago against 1 minute for the next record, so the normal station must
    // take this one: species 2, destination 2, banda B 3, quality 4.
    registroAbate(QStringLiteral("103"), 101,
                  classificacao.arg(0).arg(3).arg(2).arg(2).arg(3).arg(3).arg(4).arg(2).arg(3).arg(2).arg(3));
    registroAbate(QStringLiteral("103"), 102,
                  classificacao.arg(0).arg(1).arg(1).arg(1).arg(1).arg(1).arg(1).arg(1).arg(1).arg(1).arg(1));
    // The DIF record is 4 minutes old, older than both normal ones, yet only the DIF station may
    // take it. Its NULL for banda B has to arrive as 0.
    registroAbate(QStringLiteral("103"), 103,
                  classificacao.arg(1)
                      .arg(4)
                      .arg(3)
                      .arg(1)
                      .arg(QStringLiteral("NULL"))
                      .arg(4)
                      .arg(2)
                      .arg(1)
                      .arg(1)
                      .arg(1)
                      .arg(1));

    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(tela.VerificaTerminalDIF, c.dif);
    // Runs the preload again after showing, and the errors are checked once more because it does
    // its own queries.
    tela.AtualizaDadosPesagem();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tela.existe_registro_abate);
    EXPECT_EQ(chave(tela.lkEspecie), c.especie);
    EXPECT_EQ(chave(tela.lkDestino), c.destino);
    // Banda B's typification is checked in this variable and not in lkDestinoB.
    EXPECT_DOUBLE_EQ(tela.vIdtipificacaoGadoB, c.destinoB);
    EXPECT_EQ(chave(tela.lkTipificacao), c.tipificacao);
    EXPECT_EQ(chave(tela.lkQualidade), c.qualidade);
    EXPECT_EQ(chave(tela.lkRaca), c.raca);
    EXPECT_EQ(chave(tela.lkIdade), c.idade);
    EXPECT_EQ(chave(tela.lkMercado), c.mercado);
    EXPECT_EQ(chave(tela.lkOcorrencia), c.ocorrencia);
    EXPECT_EQ(chave(tela.lkEspecieB), c.especie);

    // An older record without a quality stops the preload: the lookups keep what they show, and no
    // banda B value of the other animal is left behind.
    registroAbate(QStringLiteral("103"), 104,
                  QStringLiteral("classificado = 1, classificado_dif = %1, data_classificacao = localtimestamp - "
                                 "interval '10 minutes', id_especie = 1, id_tipificacao = 1, id_tipificacao_b = 2, "
                                 "id_tipificacao_carcaca = 1")
                      .arg(c.dif ? 1 : 0));
    // The new record is 10 minutes old and so comes before the 3 and 4 minute ones. The preload
    // must stop at it and not pass on to the next: species 2 or 3 stays instead of the record's 1,
    // and the banda B value goes to 0 instead of the record's 2.
    tela.AtualizaDadosPesagem();
    EXPECT_EQ(chave(tela.lkEspecie), c.especie);
    EXPECT_EQ(chave(tela.lkQualidade), c.qualidade);
    EXPECT_DOUBLE_EQ(tela.vIdtipificacaoGadoB, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreCargaTest,
                         ::testing::Values(PreCargaCase{"normal_station", false, 2, 2, 3, 3, 4, 2, 3, 2, 3},
                                           PreCargaCase{"dif_station", true, 3, 1, 0, 4, 2, 1, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// `parametros` and `registro` are SQL assignments; the numbers are the values expected in the
// carcass record afterwards, banda A before banda B.
struct FinalCase
{
    const char* name;
    const char* parametros;
    const char* registro;
    int tipificacao, tipificacaoB, qualidade, qualidadeB, endereco, enderecoB;
};

class ClassificacaoFinalTest : public ClassificationTest, public ::testing::WithParamInterface<FinalCase>
{
};

// The linked slaughter record replaces the carcass's typification and quality only in mode 0, and
// its addresses only when utiliza_end_class_final is set as well.
TEST_P(ClassificacaoFinalTest, TheSlaughterRecordOverridesTheRecordInModeZero)
{
    const FinalCase& c = GetParam();
    parametros(QString::fromLatin1(c.parametros));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(tela.Q_Principal->isEmpty());
    const int carcaca = tela.Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asInteger();
    // The link to the carcass is written explicitly, because the override goes by the record of
    // this very carcass.
    registroAbate(QStringLiteral("103"), 101,
                  QStringLiteral("classificado = 1, id_carcaca_pesagem = %1, %2")
                      .arg(carcaca)
                      .arg(QString::fromLatin1(c.registro)));

    // Not editing: nothing to override.
    tela.AplicaClassificacaoFinal();
    // The call must not open the record for editing by itself.
    EXPECT_EQ(tela.Q_Principal->state(), db::RecordState::Browse);

    tela.Q_Principal->edit();
    tela.AplicaClassificacaoFinal();
    auto valor = [&](const char* campo) {
        return int(tela.Q_Principal->field(QString::fromLatin1(campo)).asInteger());
    };
    // With typification 2 and quality 4 and nothing for banda B, both bandas get 2 and 4; an
    // upstream 3 and 5 for banda B are kept. Address 5 replaces the stored 3 only in the third
    // case, and mode 1 leaves 1, 3 and 3 alone.
    EXPECT_EQ(valor("ID_TIPIFICACAO_GADO"), c.tipificacao);
    EXPECT_EQ(valor("ID_TIPIFICACAO_GADO_B"), c.tipificacaoB);
    EXPECT_EQ(valor("ID_QUALIDADE_CARCACA"), c.qualidade);
    EXPECT_EQ(valor("ID_QUALIDADE_CARCACA_B"), c.qualidadeB);
    EXPECT_EQ(valor("ID_ENDERECO_ALMOXARIFADO"), c.endereco);
    EXPECT_EQ(valor("ID_ENDERECO_ALMOXARIFADO_B"), c.enderecoB);
    // Drops the changes, so the carcass stored in the database stays as it was.
    tela.Q_Principal->cancel();
}

// The demo's carcasses of lot 103: typification 1/1, quality 3/3, address 3/3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassificacaoFinalTest,
    ::testing::Values(
        FinalCase{"banda_b_missing_upstream", "modo_classificacao_final = 0",
                  "id_tipificacao = 2, id_qualidade = 4, id_endereco_almoxarifado = 5", 2, 2, 4, 4, 3, 3},
        FinalCase{"banda_b_upstream", "modo_classificacao_final = 0",
                  "id_tipificacao = 2, id_tipificacao_b = 3, id_qualidade = 4, id_qualidade_b = 5", 2, 3, 4, 5, 3, 3},
        FinalCase{"addresses_from_upstream", "modo_classificacao_final = 0, utiliza_end_class_final = 1",
                  "id_tipificacao = 2, id_qualidade = 4, id_endereco_almoxarifado = 5", 2, 2, 4, 4, 5, 5},
        FinalCase{"classified_at_the_station", "modo_classificacao_final = 1, utiliza_end_class_final = 1",
                  "id_tipificacao = 2, id_qualidade = 4, id_endereco_almoxarifado = 5", 1, 1, 3, 3, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassificationTest, EditingARecordShowsItsClassificationInBothBandas)
{
    parametros(QStringLiteral("abate_genero_nao_negociado = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    const int carcaca = tela.Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asInteger();
    // Typification and quality get different values for each banda (2 and 3, 4 and 5). The other
    // columns exist once, so banda B's lookups must show the same value as banda A's.
    sql(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET id_especie_gado = 2, id_tipificacao_gado = 2, "
                       "id_tipificacao_gado_b = 3, id_qualidade_carcaca = 4, id_qualidade_carcaca_b = 5, "
                       "id_tipificacao_carcaca = 4, id_raca = 2, id_idade = 4, id_destino_abate = 2, "
                       "id_ocorrencia_abate = 3 WHERE id_carcaca_pesagem = %1")
            .arg(carcaca));
    // The row was changed behind the open data set, so the records are read again, and the carcass
    // is then located by key because the position may have changed.
    tela.AbreRegistrosPesagem();
    ASSERT_TRUE(tela.Q_Principal->locate(QStringLiteral("ID_CARCACA_PESAGEM"), carcaca));
    // The lookups are checked only after this call, as the record in edit is what they have to
    // show.
    tela.Q_Principal->edit();
    EXPECT_EQ(chave(tela.lkEspecie), 2);
    EXPECT_EQ(chave(tela.lkDestino), 2);
    EXPECT_EQ(chave(tela.lkDestinoB), 3);
    EXPECT_EQ(chave(tela.lkQualidade), 4);
    EXPECT_EQ(chave(tela.lkQualidadeB), 5);
    EXPECT_EQ(chave(tela.lkTipificacaoB), 4);
    EXPECT_EQ(chave(tela.lkRacaB), 2);
    EXPECT_EQ(chave(tela.lkIdadeB), 4);
    EXPECT_EQ(chave(tela.lkMercadoB), 2);
    EXPECT_EQ(chave(tela.lkOcorrenciaB), 3);
    tela.Q_Principal->cancel();
}

TEST_F(ClassificationTest, NextCarcassSuggestsTheLotsFirstSpeciesStillToWeigh)
{
    // Lot 104: pen 17 with 10 BOI (id 1), then pen 18 with 6 BEZERRO (id 4).
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("104"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Species 4 is not the one expected first, so the 1 below can only come from the suggestion.
    ASSERT_TRUE(tela.lkEspecie->setChave(4));
    tela.AtualizaDadosPesagem();
    EXPECT_EQ(chave(tela.lkEspecie), 1);

    const int lote = lotId(QStringLiteral("104"));
    // Ten BOI rows fill pen 17, with numbers 1 to 20, which leaves the BEZERRO of pen 18 as the
    // first species still to weigh.
    sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, "
                       "id_especie_gado) SELECT %1, 2 * n - 1, 2 * n, 120.0, 118.0, 1 FROM generate_series(1, 10) n")
            .arg(lote));
    tela.AtualizaDadosPesagem();
    EXPECT_EQ(chave(tela.lkEspecie), 4);

    // Every head weighed: no suggestion, the operator's species stays.
    sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, "
                       "id_especie_gado) SELECT %1, 100 + n, 200 + n, 60.0, 0, 4 FROM generate_series(1, 6) n")
            .arg(lote));
    // The six BEZERRO rows above count as weighed with only the first weight given. Species 4 was
    // shown last, so the 1 set here would change if anything were still suggested.
    ASSERT_TRUE(tela.lkEspecie->setChave(1));
    tela.AtualizaDadosPesagem();
    EXPECT_EQ(chave(tela.lkEspecie), 1);

    // With any species allowed the station does not suggest one.
    parametros(QStringLiteral("abate_genero_nao_negociado = 1"));
    // With the lot empty again BOI would be the next species, so a suggestion would turn the 4 set
    // below into 1.
    sql(QStringLiteral("DELETE FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = %1").arg(lote));
    tela.atualiza_especie_combo(0);
    ASSERT_TRUE(tela.lkEspecie->setChave(4));
    tela.AtualizaDadosPesagem();
    EXPECT_EQ(chave(tela.lkEspecie), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Covers the addresses with a free slaughter record and then after a carcass has taken it, on the
// same open screen, so values left from the first pass would be noticed.
TEST_F(ClassificationTest, PreloadTakesTheAddressesFromTheSlaughterRecordWhenTheyComeFromIt)
{
    // Both settings are needed: mode 0 lets the slaughter record decide, and the second one
    // extends that to the addresses.
    parametros(QStringLiteral("modo_classificacao_final = 0, utiliza_end_class_final = 1"));
    const int registro = registroAbate(
        QStringLiteral("103"), 101,
        QStringLiteral("classificado = 1, classificado_dif = 0, data_classificacao = localtimestamp, id_especie = 1, "
                       "id_tipificacao = 1, id_tipificacao_carcaca = 2, id_qualidade = 3, "
                       "id_endereco_almoxarifado = 5, id_endereco_almoxarifado_b = 6"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(tela.utiliza_endereco_rastr);
    tela.AtualizaDadosPesagem();
    EXPECT_TRUE(tela.existe_registro_abate);
    // Banda A's address goes to the lookup, while banda B's 6 is checked in a variable.
    EXPECT_EQ(chave(tela.lkEndereco), 5);
    EXPECT_DOUBLE_EQ(tela.vIdEnderecoAlmoxarifadoB, 6);

    // Once a carcass took the record: both lists of the production warehouse, first rows, and no
    // banda B address of the other animal.
    sql(QStringLiteral("UPDATE vegra_pec.registro_abate SET id_carcaca_pesagem = (SELECT min(id_carcaca_pesagem) "
                       "FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = %1) "
                       "WHERE id_registro_abate = %2")
            .arg(lotId(QStringLiteral("103")))
            .arg(registro));
    // The only record of the lot is now taken, so this call has nothing to preload.
    tela.AtualizaDadosPesagem();
    ASSERT_FALSE(tela.Q_Enderecamento->isEmpty());
    // Column 0 of the first row is the key the lookup must hold. Banda B takes the same one, and
    // its variable goes from 6 back to 0.
    EXPECT_EQ(chave(tela.lkEndereco), tela.Q_Enderecamento->valueAt(0, 0).toInt());
    EXPECT_EQ(chave(tela.lkEnderecoB), chave(tela.lkEndereco));
    EXPECT_DOUBLE_EQ(tela.vIdEnderecoAlmoxarifadoB, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}
