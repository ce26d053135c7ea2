/*
 * Holds the SQL of the page reports and runs it through a small reader that finds columns by name.
 * The reader translates the named parameters, lines the values up in the order the translation
 * gives, executes on Data_Base and keeps the result for its lifetime. Its accessors take a row and
 * a column name, resolve the name and read the cell; the text, integer and decimal forms all start
 * from the same raw bytes. Discounts, averages and totals are worked out in the statements, so the
 * rounding rules live in the SQL.
 */
#include "reports/pagina_queries.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/sql_params.h"
#include "data/sql_text.h"
#include "reports/formato_decimal.h"

namespace reports {

namespace sql {

// Order, company and farm are inner joins, so a lot without one of them gives no row. Owner,
// advisor, postal code and city are outer joins and come back null when missing.
QString Q_CabecalhoLayoutJ()
{
    return db::sqlText(R"(
SELECT EMP.razao_social AS razao_empresa, L.numero_lote AS lote, current_date AS data_impressa, O.data_abate,
       P.nome AS pecuarista, trim(session_user) AS usuario, E.nome AS assessor, PR.descricao AS fazenda,
       CI.descricao AS cidade, O.id_ordem_compra_gado AS contrato
  FROM vegra_pec.lote_abate L
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
  JOIN vegra_fis.empresa EMP ON EMP.codigo_empresa = O.codigo_empresa
  JOIN vegra_pec.propriedade_rural PR ON PR.id_propriedade_rural = O.id_propriedade_rural
  LEFT JOIN vegra_ven.entidade E ON E.id_entidade = O.id_entidade_acessor
  LEFT JOIN vegra_ven.entidade P ON P.id_entidade = O.id_entidade_proprietario
  LEFT JOIN vegra_fin.cep CEP ON CEP.cep = PR.cep
  LEFT JOIN vegra_fin.cidade CI ON CI.codigo = CEP.codigo_cidade
 WHERE L.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
)");
}

// The classification tables are outer joins: a carcass without a typification or quality still
// weighs what it weighs and is listed, with the description empty. A carcass may be named by more
// than one slaughter registry row (a reused badge of another day): the lot's own, latest row gives
// its sequence, so the carcass prints once.
constexpr const char* kJuncoes = R"(
  FROM vegra_pec.carcaca_pesagem C
  LEFT JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
  LEFT JOIN vegra_pec.classificacao_pesagem CL ON CL.id_classificacao_pesagem = C.id_classificacao_pesagem
  LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer))";

QString Q_CarcacasLayoutJ()
{
    return db::sqlText(R"(
SELECT T.*, round(T.peso_total_descontado / 15, 2) AS peso_arroba
  FROM (SELECT R.sequencia_abate, E.descricao AS especie, C.peso1, C.peso2, C.peso2 + C.peso1 AS peso_total,
               C.peso1 - round(C.peso1 * coalesce(C.percentual_desconto_peso, 0) / 100, 2) AS peso1_descontado,
               C.peso2 - round(C.peso2 * coalesce(C.percentual_desconto_peso, 0) / 100, 2) AS peso2_descontado,
               (C.peso1 + C.peso2)
                 - round((C.peso1 + C.peso2) * coalesce(C.percentual_desconto_peso, 0) / 100, 2) AS peso_total_descontado,
               TG.descricao AS classificacao, CL.descricao AS faixa_peso, C.id_carcaca_pesagem
          FROM vegra_pec.carcaca_pesagem C
          LEFT JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
          LEFT JOIN vegra_pec.classificacao_pesagem CL ON CL.id_classificacao_pesagem = C.id_classificacao_pesagem
          LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado
          LEFT JOIN LATERAL (SELECT RA.sequencia_abate
                               FROM vegra_pec.registro_abate RA
                              WHERE RA.id_carcaca_pesagem = C.id_carcaca_pesagem
                              ORDER BY (RA.id_lote_abate = C.id_lote_abate) DESC, RA.data_abate DESC,
                                       RA.id_registro_abate DESC
                              LIMIT 1) R ON true
         WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)) T
 ORDER BY T.sequencia_abate NULLS LAST, T.id_carcaca_pesagem
)");
}

