// The lot list's statements on a small plant.
#include "lot_fixture.h"
#include "lots/lot_queries.h"
#include "screens/base/sql_markers.h"

namespace {

// Runs the lot list's statements, and the small lookups beside it, on a PostgreSQL test database
// and compares the rows with literal values. SetUp adds four lots to the fixture's plant, chosen
// so that lots 10 and 20 take opposite sides of most rules, while lots 30 and 40 should stay out
// of today's list for company 1. Tests open a statement with lista() or open(), then move with
// vaiPara() before reading fields, because field() reads the current row. Where a setting matters,
// the test changes it first and opens a new query, since an open result keeps the rows it was read
// with.
class LotQueriesTest : public LotFixture
{
protected:
    // Lot 10 (line 1, sequence 2): pens 12 and 3 with 6 BOI and 4 VACA, 8 carcasses stored, one
    // male and one female head sent to rendering, three slaughter records read today (and one of
    // another day), in a closed settlement. Lot 20 (line 2, sequence 1): 5 BOI of the farm in MT,
    // nothing weighed, only in a cancelled and in an open settlement. Lot 30 is yesterday's, lot
    // 40 belongs to company 2.
    void SetUp() override
    {
        // The plant comes first: the lots below refer to its lines, farms and species, and the two
        // helper functions belong to it.
        LotFixture::SetUp();
        // The order 1010 updated here is the one teste_lote made for lot 10. Settlement 1 is
        // closed and not cancelled and holds lot 10; settlement 2 is closed but cancelled and
        // settlement 3 is open, and both hold lot 20. So lot 20 meets each half of the settlement
        // rule without meeting the whole of it.
        sql(R"(
SELECT teste_lote(10, 1, 2, ARRAY['12', '3'], ARRAY[6, 4], ARRAY[1, 2]);
SELECT teste_lote(20, 2, 1, ARRAY['7'], ARRAY[5], ARRAY[1], current_date, 1, 2);
SELECT teste_lote(30, 1, 1, ARRAY['1'], ARRAY[9], ARRAY[1], current_date - 1);
SELECT teste_lote(40, 4, 1, ARRAY['1'], ARRAY[9], ARRAY[1], current_date, 2);
SELECT teste_pesar(10, 8);
UPDATE vegra_pec.lote_abate
   SET qtde_graxa_boi = 1, qtde_graxa_vaca = 1, id_especie_graxa_macho = 1, id_destino_abate = 1,
       data_inicio = current_date + time '06:05', observacoes = 'Observação do lote'
 WHERE id_lote_abate = 10;
UPDATE vegra_pec.ordem_compra_gado
   SET id_entidade_acessor = 3, tipo_abate = 'N',
       observacao = 'Observação da ordem de compra com mais de sessenta caracteres, cortada no sexagésimo'
 WHERE id_ordem_compra_gado = 1010;
INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, sequencia_abate) VALUES
    (1, 10, current_date, 1), (1, 10, current_date, 2), (1, 10, current_date, 3), (1, 10, current_date - 1, 4);
INSERT INTO vegra_pec.acerto (id_acerto, codigo_empresa, encerrado, cancelado) VALUES (1, 1, 1, 0), (2, 1, 1, 1), (3, 1, 0, 0);
INSERT INTO vegra_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 10), (2, 20), (3, 20);
)");
    }
};

