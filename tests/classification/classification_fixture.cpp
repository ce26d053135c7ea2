/*
 * Prepares the database for the classification tests: it adds the carcass package where the
 * template lacks it, and writes slaughter records and plant parameters straight with SQL. Both
 * writers paste column assignments into the statement as they come, so callers pass SQL text and
 * not plain values.
 */
#include "classification_fixture.h"

#include <QFile>

void ClassificationTest::SetUp()
{
    WeighingTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it has to be checked here
    // before the database is used.
    if (HasFatalFailure())
        return;
    // Loaded from db/ into templates built since it was added; older templates get it here.
    if (scalar(QStringLiteral("SELECT to_regprocedure('pkg_carcaca_pesagem.atualiza_genero_abate(integer)') IS NULL"))
            .toBool()) {
        QFile pacote(QStringLiteral(STATION_SOURCE_DIR "/db/packages/pkg_carcaca_pesagem.sql"));
        ASSERT_TRUE(pacote.open(QIODevice::ReadOnly));
        sql(QString::fromUtf8(pacote.readAll()));
    }
}

int ClassificationTest::registroAbate(const QString& numeroLote, int sequencia, const QString& colunas)
{
    // The lot is looked up by number among today's lots, and the company comes from its purchase
    // order. An unknown lot inserts no row, the id becomes 0 and the check below names the lot.
    const int id = scalar(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, "
                                         "data_abate, sequencia_abate) "
                                         "SELECT O.codigo_empresa, L.id_lote_abate, L.data, $2 "
                                         "  FROM vegra_pec.lote_abate L "
                                         "  JOIN vegra_pec.ordem_compra_gado O "
                                         "    ON O.id_ordem_compra_gado = L.id_ordem_compra_gado "
                                         " WHERE L.numero_lote = $1 AND L.data = current_date "
                                         "RETURNING id_registro_abate"),
                          {numeroLote, sequencia})
                       .toInt();
    EXPECT_GT(id, 0) << "lot " << numeroLote.toStdString();
    if (!colunas.isEmpty())
        sql(QStringLiteral("UPDATE vegra_pec.registro_abate SET %1 WHERE id_registro_abate = %2").arg(colunas).arg(id));
    return id;
}

void ClassificationTest::parametros(const QString& atribuicoes)
{
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET %1 WHERE codigo_empresa = 1").arg(atribuicoes));
}