// The discount percentage is part of the grouping, so a species with two discounts gives two rows.
// The loss is rounded once on the group's sum, not per carcass: three carcasses of 200.30 at 2%
// lose 600.90 * 0.02 = 12.02, where three rounded losses of 4.01 would make 12.03. The averages
// follow in steps: 588.88 / 3 = 196.29 kg, then 196.29 / 15 = 13.09 arrobas.
QString Q_ResumoLayoutJ()
{
    // The shared joins end with the WHERE clause, so they must stand between the select list and
    // the GROUP BY. The window totals repeat on every row, and a lot without carcasses gives no
    // row at all, totals included.
    return db::sqlText(R"(
WITH G AS (
SELECT E.descricao AS especie, TG.descricao AS destino, CL.descricao AS classificacao,
       coalesce(C.percentual_desconto_peso, 0) AS desconto, count(*) AS qtde_cabecas,
       sum(C.peso1 + C.peso2) AS peso_bruto,
       round(sum(C.peso1 + C.peso2) * coalesce(C.percentual_desconto_peso, 0) / 100, 2) AS quebra_peso)") +
           QLatin1Char('\n') + db::sqlText(kJuncoes) + QLatin1Char('\n') + db::sqlText(R"(
 GROUP BY E.descricao, CL.descricao, TG.descricao, coalesce(C.percentual_desconto_peso, 0))
SELECT G.especie, G.destino, G.classificacao, G.qtde_cabecas, G.peso_bruto, G.quebra_peso,
       G.peso_bruto - G.quebra_peso AS peso_liquido,
       round((G.peso_bruto - G.quebra_peso) / G.qtde_cabecas, 2) AS media_kg,
       round(round((G.peso_bruto - G.quebra_peso) / G.qtde_cabecas, 2) / 15, 2) AS media_kg_arroba,
       sum(G.qtde_cabecas) OVER () AS qtde_cabecas_total,
       sum(G.peso_bruto) OVER () AS peso_bruto_total,
       sum(G.peso_bruto - G.quebra_peso) OVER () AS peso_liquido_total,
       sum(G.peso_bruto) OVER () - sum(G.peso_bruto - G.quebra_peso) OVER () AS quebra_peso_total,
       round(sum(G.peso_bruto - G.quebra_peso) OVER () / sum(G.qtde_cabecas) OVER (), 2) AS media_kg_total
  FROM G
 ORDER BY G.especie, G.destino, G.classificacao, G.desconto
)");
}

// The head count adds the pens' quantities received under the lot's own purchase order, and is
// null when there are none. A lot not yet started shows the current date and time. The destination
// is tested first because concat skips nulls and would otherwise leave a bare " - ".
QString Q_CabecalhoLote()
{
    return db::sqlText(R"(
SELECT L.id_lote_abate, substr(EMP.razao_social, 1, 30) AS razao_social_empresa, P.nome AS pecuarista,
       L.numero_lote, pkg_lote_abate.propriedade_rural_lote_cidade(L.id_lote_abate) AS propriedade_rural,
       pkg_lote_abate.cidade_lote(L.id_lote_abate) AS cidade, CI.uf,
       (SELECT sum(LC.quantidade)
          FROM vegra_pec.lote_abate_curral LC
          JOIN vegra_pec.item_recebimento_gado I ON I.id_item_recebimento_gado = LC.id_item_recebimento_gado
          JOIN vegra_pec.recebimento_gado R ON R.id_recebimento_gado = I.id_recebimento_gado
         WHERE LC.id_lote_abate = L.id_lote_abate
           AND R.id_ordem_compra_gado = L.id_ordem_compra_gado) AS cabecas,
       to_char(coalesce(L.data_inicio, localtimestamp), 'YYYY-MM-DD') AS data_inicio,
       to_char(coalesce(L.data_inicio, localtimestamp), 'HH24:MI') AS hora_inicio,
       substr(pkg_especie_gado.especie_gado(O.id_ordem_compra_gado, L.id_lote_abate), 1, 200) AS especie,
       CASE WHEN D.id_destino_abate IS NOT NULL THEN concat(D.sigla, ' - ', D.descricao) END AS descricao_destino,
       L.observacoes, L.sequencia
  FROM vegra_pec.lote_abate L
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
  JOIN vegra_fis.empresa EMP ON EMP.codigo_empresa = O.codigo_empresa
  LEFT JOIN vegra_ven.entidade P ON P.id_entidade = O.id_entidade_proprietario
  LEFT JOIN vegra_pec.propriedade_rural PR ON PR.id_propriedade_rural = O.id_propriedade_rural
  LEFT JOIN vegra_fin.cep CEP ON CEP.cep = PR.cep
  LEFT JOIN vegra_fin.cidade CI ON CI.codigo = CEP.codigo_cidade
  LEFT JOIN vegra_pec.destino_abate D ON D.id_destino_abate = L.id_destino_abate
 WHERE L.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
)");
}