// The whole lists are compared, so a column that is missing, added, moved, or written in another
// case fails the test. A column added to the statement has to be added here at the same position.
TEST_F(LotQueriesTest, ColumnsCarryTheListNamesInOrder)
{
    auto q = lista(1, today(), 0);
    QStringList names;
    for (const auto& c : q->columns())
        names << c.name;
    const QStringList expected = {"Lote",
                                  "Curral",
                                  "Ordem Compra",
                                  "OBSERVACOES",
                                  "DESCRICAO_DESTINO",
                                  "Código Pecuarista",
                                  "id_propriedade_rural",
                                  "tipo_abate",
                                  "id_entidade_acessor",
                                  "Propriedade Rural",
                                  "Cidade",
                                  "UF",
                                  "RAZAO_SOCIAL_EMPRESA",
                                  "HORA_INICIO",
                                  "HORA_FIM",
                                  "DATA_INICIO",
                                  "DATA_FIM",
                                  "Pecuarista",
                                  "Espécie",
                                  "Cabeças",
                                  "Sequência",
                                  "DATA_ABATE",
                                  "Pesadas",
                                  "Assessor_Pecuario",
                                  "QTDE_GRAXA_BOI",
                                  "QTDE_GRAXA_VACA",
                                  "DATA_ENCERRAMENTO",
                                  "USUARIO_ENCERRAMENTO",
                                  "NUMERO_LOTE",
                                  "ACERTO_ENCERRADO",
                                  "LIDOS_RASTREABILIDADE",
                                  "RASTREADO",
                                  "OBSERVACAO_OC",
                                  "ID_ESPECIE_GRAXA_MACHO",
                                  "ID_ESPECIE_GRAXA_FEMEA",
                                  "DESC_ESPECIE_GRAXA_MACHO",
                                  "DESC_ESPECIE_GRAXA_FEMEA",
                                  "ID_LINHA_PRODUCAO"};
    EXPECT_EQ(names, expected);
}

// Lot 10 checks the columns with values behind them, lot 20 what the same columns show when
// nothing was weighed, read, settled or filled in.
TEST_F(LotQueriesTest, RowsCarryTheLotsCountsAndTexts)
{
    auto q = lista(1, today(), 0);
    // Lot 20 has sequence 1 and lot 10 has sequence 2, so ordering by lot number would give the
    // opposite result.
    EXPECT_EQ(lotes(*q), (QList<int>{20, 10})) << "ordered by sequence";

    vaiPara(*q, 10);
    // The pens were stored as '12' and then '3'. The list puts them in numeric order; sorted as
    // text they would read "12, 3".
    EXPECT_EQ(q->field("Curral").asString(), "3, 12");
    EXPECT_EQ(q->field("Ordem Compra").asInteger(), 1010);
    // 6 BOI and 4 VACA make 10 heads received, while only 8 carcasses are stored, so the two
    // counts cannot be mistaken for each other.
    EXPECT_EQ(q->field("Cabeças").asInteger(), 10);
    EXPECT_EQ(q->field("Pesadas").asInteger(), 8);
    EXPECT_EQ(q->field("QTDE_GRAXA_BOI").asInteger(), 1);
    EXPECT_EQ(q->field("QTDE_GRAXA_VACA").asInteger(), 1);
    EXPECT_EQ(q->field("ACERTO_ENCERRADO").asInteger(), 1);
    EXPECT_EQ(q->field("LIDOS_RASTREABILIDADE").asInteger(), 3) << "records of another day do not count";
    EXPECT_EQ(q->field("Espécie").asString(), "BOI, VACA");
    EXPECT_EQ(q->field("Código Pecuarista").asInteger(), 101);
    EXPECT_EQ(q->field("Pecuarista").asString(), "Pecuarista Um");
    EXPECT_EQ(q->field("Propriedade Rural").asString(), "Fazenda MS - Campo Grande");
    EXPECT_EQ(q->field("Cidade").asString(), "Campo Grande");
    EXPECT_EQ(q->field("Assessor_Pecuario").asString(), "Assessor Nome");
    EXPECT_EQ(q->field("DESCRICAO_DESTINO").asString(), "MI - Mercado Interno");
    EXPECT_EQ(q->field("RAZAO_SOCIAL_EMPRESA").asString(), "Frigorífico de Teste do Centro");
    // The text is cut after exactly 60 characters, which falls inside the word "caracteres" and
    // drops its last letter.
    EXPECT_EQ(q->field("OBSERVACAO_OC").asString(), "Observação da ordem de compra com mais de sessenta caractere");
    EXPECT_EQ(q->field("OBSERVACOES").asString(), "Observação do lote");
    EXPECT_EQ(q->field("DESC_ESPECIE_GRAXA_MACHO").asString(), "BOI");
    // SetUp fills only the male rendering species. The lot still has to be listed, with a null
    // description for the missing one.
    EXPECT_TRUE(q->field("DESC_ESPECIE_GRAXA_FEMEA").isNull());
    // One timestamp, data_inicio, feeds two text columns: the time as "06:05" and the date as
    // day/month/year. DATA_ABATE below stays a real date.
    EXPECT_EQ(q->field("HORA_INICIO").asString(), "06:05");
    EXPECT_EQ(q->field("DATA_INICIO").asString(), today().toString("dd/MM/yyyy"));
    EXPECT_EQ(q->field("DATA_ABATE").asDate(), today());
    EXPECT_EQ(q->field("NUMERO_LOTE").asString(), "L10");
    EXPECT_EQ(q->field("Sequência").asInteger(), 2);
    EXPECT_EQ(q->field("ID_LINHA_PRODUCAO").asInteger(), 1);
    // A closed settlement and a closed weighing are separate states: lot 10 is in a closed
    // settlement, yet its own closing date was never set.
    EXPECT_TRUE(q->field("DATA_ENCERRAMENTO").isNull());

    vaiPara(*q, 20);
    EXPECT_EQ(q->field("Cabeças").asInteger(), 5);
    EXPECT_EQ(q->field("Pesadas").asInteger(), 0);
    EXPECT_EQ(q->field("ACERTO_ENCERRADO").asInteger(), 0) << "a cancelled or open settlement does not hold the lot";
    EXPECT_EQ(q->field("LIDOS_RASTREABILIDADE").asInteger(), 0);
    EXPECT_TRUE(q->field("Assessor_Pecuario").isNull());
    EXPECT_EQ(q->field("DESCRICAO_DESTINO").asString(), " - ") << "no destination: the separator alone";
    EXPECT_EQ(q->field("Cidade").asString(), "Cuiabá");
}

