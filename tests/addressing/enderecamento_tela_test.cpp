/*
 * Exercises the address part of the weighing screen against the demo database: which address is
 * preselected, the chamber figures shown for it, and what happens when a chamber fills up. Each
 * screen test first changes settings or stock by SQL and only then calls showScreen, so the screen
 * opens on the prepared data. It then picks addresses through the combos and compares the labels
 * with figures built by a helper. One test runs the address list query directly, and a
 * parameterized one walks through the stock modes. Errors and dialogs are collected by the fixture
 * and checked as lists of texts.
 */
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/lookup_combo.h"
#include "support/weighing_fixture.h"
#include "weighing/core/enderecamento_queries.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace {

// Demo plant: warehouse 10, chamber 1 "Resfriamento 01" (capacity 120) holds addresses 1-3; today
// address 1 has 18 carcasses (lot 101), address 3 has 6 (lot 103), address 4 (chamber 2) has 4.
const QString kSemAlmoxarifado =
    QStringLiteral("É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! ");

// Reads the four chamber labels in the order chamber, capacity, addressed, remaining. The overload
// below builds its expected list in the same order, so both must change together.
QStringList figuras(const TF_PesagemAbateDetalhe& tela, bool bandaB = false)
{
    if (bandaB)
        return {tela.lblCamaraB->text(), tela.lblCapacidadeB->text(), tela.lblEnderecadasB->text(),
                tela.lblRestantesB->text()};
    return {tela.lblCamara->text(), tela.lblCapacidade->text(), tela.lblEnderecadas->text(), tela.lblRestantes->text()};
}

// Builds the expected texts and derives the last one: capacity 120 with 18 addressed gives
// "Capacidade: 120", "Endereçado: 18" and "Restante: 102".
QStringList figuras(const char* camara, int capacidade, int enderecado)
{
    return {QString::fromUtf8(camara), QStringLiteral("Capacidade: %1").arg(capacidade),
            QStringLiteral("Endereçado: %1").arg(enderecado),
            QStringLiteral("Restante: %1").arg(capacidade - enderecado)};
}

// Picks an entry as the operator would. setCurrentIndex alone does not emit activated, which Qt
// reserves for user choices, so the signal is sent by hand. A missing text fails the assertion and
// leaves only this helper; the calling test goes on.
void escolhe(QComboBox* combo, const QString& texto)
{
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Collects the address ids in row order, so comparing the result with a list checks the sort order
// as well as the contents.
QList<qlonglong> ids(db::Query& lista)
{
    QList<qlonglong> out;
    for (int r = 0; r < lista.recordCount(); ++r)
        out << lista.valueAt(r, lista.fieldIndex(QStringLiteral("id_endereco_almoxarifado"))).toLongLong();
    return out;
}

} // namespace

using EnderecamentoTelaTest = WeighingTest;

// Opening lot 103 preselects address 1 for both halves, and its 18 carcasses leave 102 of the 120
// places. The banda B labels are filled too, although their panel is hidden.
TEST_F(EnderecamentoTelaTest, ShowsTheChamberFiguresOfThePickedAddress)
{
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogsScript->texts().isEmpty()) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(tela.DBLookupComboBox4->isHidden());
    EXPECT_FALSE(tela.lblEndereco->isHidden());
    EXPECT_FALSE(tela.grpCamara->isHidden());
    EXPECT_TRUE(tela.pnlEnderecoB->isHidden()); // no banda B tab in the demo
    EXPECT_EQ(tela.lkEndereco->chave().toLongLong(), 1);
    EXPECT_EQ(tela.lkEnderecoB->chave().toLongLong(), 1);
    EXPECT_EQ(figuras(tela), figuras("1 - Resfriamento 01", 120, 18));
    EXPECT_EQ(figuras(tela, true), figuras("1 - Resfriamento 01", 120, 18));

    // The capacity belongs to the chamber but the count to the address: Trilho 03 is in the same
    // chamber, so 120 stays while the 18 becomes 6.
    escolhe(tela.DBLookupComboBox4, QStringLiteral("C01 - Trilho 03"));
    EXPECT_EQ(figuras(tela), figuras("1 - Resfriamento 01", 120, 6));
    // An address with nothing hanging today shows zero addressed and the whole capacity of 40 as
    // remaining.
    escolhe(tela.DBLookupComboBox4, QStringLiteral("C03 - Trilho Sequestro"));
    EXPECT_EQ(figuras(tela), figuras("3 - Sequestro", 40, 0));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// With these three parameters set the banda B panel appears. From then on the address picked for