// No row means the lot, its order or its company was not found; a row with a null logo means the
// company has none.
QString Q_LogotipoLote()
{
    return db::sqlText(R"(
SELECT EMP.logotipo
  FROM vegra_pec.lote_abate L
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
  JOIN vegra_fis.empresa EMP ON EMP.codigo_empresa = O.codigo_empresa
 WHERE L.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
)");
}

} // namespace sql

// Names match without regard to case. A parameter of the statement that the caller did not supply
// is bound as null instead of raising an error, so a misspelt name shows up as an empty result.
Linhas::Linhas(const QString& texto, const std::vector<std::pair<QString, QVariant>>& parametros)
{
    const db::ParsedSql parsed = db::translateParams(texto);
    std::vector<QVariant> valores;
    for (const QString& nome : parsed.params) {
        QVariant v;
        for (const auto& [n, valor] : parametros)
            if (n.compare(nome, Qt::CaseInsensitive) == 0)
                v = valor;
        valores.push_back(v);
    }
    r_ = std::make_unique<db::Result>(Data_Base().exec(parsed, valores));
}

// Defined here, where db::Result is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
Linhas::~Linhas() = default;
// The source is left without a result, so it must not be read after a move.
Linhas::Linhas(Linhas&&) noexcept = default;

int Linhas::quantidade() const
{
    return r_->rowCount();
}

// Scans the columns on each call and takes the first match, ignoring case. An unknown name throws,
// so a renamed column is noticed rather than read as empty.
int Linhas::coluna(const char* nome) const
{
    const QString n = QString::fromUtf8(nome);
    for (int c = 0; c < r_->columnCount(); ++c)
        if (r_->columnName(c).compare(n, Qt::CaseInsensitive) == 0)
            return c;
    throw db::Error(QStringLiteral("Field '%1' not found").arg(n));
}

// Needed where a null must differ from a zero, since empty text becomes 0 in inteiro and decimal.
bool Linhas::nulo(int linha, const char* nome) const
{
    return r_->isNull(linha, coluna(nome));
}

QByteArray Linhas::bytes(int linha, const char* nome) const
{
    return r_->text(linha, coluna(nome));
}

QString Linhas::texto(int linha, const char* nome) const
{
    return QString::fromUtf8(bytes(linha, nome));
}

QVariant Linhas::valor(int linha, const char* nome) const
{
    return r_->value(linha, coluna(nome));
}

// Text that is not a whole number gives 0 without an error: "12.50" reads as 0, so weights go
// through decimal.
long long Linhas::inteiro(int linha, const char* nome) const
{
    return bytes(linha, nome).toLongLong();
}

// The exact text is parsed, so "238.50" never passes through a double; a column that is not
// numeric throws.
station::Decimal Linhas::decimal(int linha, const char* nome) const
{
    return decimalDeTexto(bytes(linha, nome));
}

} // namespace reports
