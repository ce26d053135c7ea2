/*
 * Supplies the SQL text behind the slaughter-lot list. The functions return new text and touch no
 * connection, so they share no state and need no order of calls; values arrive later through the
 * named parameters. The results feed one another by name: the company and line keys read by
 * Q_Empresa become parameters of the lot list, the scale and the weighing settings, and a lot's
 * key goes to the closing, re-opening and barcode statements. Column aliases, with their capitals,
 * blanks and accents, are what the screens look fields up by, so renaming one means changing its
 * readers too.
 */
#include "lots/lot_queries.h"

#include "data/sql_text.h"

namespace lots {

// campo_ordem is 1 for lines of the connection's current company and 2 for the others, and it
// sorts before the description. With company 5 current, line "B" of company 5 comes before line
// "A" of company 7. The lot list selects row 0 when it opens, so this order also decides the
// default line.
QStringList Q_Empresa()
{
    return db::sqlLines(R"(
SELECT lp.id_linha_producao,
       lp.codigo_empresa,
       lp.descricao,
       lp.codigo_almoxarifado_producao,
       lp.id_endereco_almoxarifado,
       lp.utiliza_plano_armazenagem,
       CASE WHEN lp.codigo_empresa = pkg_vegra.get_empresa() THEN 1 ELSE 2 END AS campo_ordem
  FROM vegra_pcp.linha_producao lp
  JOIN vegra_fis.empresa e ON e.codigo_empresa = lp.codigo_empresa
 WHERE lp.ativa = 1
   AND vegra.permissao_empresa(lp.codigo_empresa) = 1
 ORDER BY campo_ordem, lp.descricao
)");
}

// Outer joins: destination, advisor, the farm's postcode and city, and the two rendering species
// are optional; every other join is required, as in the plant's own list. No outer join carries a
// condition of its own, so the row conditions all stay in WHERE. The aggregates are scalar
// subqueries because the joined rows repeat per pen. UF is a window over every row of the result.
// "Propriedade Rural" is the lot's farm with its city and "Cidade" the city alone, as the reports
// print them.
QStringList Q_PesagemCarcaca()
{
    // DISTINCT folds the rows that the pen joins multiply. A lot held in two pens with 30 and 20
    // head joins twice but comes out once, with "Cabeças" 50 from its own subquery. Selecting a
    // column that differs per pen would bring the duplicates back. A lot without a start or end
    // time shows the current time in those columns. With fechamento_escala_abate 0 or null the
    // closing date of the schedule is ignored; with 1, lots lacking data_fechamento are left out.
    // A null company or date matches nothing, so the list is then empty.
    return db::sqlLines(R"(
SELECT * FROM (
SELECT DISTINCT
       L.id_lote_abate AS "Lote",
       substr(pkg_lote_abate.currais(L.id_lote_abate), 1, 40) AS "Curral",
       L.id_ordem_compra_gado AS "Ordem Compra",
       L.observacoes AS "OBSERVACOES",
       concat(D.sigla, ' - ', D.descricao) AS "DESCRICAO_DESTINO",
       P.codigo_entidade AS "Código Pecuarista",
       O.id_propriedade_rural AS "id_propriedade_rural",
       O.tipo_abate AS "tipo_abate",
       O.id_entidade_acessor AS "id_entidade_acessor",
       pkg_lote_abate.propriedade_rural_lote_cidade(L.id_lote_abate) AS "Propriedade Rural",
       pkg_lote_abate.cidade_lote(L.id_lote_abate) AS "Cidade",
       max(CI.uf) OVER () AS "UF",
       substr(EMP.razao_social, 1, 30) AS "RAZAO_SOCIAL_EMPRESA",
       to_char(coalesce(L.data_inicio, localtimestamp), 'HH24:MI') AS "HORA_INICIO",
       to_char(coalesce(L.data_fim, localtimestamp), 'HH24:MI') AS "HORA_FIM",
       to_char(coalesce(L.data_inicio, localtimestamp), 'DD/MM/YYYY') AS "DATA_INICIO",
       to_char(coalesce(L.data_fim, localtimestamp), 'DD/MM/YYYY') AS "DATA_FIM",
       P.nome AS "Pecuarista",
       substr(pkg_especie_gado.especie_gado(O.id_ordem_compra_gado, L.id_lote_abate), 1, 200) AS "Espécie",
       (SELECT sum(LC2.quantidade)
          FROM vegra_pec.lote_abate_curral LC2
          JOIN vegra_pec.item_recebimento_gado I2 ON I2.id_item_recebimento_gado = LC2.id_item_recebimento_gado
          JOIN vegra_pec.recebimento_gado R2 ON R2.id_recebimento_gado = I2.id_recebimento_gado
         WHERE LC2.id_lote_abate = L.id_lote_abate
           AND R2.id_ordem_compra_gado = L.id_ordem_compra_gado) AS "Cabeças",
       L.sequencia AS "Sequência",
       L.data AS "DATA_ABATE",
       (SELECT count(*) FROM vegra_pec.carcaca_pesagem C WHERE C.id_lote_abate = L.id_lote_abate) AS "Pesadas",
       CASE WHEN POC.exibicao_assessor_recebimento = 'R' THEN A.nome ELSE A.fantasia END AS "Assessor_Pecuario",
       L.qtde_graxa_boi AS "QTDE_GRAXA_BOI",
       L.qtde_graxa_vaca AS "QTDE_GRAXA_VACA",
       L.data_encerramento AS "DATA_ENCERRAMENTO",
       L.usuario_encerramento AS "USUARIO_ENCERRAMENTO",
       L.numero_lote AS "NUMERO_LOTE",
       CASE WHEN EXISTS (SELECT 1
                           FROM vegra_pec.acerto_lote AL
                           JOIN vegra_pec.acerto AC ON AC.id_acerto = AL.id_acerto
                          WHERE AL.id_lote_abate = L.id_lote_abate
                            AND AC.encerrado = 1
                            AND AC.cancelado = 0) THEN 1 ELSE 0 END AS "ACERTO_ENCERRADO",
       (SELECT count(*)
          FROM vegra_pec.registro_abate RA
         WHERE RA.id_lote_abate = L.id_lote_abate
           AND RA.data_abate = L.data) AS "LIDOS_RASTREABILIDADE",
       L.rastreado AS "RASTREADO",
       substr(O.observacao, 1, 60) AS "OBSERVACAO_OC",
       L.id_especie_graxa_macho AS "ID_ESPECIE_GRAXA_MACHO",
       L.id_especie_graxa_femea AS "ID_ESPECIE_GRAXA_FEMEA",
       EGM.descricao AS "DESC_ESPECIE_GRAXA_MACHO",
       EGF.descricao AS "DESC_ESPECIE_GRAXA_FEMEA",
       O.id_linha_producao AS "ID_LINHA_PRODUCAO"
  FROM vegra_pec.lote_abate L
  JOIN vegra_pec.lote_abate_curral LC ON LC.id_lote_abate = L.id_lote_abate
  JOIN vegra_pec.item_recebimento_gado I ON I.id_item_recebimento_gado = LC.id_item_recebimento_gado
  JOIN vegra_pec.recebimento_gado R ON R.id_recebimento_gado = I.id_recebimento_gado
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
                                    AND O.id_ordem_compra_gado = R.id_ordem_compra_gado
  JOIN vegra_ven.entidade P ON P.id_entidade = O.id_entidade_proprietario
  JOIN vegra_pec.propriedade_rural PR ON PR.id_propriedade_rural = O.id_propriedade_rural
  LEFT JOIN vegra_fin.cep CEP ON CEP.cep = PR.cep
  LEFT JOIN vegra_fin.cidade CI ON CI.codigo = CEP.codigo_cidade
  JOIN vegra_pec.especie_gado E ON E.id_especie_gado = I.id_especie_gado
  JOIN vegra_fis.empresa EMP ON EMP.codigo_empresa = O.codigo_empresa
  LEFT JOIN vegra_pec.destino_abate D ON D.id_destino_abate = L.id_destino_abate
  LEFT JOIN vegra_ven.entidade A ON A.id_entidade = O.id_entidade_acessor
  JOIN vegra_pec.parametro_ordem_compra_gado POC ON POC.codigo_empresa = O.codigo_empresa
  JOIN vegra_pec.parametros PP ON PP.codigo_empresa = O.codigo_empresa
  LEFT JOIN vegra_pec.especie_gado EGM ON EGM.id_especie_gado = L.id_especie_graxa_macho
  LEFT JOIN vegra_pec.especie_gado EGF ON EGF.id_especie_gado = L.id_especie_graxa_femea
 WHERE O.codigo_empresa = :CODIGO_EMPRESA
   AND L.data = :DATA_ABATE
   AND (O.id_linha_producao = :ID_LINHA_PRODUCAO OR :ID_LINHA_PRODUCAO = 0)
   AND (coalesce(PP.fechamento_escala_abate, 0) = 0
        OR (PP.fechamento_escala_abate = 1 AND L.data_fechamento IS NOT NULL))
) lotes
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "Sequência", "Lote"
)");
}

// The lot list is a DISTINCT select over many joins, so its edits need a statement of their own.
// This one reaches a single table and writes four rendering columns; the other columns of the row
// are not saved by it.
db::UpdateSql UPD_PesagemCarcaca()
{
    db::UpdateSql sql;
    // The parameters repeat the aliases of Q_PesagemCarcaca, and the key is its "Lote" column with
    // the prefix OLD_. An alias changed there has to be changed here as well.
    sql.modifySql = QStringLiteral("UPDATE vegra_pec.lote_abate\n"
                                   "   SET qtde_graxa_boi = :QTDE_GRAXA_BOI,\n"
                                   "       qtde_graxa_vaca = :QTDE_GRAXA_VACA,\n"
                                   "       id_especie_graxa_macho = :ID_ESPECIE_GRAXA_MACHO,\n"
                                   "       id_especie_graxa_femea = :ID_ESPECIE_GRAXA_FEMEA\n"
                                   " WHERE id_lote_abate = :OLD_Lote");
    return sql;
}

// The login, not a role taken after connecting; logins come back in lower case.
QStringList Q_Funcionario()
{
    // Both sides are raised to upper case, so a record stored as OPER1 is found for the login
    // oper1. A login without an employee record gives no row, not an error.
    return db::sqlLines(R"(
SELECT *
  FROM vegra_rh.funcionario
 WHERE upper(username) = upper(session_user)
)");
}

// The scale model is optional: a station without one still has its row.
QStringList Q_Parametro_Balanca()
{
    // Station names are compared trimmed and in upper case on both sides: " Scale01 " finds
    // "SCALE01". The casts fix the parameter types whatever type the caller binds. Without a scale
    // model, nome_modelo_balanca and rotina are null while the station's own columns are filled.
    return db::sqlLines(R"(
SELECT P.*, B.nome_modelo_balanca, B.rotina, P.terminal_dif
  FROM vegra_pcp.parametro_balanca P
  LEFT JOIN vegra_pcp.balanca B ON B.id_balanca = P.id_balanca
 WHERE P.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND upper(trim(P.estacao)) = upper(trim(CAST(:ESTACAO AS text)))
)");
}

QStringList Q_Parametro()
{
    // The lot list reads utiliza_desclassificacao_banda and valida_classif_final_banda when it is
    // shown, and utiliza_end_class_final before it opens the weighing screen, so these columns
    // must stay in the select. "Media" is quoted to keep its capital letter.
    return db::sqlLines(R"(
SELECT exibir_media_pesagem_carcaca AS "Media",
       tara_pesagem_carcaca,
       codigo_almoxarifado_padrao,
       codigo_tipo_movimentacao,
       utiliza_end_class_final,
       grava_dados_porta,
       imprime_romaneio_final,
       aguarda_estabilizacao,
       etq_abate_sem_rastreabilidade,
       porta_impressao_etq_abate,
       id_layout_etq_abate,
       porta_impressao_romaneio_abate,
       utiliza_desclassificacao_banda,
       valida_classif_final_banda
  FROM vegra_pec.parametros
 WHERE codigo_empresa = CAST(:codigo_empresa AS integer)
)");
}

QStringList EncerrarPesagem()
{
    // The work is done by the function inside the SELECT, so running the statement changes data
    // although it reads like a query. The screen's layout creates no data set for it, unlike the
    // re-opening statement below.
    return {QStringLiteral("SELECT pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, :p_codigo_empresa)")};
}

QStringList Q_LiberaPesagem()
{
    // Takes the same two parameters as the closing statement. The text carries no condition on the
    // lot; the reasons to refuse a re-opening are listed in lots::recusaReabertura.
    return {QStringLiteral("SELECT pkg_lote_abate.liberar_pesagem(:p_id_lote_abate, :p_codigo_empresa)")};
}

QStringList Q_TestaMetodo()
{
    // The lot list tests just whether a row came back, to show or hide the button that asks for
    // barcodes. The name is compared exactly, capitals included.
    return {QStringLiteral("SELECT id_integracao_api FROM vegra_mat.integracao_api WHERE nome = 'ECOTRACE'")};
}

// Every slaughter record counts, classified or not: the species is an outer join.
QStringList Q_SolicitaCodigoBarras()
{
    // The cross join with the values 1 and 2 doubles the records: three slaughter records give six
    // rows, ordered 1/1, 1/2, 2/1 and so on by sequence and side. The lot key is asked for under
    // two names and both must be bound to the same lot; different values contradict the join
    // between record and lot and return nothing.
    return db::sqlLines(R"(
SELECT R.data_abate AS dt_abate,
       R.sequencia_abate AS nr_sequencial,
       L.numero_lote AS nr_lote_abate,
       LADO.nr_lado,
       R.id_registro_abate,
       R.id_carcaca_pesagem
  FROM vegra_pec.registro_abate R
  JOIN vegra_pec.lote_abate L ON L.id_lote_abate = R.id_lote_abate
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
  JOIN vegra_ven.entidade F ON F.id_entidade = O.id_entidade_proprietario
  LEFT JOIN vegra_pec.especie_gado E ON E.id_especie_gado = R.id_especie
 CROSS JOIN (VALUES (1), (2)) AS LADO (nr_lado)
 WHERE R.id_lote_abate = CAST(:id_lote_abate_1 AS integer)
   AND L.id_lote_abate = CAST(:id_lote_abate_2 AS integer)
 ORDER BY R.sequencia_abate, LADO.nr_lado
)");
}

} // namespace lots