// banda B drives both sets of figures, even the labels of banda A.
TEST_F(EnderecamentoTelaTest, BandaBTabShowsTheFiguresOfTheBandaBAddress)
{
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET etq_abate_sem_rastreabilidade = 1, "
                       "utiliza_desclassificacao_banda = 1, modo_classificacao_final = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(tela.pnlEnderecoB->isHidden());
    // Both label sets stood at address 1 with 18 carcasses; this pick on the banda B combo alone
    // moves both to address 3 with 6.
    escolhe(tela.cmdEnderecoBD2, QStringLiteral("C01 - Trilho 03"));
    EXPECT_EQ(figuras(tela, true), figuras("1 - Resfriamento 01", 120, 6));
    EXPECT_EQ(figuras(tela), figuras("1 - Resfriamento 01", 120, 6));
    // Picking banda A's address still shows banda B's chamber while the tab is there.
    escolhe(tela.DBLookupComboBox4, QStringLiteral("C02 - Trilho 01"));
    // The pick was in another chamber, yet the figures are still those of address 3, the one
    // chosen for banda B.
    EXPECT_EQ(figuras(tela), figuras("1 - Resfriamento 01", 120, 6));
}

// Checks the move from one free place to none: 18 of 19 places are taken when the screen opens,
// and one more carcass makes it 19 of 19. The capacity check then reports the chamber by a dialog,
// reopens the lists and selects another address.
TEST_F(EnderecamentoTelaTest, FullChamberAfterAStoredCarcassResetsTheLists)
{
    // One place left at address 1 today.
    sql(QStringLiteral("UPDATE vegra_mat.camara SET capacidade = 19 WHERE id_camara = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(tela.lkEndereco->chave().toLongLong(), 1);
    // With a place left the check returns false and must stay silent, hence the empty dialog list
    // right after it.
    EXPECT_FALSE(tela.CapacidadeCamaraEsgotada());
    EXPECT_TRUE(dialogsScript->texts().isEmpty());

    // The carcass stored at address 1 takes the last place.
    sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, "
                       "id_especie_gado, codigo_almoxarifado, id_endereco_almoxarifado, nome_terminal) "
                       "VALUES (3, 13, 14, 131.0, 129.5, 1, 10, 1, 'BALANCA01')"));
    // The row above was written straight to the table, not through the screen, so this call has to
    // read the current count from the database to find the chamber full.
    EXPECT_TRUE(tela.CapacidadeCamaraEsgotada());
    ASSERT_EQ(dialogsScript->requests().size(), 1);
    EXPECT_EQ(dialogsScript->requests().at(0).text,
              QStringLiteral("A Capacidade da Câmara C01 - Trilho 01 está Esgotada! "));
    EXPECT_EQ(dialogsScript->requests().at(0).icon, dialogs::Icon::Error);
    // Address 1 has no room left today: the lists start at the next address, whose figures show.
    EXPECT_FALSE(ids(*tela.Q_Enderecamento).contains(1));
    EXPECT_EQ(tela.lkEndereco->chave().toLongLong(), 2);
    EXPECT_EQ(tela.lkEnderecoB->chave().toLongLong(), 2);
    // These 18 belong to address 2, now selected; address 1 stands at 19. The remaining figure is
    // therefore 1, not 0.
    EXPECT_EQ(figuras(tela), figuras("1 - Resfriamento 01", 19, 18));
    // Resetting the lists must leave the stored carcass alone: its row still carries address 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_endereco_almoxarifado FROM vegra_pec.carcaca_pesagem "
                                    "WHERE id_lote_abate = 3 AND carcaca1 = 13"))
                  .toLongLong(),
              1);
}

// The chamber is exactly full, 18 of 18, but the address comes from the slaughter record and its
// controls are hidden. The check must then return false without a dialog, since the operator has
// no address to change.
TEST_F(EnderecamentoTelaTest, HiddenAddressNeverReportsAFullChamber)
{
    sql(QStringLiteral("UPDATE vegra_mat.camara SET capacidade = 18 WHERE id_camara = 1"));
    sql(QStringLiteral("UPDATE vegra.config_vegra SET gerar_estoque_abate = 'P'"));
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET utiliza_end_class_final = 1"));
    // Lot id 3 is the lot opened as 103. The record is needed for the hidden state: with the same
    // setting but no record yet, the address can stay on screen for the operator to pick.
    sql(QStringLiteral(
        "INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, sequencia_abate) "
        "VALUES (1, 3, current_date, 40)"));
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(tela.CapacidadeCamaraEsgotada());
    EXPECT_TRUE(dialogsScript->texts().isEmpty());
}