// The parameter exibicao_assessor_recebimento picks the text: "R" gives the name, "F" the trade
// name, and null gives the same result as "F".
TEST_F(LotQueriesTest, AdvisorShowsHisNameOrHisTradeName)
{
    const struct
    {
        const char* exibicao;
        const char* expected;
    } cases[] = {{"R", "Assessor Nome"}, {"F", "Assessor Fantasia"}, {nullptr, "Assessor Fantasia"}};
    for (const auto& c : cases) {
        // There is no WHERE, so the choice applies to every row of the parameter table. An invalid
        // QVariant stands for SQL NULL in the third case.
        scalar("UPDATE vegra_pec.parametro_ordem_compra_gado SET exibicao_assessor_recebimento = $1",
               {c.exibicao ? QVariant(QString(c.exibicao)) : QVariant()});
        auto q = lista(1, today(), 1);
        vaiPara(*q, 10);
        EXPECT_EQ(q->field("Assessor_Pecuario").asString(), c.expected) << (c.exibicao ? c.exibicao : "null");
    }
}

TEST_F(LotQueriesTest, LineZeroListsEveryLineOfTheCompanyAndDay)
{
    const struct
    {
        int empresa;
        // Days counted from today; -1 reaches lot 30, which is yesterday's.
        int dias;
        int linha;
        QList<int> expected;
    } cases[] = {
        {1, 0, 0, {20, 10}}, {1, 0, 1, {10}}, {1, 0, 2, {20}}, {1, 0, 3, {}},
        {1, -1, 0, {30}},    {2, 0, 0, {40}}, {2, 0, 1, {}},
    };
    for (const auto& c : cases) {
        auto q = lista(c.empresa, today().addDays(c.dias), c.linha);
        EXPECT_EQ(lotes(*q), c.expected) << "company " << c.empresa << " day " << c.dias << " line " << c.linha;
    }
}

// UF is one value for the whole result, not the state of each row's farm. Lot 10 comes from MS and
// lot 20 from MT; together both rows show "MT", the later of the two in text order.
TEST_F(LotQueriesTest, UfIsTheHighestStateOverTheWholeResult)
{
    auto todas = lista(1, today(), 0);
    for (int lote : {10, 20}) {
        vaiPara(*todas, lote);
        EXPECT_EQ(todas->field("UF").asString(), "MT") << "lot " << lote;
    }
    auto linha1 = lista(1, today(), 1);
    vaiPara(*linha1, 10);
    EXPECT_EQ(linha1->field("UF").asString(), "MS") << "only the rows listed count";
}

