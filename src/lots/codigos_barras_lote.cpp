/*
 * Keeps a record of the carcass sides that have no barcode and words the notice about them. After
 * a request has walked its rows, registraLadosSemCodigo removes the sides obtained from
 * lado_sem_codigo_barras and stores the others. ladosSemCodigo reads that table for display, while
 * Q_LadosSemCodigoBarras turns it back into rows for another request, whose result comes through
 * registraLadosSemCodigo again. The state between calls is in the database alone.
 */
#include "lots/codigos_barras_lote.h"

#include "data/database.h"
#include "data/query.h"
#include "data/sql_text.h"

#include <QCoreApplication>

namespace lots {

QStringList Q_LadosSemCodigoBarras()
{
    // registraLadosSemCodigo finds id_registro_abate and nr_lado by name in these rows, so both
    // columns must keep their names.
    return db::sqlLines(R"(
SELECT R.data_abate AS dt_abate,
       R.sequencia_abate AS nr_sequencial,
       L.numero_lote AS nr_lote_abate,
       S.nr_lado,
       R.id_registro_abate,
       R.id_carcaca_pesagem
  FROM vegra_pec.lado_sem_codigo_barras S
  JOIN vegra_pec.registro_abate R ON R.id_registro_abate = S.id_registro_abate
  JOIN vegra_pec.lote_abate L ON L.id_lote_abate = R.id_lote_abate
 WHERE S.id_lote_abate = CAST(:id_lote_abate AS integer)
 ORDER BY R.sequencia_abate, S.nr_lado
)");
}

// The split goes by row position. With five rows and recNo() at 2, rows 0 and 1 count as obtained
// and rows 2 to 4 as without a barcode; with obteve true, all five count as obtained. qBound keeps
// a position outside the rows within 0 and the row count.
void registraLadosSemCodigo(db::Database& base, long long idLote, db::Query& pedidos, bool obteve)
{
    // Without rows nothing was asked for, so the sides already kept stay as they are.
    if (!pedidos.isOpen() || pedidos.isEmpty())
        return;
    // The walk stops on the first side it could not get: that row and the ones after it have none.
    const int primeiraSem = obteve ? pedidos.recordCount() : qBound(0, pedidos.recNo(), pedidos.recordCount());
    // Looked up by name because the rows may come from either of two queries, whose column order
    // need not agree.
    const int colRegistro = pedidos.fieldIndex(QStringLiteral("id_registro_abate"));
    const int colLado = pedidos.fieldIndex(QStringLiteral("nr_lado"));
    // The lists go in pairs: entry n of a registros list and entry n of its lados list are one
    // side, and unnest puts them together again by position.
    QStringList registrosCom, ladosCom, registrosSem, ladosSem;
    for (int i = 0; i < pedidos.recordCount(); ++i) {
        // Going through a number leaves only digits and a sign, so the values can be joined into
        // an array literal without quoting.
        const QString registro = QString::number(pedidos.valueAt(i, colRegistro).toLongLong());
        const QString lado = QString::number(pedidos.valueAt(i, colLado).toInt());
        (i < primeiraSem ? registrosCom : registrosSem) << registro;
        (i < primeiraSem ? ladosCom : ladosSem) << lado;
    }
    // Two statements whatever the lot's size: the sides obtained are forgotten, the others kept.
    const auto lista = [](const QStringList& l) { return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}'); };
    // Records 101 and 102 with sides 1 and 2 are sent as {101,102} and {1,2}, which match the
    // pairs (101,1) and (102,2), not every combination.
    if (!registrosCom.isEmpty())
        base.exec(QStringLiteral("DELETE FROM vegra_pec.lado_sem_codigo_barras S "
                                 "USING unnest($1::integer[], $2::smallint[]) AS O (id_registro_abate, nr_lado) "
                                 "WHERE S.id_registro_abate = O.id_registro_abate AND S.nr_lado = O.nr_lado"),
                  {lista(registrosCom), lista(ladosCom)});
    // A side already kept just gets a new data_hora, so asking repeatedly does not fail on the
    // key. The same side twice within one call would: PostgreSQL refuses to update a row twice in
    // one ON CONFLICT statement.
    if (!registrosSem.isEmpty())
        base.exec(QStringLiteral("INSERT INTO vegra_pec.lado_sem_codigo_barras (id_registro_abate, nr_lado, "
                                 "id_lote_abate) SELECT id_registro_abate, nr_lado, $3 "
                                 "FROM unnest($1::integer[], $2::smallint[]) AS F (id_registro_abate, nr_lado) "
                                 "ON CONFLICT (id_registro_abate, nr_lado) DO UPDATE SET data_hora = localtimestamp"),
                  {lista(registrosSem), lista(ladosSem), idLote});
}

QList<LadoSemCodigo> ladosSemCodigo(db::Database& base, long long idLote)
{
    const db::Result r = base.exec(QStringLiteral("SELECT R.sequencia_abate, S.nr_lado "
                                                  "FROM vegra_pec.lado_sem_codigo_barras S "
                                                  "JOIN vegra_pec.registro_abate R USING (id_registro_abate) "
                                                  "WHERE S.id_lote_abate = $1 ORDER BY 1, 2"),
                                   {idLote});
    QList<LadoSemCodigo> lados;
    for (int i = 0; i < r.rowCount(); ++i)
        lados.append({r.value(i, 0).toLongLong(), r.value(i, 1).toInt()});
    return lados;
}

QString avisoLadosSemCodigo(const QList<LadoSemCodigo>& lados, bool encerrou)
{
    // Sequence/side; a long list is cut, its count says how many there are.
    constexpr int kMostrados = 12;
    QStringList itens;
    for (int i = 0; i < lados.size() && i < kMostrados; ++i)
        itens << QStringLiteral("%1/%2").arg(lados[i].sequencia).arg(lados[i].lado);
    if (lados.size() > kMostrados)
        itens << QStringLiteral("…");
    const QString inicio =
        encerrou ? QCoreApplication::translate("TF_PesagemAbate", "O lote foi encerrado, mas o ECOTRACE não forneceu "
                                                                  "o código de barras de %n lado(s) (sequência/lado): %1.",
                                               nullptr, int(lados.size()))
                 : QCoreApplication::translate("TF_PesagemAbate", "O ECOTRACE não forneceu o código de barras de %n "
                                                                  "lado(s) (sequência/lado): %1.",
                                               nullptr, int(lados.size()));
    // translate has already replaced %n, leaving %1 for the list, such as "15/1, 15/2". An empty
    // list would still produce a notice, with a count of 0, so callers test for that first.
    return inicio.arg(itens.join(QStringLiteral(", "))) + QLatin1Char('\n') +
           QCoreApplication::translate("TF_PesagemAbate", "Cada falha foi registrada no log de integração. Use "
                                                          "\"Solicitar Códigos\" na lista de lotes para pedir de novo.");
}

} // namespace lots