// The lists of one slaughter date, with room (0) or without the room test (1).
TEST_F(EnderecamentoTelaTest, AddressListModes)
{
    // Chamber 2 holds exactly today's 4 carcasses of address 4; the sequestration chamber has no
    // capacity; address 3 is inactive; a chamber of another kind has an address.
    sql(QStringLiteral("UPDATE vegra_mat.camara SET capacidade = 4 WHERE id_camara = 2;"
                       "UPDATE vegra_mat.camara SET capacidade = 0 WHERE id_camara = 3;"
                       "UPDATE vegra_mat.endereco_almoxarifado SET ativo = 0 WHERE id_endereco_almoxarifado = 3;"
                       "INSERT INTO vegra_mat.camara (id_camara, codigo_almoxarifado, numero_camara, descricao, "
                       "tipo_camara, capacidade) VALUES (4, 10, 4, 'Miúdos', 'M', 50);"
                       "INSERT INTO vegra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, "
                       "id_camara, descricao, busca) VALUES (60, 10, 4, 'C04 - Prateleira', 'C04P01')"));
    // Runs the list's SQL on its own, without a screen, so the parameters can be set to any
    // combination.
    db::Query lista(db.get());
    lista.setSql(weighing::Q_Enderecamento());
    // Opens the list for a mode and a date `dias` days from today and returns its ids. Closing
    // first makes each call a fresh run, so the changes made by SQL between calls are seen.
    auto abre = [&](int modo, int dias) {
        lista.close();
        lista.setParam(QStringLiteral("codigo_almoxarifado"), 10);
        lista.setParam(QStringLiteral("data_abate"), QDate::currentDate().addDays(dias));
        lista.setParam(QStringLiteral("utiliza_endereco_class_final"), modo);
        lista.open();
        return ids(lista);
    };
    // Address 4 is left out because its 4 carcasses fill the capacity of 4. Mode 1 below brings
    // back that address alone; the inactive address 3 and address 60, in a chamber of type M, stay
    // out of both.
    EXPECT_EQ(abre(0, 0), (QList<qlonglong>{1, 2, 5, 6}));
    EXPECT_EQ(abre(1, 0), (QList<qlonglong>{1, 2, 4, 5, 6}));
    // Carcasses of other days take no room today.
    EXPECT_EQ(abre(0, 1), (QList<qlonglong>{1, 2, 4, 5, 6}));
    // Without the caller's value the list has the room test.
    lista.close();
    lista.setParam(QStringLiteral("data_abate"), QDate::currentDate());
    // Binds a null on purpose: the query must treat it as mode 0, so the result equals the first
    // list.
    lista.setParam(QStringLiteral("utiliza_endereco_class_final"), QVariant());
    lista.open();
    EXPECT_EQ(ids(lista), (QList<qlonglong>{1, 2, 5, 6}));
    // Mode 1 lists only warehouses in use.
    sql(QStringLiteral("UPDATE vegra_mat.almoxarifado SET ativo = 0 WHERE codigo_almoxarifado = 10"));
    EXPECT_TRUE(abre(1, 0).isEmpty());
    // Mode 0 does not look at the warehouse's active flag, so the same four addresses remain.
    EXPECT_EQ(abre(0, 0), (QList<qlonglong>{1, 2, 5, 6}));
}