// With fechamento_escala_abate at 1, only lots with a data_fechamento are listed; 0 and null both
// switch the rule off.
TEST_F(LotQueriesTest, ClosedScheduleRuleHidesLotsOfAnOpenSchedule)
{
    // Only lot 10 gets a closing time, so lot 20 is the one that must disappear when the rule is
    // on.
    sql("UPDATE vegra_pec.lote_abate SET data_fechamento = localtimestamp WHERE id_lote_abate = 10");
    const struct
    {
        QVariant fechamento;
        QList<int> expected;
    } cases[] = {{0, {20, 10}}, {1, {10}}, {QVariant(), {20, 10}}};
    for (const auto& c : cases) {
        // The cast gives the parameter a type even when its value is null, as in the last case.
        scalar("UPDATE vegra_pec.parametros SET fechamento_escala_abate = $1::smallint WHERE codigo_empresa = 1",
               {c.fechamento});
        auto q = lista(1, today(), 0);
        EXPECT_EQ(lotes(*q), c.expected) << "fechamento_escala_abate " << c.fechamento.toString().toStdString();
    }
}

// The expected orders differ from the normal one by sequence, which would be 20, 10, 50, so a
// click that changed nothing would be noticed.
TEST_F(LotQueriesTest, TitleClickOrdersByAQuotedColumnAlias)
{
    // Lot 50 has 7 heads, between lot 20 with 5 and lot 10 with 10. Ordered as numbers that gives
    // 20, 50, 10; ordered as text, "10" would come first.
    sql("SELECT teste_lote(50, 1, 3, ARRAY['9'], ARRAY[7], ARRAY[2])");
    const struct
    {
        const char* coluna;
        QList<int> expected;
    } cases[] = {{"Cabeças", {20, 50, 10}}, {"Pecuarista", {}}, {"Lote", {10, 20, 50}}};
    for (const auto& c : cases) {
        // As a title click does it, on the statement the list holds and on one without markers.
        QStringList semMarcadores = lots::Q_PesagemCarcaca();
        // Drops the lines after the one that closes the subquery, leaving a statement that ends at
        // ") lotes". The loop has no other stop, so the statement must keep a line that begins
        // this way.
        while (!semMarcadores.constLast().startsWith(") lotes"))
            semMarcadores.removeLast();
        for (const QStringList& base : {lots::Q_PesagemCarcaca(), semMarcadores}) {
            // Both forms must end in the same ORDER BY line. The alias is quoted because
            // PostgreSQL folds unquoted names to lower case, and "Cabeças" would then not be
            // found.
            const QStringList linhas = station::spliceOrderBy(base, QString::fromUtf8(c.coluna));
            EXPECT_EQ(linhas.constLast(), QStringLiteral("ORDER BY \"%1\"").arg(QString::fromUtf8(c.coluna)));
            auto q = open(linhas, {{"CODIGO_EMPRESA", 1.0}, {"DATA_ABATE", today()}, {"ID_LINHA_PRODUCAO", 0.0}});
            // Lots 10 and 50 have the same owner, so SQL does not fix their order between
            // themselves. That is why the table holds an empty list for this column and only the
            // first row is checked here.
            if (QString::fromUtf8(c.coluna) == "Pecuarista") {
                // "Pecuarista Dois" (lot 20) before "Pecuarista Um" (lots 10 and 50, in any order).
                const QList<int> l = lotes(*q);
                // An assertion rather than an expectation, so that l[0] is not read from an empty
                // list.
                ASSERT_EQ(l.size(), 3);
                EXPECT_EQ(l[0], 20);
            } else {
                EXPECT_EQ(lotes(*q), c.expected) << c.coluna;
            }
        }
    }
}

// Follows an edit of the rendering counts from the list to the table: the fields are set and
// posted under cached updates, then applied with the list's own update statement. The result is
// read back by separate selects, not from the edited query.
TEST_F(LotQueriesTest, UpdateWritesTheRenderingCountsOfTheCurrentLot)
{
    auto q = lista(1, today(), 0);
    q->setCachedUpdates(true);
    // The update statement has to be in place before applyUpdates() is called, since it is what
    // carries the edited values to the lot's table.
    q->setUpdateSql(lots::UPD_PesagemCarcaca());
    vaiPara(*q, 20);
    q->edit();
    q->field("QTDE_GRAXA_BOI").setValue(2);
    q->field("QTDE_GRAXA_VACA").setValue(1);
    q->field("ID_ESPECIE_GRAXA_MACHO").setValue(1);
    q->field("ID_ESPECIE_GRAXA_FEMEA").setValue(2);
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    // concat_ws skips nulls, so a value that was not written would shorten the text, and "2,1,1,2"
    // shows that all four columns arrived.
    EXPECT_EQ(scalar("SELECT concat_ws(',', qtde_graxa_boi, qtde_graxa_vaca, id_especie_graxa_macho, "
                     "id_especie_graxa_femea) FROM vegra_pec.lote_abate WHERE id_lote_abate = 20")
                  .toString(),
              "2,1,1,2");
    // SetUp gave lot 10 the count 1 and the edit wrote 2, so an update that missed the lot's key
    // would show 2 here.
    EXPECT_EQ(scalar("SELECT qtde_graxa_boi FROM vegra_pec.lote_abate WHERE id_lote_abate = 10").toInt(), 1)
        << "only the edited lot changes";
}

TEST_F(LotQueriesTest, EmpresaListsActiveLinesOfTheCurrentCompanyFirst)
{
    const struct
    {
        QVariant empresaAtual;
        QList<int> expected;
    } cases[] = {{1, {2, 1, 4}}, {2, {4, 2, 1}}, {QVariant(), {2, 1, 4}}};
    for (const auto& c : cases) {
        // The statement takes no parameters; the current company reaches it only through this call
        // on the same connection.
        scalar("SELECT pkg_vegra.set_empresa($1::numeric)", {c.empresaAtual});
        auto q = open(lots::Q_Empresa(), {});
        QList<int> linhas;
        for (int row = 0; row < q->recordCount(); ++row)
            linhas << q->valueAt(row, q->fieldIndex("id_linha_producao")).toInt();
        EXPECT_EQ(linhas, c.expected) << "current company " << c.empresaAtual.toString().toStdString();
    }
}

// The login is stored in upper case, so a comparison that minded case would miss it whenever the
// session's user has lower-case letters. The other employee shows that the rows are filtered at
// all.
TEST_F(LotQueriesTest, FuncionarioIsTheLoginComparedWithoutCase)
{
    sql("INSERT INTO vegra_rh.funcionario (nome, username, permite_liberar_pes_carcaca) VALUES "
        "('Outro', 'outro_usuario', 0), ('Eu', upper(session_user), 1)");
    auto q = open(lots::Q_Funcionario(), {});
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->field("nome").asString(), "Eu");
    EXPECT_EQ(q->field("PERMITE_LIBERAR_PES_CARCACA").asInteger(), 1);
}