TEST_F(EnderecamentoTelaTest, AddressFromTheSlaughterRecordListsFullAddressesToo)
{
    // Address 1 is full today; the line plans the storage (address from the slaughter record) but
    // the lot has no slaughter record yet: the operator picks from the list without the room test.
    sql(QStringLiteral("UPDATE vegra_mat.camara SET capacidade = 18 WHERE id_camara = 1"));
    // This setting of the production line, rather than utiliza_end_class_final, is what turns on
    // utiliza_endereco_rastr here.
    sql(QStringLiteral("UPDATE vegra_pcp.linha_producao SET utiliza_plano_armazenagem = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tela.utiliza_endereco_rastr);
    EXPECT_FALSE(tela.DBLookupComboBox4->isHidden());
    EXPECT_EQ(tela.lkEndereco->chave().toLongLong(), 1);
    // The preselected address may have no room: 18 of 18 leaves a remaining figure of 0, and the
    // screen still opens without an error.
    EXPECT_EQ(figuras(tela), figuras("1 - Resfriamento 01", 18, 18));
}

// One row of the table below: the settings to write before the screen opens, then what the screen
// must show. The flags are filled by position, so a new one in the middle shifts every row.
struct CasoConfiguracao
{
    // Becomes the end of the test name, so it must be unique and use only letters, digits and
    // underscores, as GoogleTest requires.
    const char* nome;
    // Written to gerar_estoque_abate; the rows use E, X, A, P and an empty string.
    const char* gerarEstoque;
    bool enderecoDoRegistro; // utiliza_end_class_final = 1
    bool registrosAbate;     // the lot has slaughter records today
    bool semAlmoxarifado;    // the line has no production warehouse
    bool enderecosInativos;  // the warehouse has no active address
    // Kept apart from listasAbertas because the two can differ: a stock mode with the address from
    // the record hides the controls but still opens the lists.
    bool enderecoVisivel;
    bool listasAbertas;
    // Text that must occur among the reported errors; empty means no error at all.
    QString erro;
    // The one dialog text expected, compared whole; empty means no dialog.
    QString aviso;
};

class ConfiguraEnderecamentoTest : public WeighingTest, public ::testing::WithParamInterface<CasoConfiguracao>
{
};

TEST_P(ConfiguraEnderecamentoTest, ShowsTheAddressControlsAndOpensTheListsByStockMode)
{
    const CasoConfiguracao& c = GetParam();
    db->exec(QStringLiteral("UPDATE vegra.config_vegra SET gerar_estoque_abate = $1"),
             {QString::fromLatin1(c.gerarEstoque)});
    if (c.enderecoDoRegistro)
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET utiliza_end_class_final = 1"));
    if (c.registrosAbate)
        sql(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                           "sequencia_abate) VALUES (1, 3, current_date, 40)"));
    if (c.semAlmoxarifado)
        sql(QStringLiteral("UPDATE vegra_pcp.linha_producao SET codigo_almoxarifado_producao = NULL"));
    if (c.enderecosInativos)
        sql(QStringLiteral("UPDATE vegra_mat.endereco_almoxarifado SET ativo = 0"));

    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    // Every string contains the empty string, so this check proves nothing when no error is
    // expected. The block after it covers that case by requiring an empty error list.
    EXPECT_EQ(errors.join(QLatin1Char('\n')).contains(c.erro), true) << errors.join(QLatin1Char('\n')).toStdString();
    if (c.erro.isEmpty()) {
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(dialogsScript->texts(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
    for (QWidget* w : std::initializer_list<QWidget*>{tela.lblEndereco, tela.DBLookupComboBox4, tela.grpCamara})
        EXPECT_EQ(!w->isHidden(), c.enderecoVisivel) << w->objectName().toStdString();
    EXPECT_TRUE(tela.pnlEnderecoB->isHidden());
    EXPECT_EQ(tela.Q_Enderecamento->isOpen(), c.listasAbertas);
    EXPECT_EQ(tela.Q_EnderecamentoBD2->isOpen(), c.listasAbertas);
    // The other four lookups do not depend on the address mode and must stay on screen in every
    // case.
    for (QWidget* w : std::initializer_list<QWidget*>{tela.DBLookupComboBox1, tela.DBLookupComboBox2,
                                                      tela.DBLookupComboBox5, tela.DBLookupComboBox3})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
}

// Read each row as four inputs, then two results. EstoqueEnderecoDoRegistro has true, true, false,
// false and expects hidden controls with open lists; the same inputs under P leave the lists
// closed. A missing warehouse is an error under E, while under P it is silent unless the address
// should come from a record that does not exist yet.
INSTANTIATE_TEST_SUITE_P(
    Modos, ConfiguraEnderecamentoTest,
    ::testing::Values(
        CasoConfiguracao{"Estoque", "E", false, false, false, false, true, true, {}, {}},
        CasoConfiguracao{"EstoqueX", "X", false, false, false, false, true, true, {}, {}},
        CasoConfiguracao{"EstoqueEnderecoDoRegistro", "E", true, true, false, false, false, true, {}, {}},
        CasoConfiguracao{"EstoqueRegistroAindaSemRegistros", "A", true, false, false, false, true, true, {}, {}},
        CasoConfiguracao{"EstoqueSemAlmoxarifado", "E", false, false, true, false, true, false, kSemAlmoxarifado, {}},
        CasoConfiguracao{"EstoqueSemEnderecos",
                         "E",
                         false,
                         false,
                         false,
                         true,
                         true,
                         true,
                         {},
                         QStringLiteral("É necessário cadastrar o Endereçamento para o Almoxarifado 10 e informar a "
                                        "Capacidade para cada Câmara pertencente ao Endereço!")},
        CasoConfiguracao{"Producao", "P", false, false, false, false, true, true, {}, {}},
        CasoConfiguracao{"ProducaoEnderecoDoRegistro", "P", true, true, false, false, false, false, {}, {}},
        CasoConfiguracao{"ProducaoSemAlmoxarifado", "P", false, false, true, false, false, false, {}, {}},
        // The slaughter record would bring the address but there is none yet, and the line has no
        // warehouse to list: the operator is told, and no address control is left on screen.
        CasoConfiguracao{
            "ProducaoRegistroSemAlmoxarifado", "P", true, false, true, false, false, false, kSemAlmoxarifado, {}},
        CasoConfiguracao{"SemEstoque", "", false, false, false, false, false, false, {}, {}}),
    [](const ::testing::TestParamInfo<CasoConfiguracao>& i) { return std::string(i.param.nome); });