// Blanks and case are ignored on both sides: the stored 'Balanca01 ' is found by " balanca01". The
// company still counts, so BALANCA03 is found for company 2 but not for company 1, and an empty
// name finds nothing.
TEST_F(LotQueriesTest, ParametroBalancaFindsTheStationByTrimmedUpperName)
{
    // BALANCA02 has no scale assigned. Its row must still come back, with an empty model, because
    // the port is set on the station itself.
    sql(R"(
INSERT INTO vegra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES (1, 'Indicador', 'G');
INSERT INTO vegra_pcp.parametro_balanca (codigo_empresa, estacao, id_balanca, terminal_dif, porta) VALUES
    (1, 'Balanca01 ', 1, 1, 'COM1'), (1, 'BALANCA02', NULL, 0, 'COM2'), (2, 'BALANCA03', 1, 0, 'COM3');
)");
    const struct
    {
        int empresa;
        const char* estacao;
        const char* porta; // nullptr: no row
        // nullptr together with a port means the row exists but has no model, which is read as an
        // empty string.
        const char* modelo;
    } cases[] = {
        {1, " balanca01", "COM1", "Indicador"}, {1, "BALANCA02", "COM2", nullptr}, {1, "BALANCA03", nullptr, nullptr},
        {2, "balanca03", "COM3", "Indicador"},  {1, "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto q = open(lots::Q_Parametro_Balanca(), {{"CODIGO_EMPRESA", double(c.empresa)}, {"ESTACAO", c.estacao}});
        SCOPED_TRACE(c.estacao);
        if (!c.porta) {
            EXPECT_TRUE(q->isEmpty());
            continue;
        }
        ASSERT_EQ(q->recordCount(), 1);
        EXPECT_EQ(q->field("porta").asString(), c.porta);
        EXPECT_EQ(q->field("nome_modelo_balanca").asString(), c.modelo ? c.modelo : "");
        EXPECT_TRUE(q->hasField("rotina"));
        EXPECT_TRUE(q->hasField("TERMINAL_DIF"));
    }
}

// The values are set for company 2 and asked for company 2, and exactly one row is expected, so
// the company filter is checked along with the columns.
TEST_F(LotQueriesTest, ParametroReadsThePlantWeighingParameters)
{
    sql("UPDATE vegra_pec.parametros SET exibir_media_pesagem_carcaca = 1, tara_pesagem_carcaca = 2.5, "
        "utiliza_desclassificacao_banda = 1, valida_classif_final_banda = 0 WHERE codigo_empresa = 2");
    auto q = open(lots::Q_Parametro(), {{"codigo_empresa", 2.0}});
    ASSERT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->field("Media").asInteger(), 1);
    EXPECT_DOUBLE_EQ(q->field("TARA_PESAGEM_CARCACA").asFloat(), 2.5);
    EXPECT_EQ(q->field("UTILIZA_DESCLASSIFICACAO_BANDA").asInteger(), 1);
    EXPECT_EQ(q->field("VALIDA_CLASSIF_FINAL_BANDA").asInteger(), 0);
    // For these columns only the presence is checked; their values are not set in this test.
    for (const char* coluna :
         {"codigo_almoxarifado_padrao", "codigo_tipo_movimentacao", "utiliza_end_class_final", "grava_dados_porta",
          "imprime_romaneio_final", "aguarda_estabilizacao", "etq_abate_sem_rastreabilidade",
          "porta_impressao_etq_abate", "id_layout_etq_abate", "porta_impressao_romaneio_abate"})
        EXPECT_TRUE(q->hasField(coluna)) << coluna;
}

// The match minds case: the lower-case spelling and another service's name leave the result empty,
// and only the exact upper-case name gives a row.
TEST_F(LotQueriesTest, TestaMetodoFindsTheTraceabilityServiceByItsExactName)
{
    EXPECT_TRUE(open(lots::Q_TestaMetodo(), {})->isEmpty());
    sql("INSERT INTO vegra_mat.integracao_api (nome) VALUES ('ecotrace'), ('KORBANELAPI')");
    EXPECT_TRUE(open(lots::Q_TestaMetodo(), {})->isEmpty());
    sql("INSERT INTO vegra_mat.integracao_api (nome) VALUES ('ECOTRACE')");
    EXPECT_EQ(open(lots::Q_TestaMetodo(), {})->recordCount(), 1);
}

// Lot 10 has four slaughter records, and each is given once for side 1 and once for side 2, which
// makes eight rows ordered by record and then by side. The record of the day before is included,
// so the day does not limit this statement.
TEST_F(LotQueriesTest, SolicitaCodigoBarrasGivesEveryRecordOnBothSides)
{
    // One record gets a species while the others were inserted without one, and both kinds must be
    // listed. Lot 20's record, with sequence 9, lies outside the lot asked for and must stay out.
    sql("UPDATE vegra_pec.registro_abate SET id_especie = 1 WHERE sequencia_abate = 1;"
        "INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, sequencia_abate) "
        "VALUES (1, 20, current_date, 9)");
    auto q = open(lots::Q_SolicitaCodigoBarras(), {{"id_lote_abate_1", 10.0}, {"id_lote_abate_2", 10.0}});
    QStringList rows;
    for (q->first(); !q->eof(); q->next())
        rows << QStringLiteral("%1/%2/%3")
                    .arg(q->field("nr_sequencial").asInteger())
                    .arg(q->field("nr_lado").asInteger())
                    .arg(q->field("nr_lote_abate").asString());
    EXPECT_EQ(rows,
              (QStringList{"1/1/L10", "1/2/L10", "2/1/L10", "2/2/L10", "3/1/L10", "3/2/L10", "4/1/L10", "4/2/L10"}));
    for (const char* coluna : {"dt_abate", "id_registro_abate", "id_carcaca_pesagem"})
        EXPECT_TRUE(q->hasField(coluna)) << coluna;
}

} // namespace
