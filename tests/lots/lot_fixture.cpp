/*
 * Prepares the registers and helpers that lot tests build on, over the database that DbTest
 * provides. SetUp inserts fixed rows and creates two SQL functions: teste_lote makes a lot with
 * its purchase order, receipt and pens, and teste_pesar adds weighed carcasses to it. A lot is
 * created before it is weighed, since the carcass rows carry its id. The C++ helpers then open
 * queries on that data, list the lots found and move to one of them.
 */
#include "lot_fixture.h"

#include "lots/lot_queries.h"

// teste_lote derives its ids from the lot: lot 7 gets order 1007, receipt 2007, number L7 and
// items 701, 702 and so on, so tests can predict them. Item ids stay unique up to 100 pens a lot.
// The three arrays run in parallel over the length of p_currais, and an empty one gives a lot
// without pens.
void LotFixture::SetUp()
{
    DbTest::SetUp();
    // teste_pesar continues the numbering after the lot's highest carcaca2, or from 0 if there is
    // none: weighing 2 gives the pairs 1-2 and 3-4, and 1 more gives 5-6. The registers include an
    // inactive line and a line of company 2, so filters have something to leave out. The raw
    // string ends at the first closing parenthesis followed by a double quote, so the SQL must not
    // contain that pair.
    sql(R"(
INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES
    (1, 'Frigorífico de Teste do Centro-Oeste Ltda'), (2, 'Outra Empresa S/A');
INSERT INTO vegra_fin.cidade (codigo, descricao, uf) VALUES (5002704, 'Campo Grande', 'MS'), (5103403, 'Cuiabá', 'MT');
INSERT INTO vegra_fin.cep (cep, codigo_cidade) VALUES (79002000, 5002704), (78005000, 5103403);
INSERT INTO vegra_ven.entidade (id_entidade, codigo_entidade, nome, fantasia) VALUES
    (1, 101, 'Pecuarista Um', 'Um'), (2, 102, 'Pecuarista Dois', 'Dois'), (3, 201, 'Assessor Nome', 'Assessor Fantasia');
INSERT INTO vegra_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cep) VALUES
    (1, 'Fazenda MS', 1, 79002000), (2, 'Fazenda MT', 2, 78005000);
INSERT INTO vegra_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa) VALUES
    (1, 1, 'Linha B', 1), (2, 1, 'Linha A', 1), (3, 1, 'Linha Inativa', 0), (4, 2, 'Linha da Outra', 1);
INSERT INTO vegra_pec.especie_gado (id_especie_gado, descricao, sexo, pesagem) VALUES
    (1, 'BOI', 'M', 'D'), (2, 'VACA', 'F', 'D'), (3, 'BEZERRO', 'M', 'U');
INSERT INTO vegra_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES (1, 'MI', 'Mercado Interno');
INSERT INTO vegra_pec.parametros (codigo_empresa) VALUES (1), (2);
INSERT INTO vegra_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES (1, 'R'), (2, 'R');

CREATE FUNCTION public.teste_lote(p_lote integer, p_linha integer, p_sequencia integer, p_currais text[],
                                  p_quantidades integer[], p_especies integer[], p_data date DEFAULT current_date,
                                  p_empresa integer DEFAULT 1, p_propriedade integer DEFAULT 1) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_dono integer := (SELECT id_entidade FROM vegra_pec.propriedade_rural WHERE id_propriedade_rural = p_propriedade);
BEGIN
    INSERT INTO vegra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,
                                             id_entidade_proprietario, id_propriedade_rural, observacao)
    VALUES (p_lote + 1000, p_empresa, p_linha, v_dono, p_propriedade, 'OC do lote ' || p_lote);
    INSERT INTO vegra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                            id_propriedade_rural)
    VALUES (p_lote + 2000, p_lote + 1000, v_dono, p_propriedade);
    INSERT INTO vegra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia, numero_lote)
    VALUES (p_lote, p_lote + 1000, p_data, p_sequencia, 'L' || p_lote);
    FOR i IN 1 .. cardinality(p_currais) LOOP
        INSERT INTO vegra_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                                     quantidade)
        VALUES (p_lote * 100 + i, p_lote + 2000, p_especies[i], p_quantidades[i]);
        INSERT INTO vegra_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, numero_curral, quantidade)
        VALUES (p_lote, p_lote * 100 + i, p_currais[i], p_quantidades[i]);
    END LOOP;
END;
$$;

CREATE FUNCTION public.teste_pesar(p_lote integer, p_quantas integer) RETURNS void
    LANGUAGE sql
AS $$
    INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2)
    SELECT p_lote, coalesce(x.m, 0) + 2 * n - 1, coalesce(x.m, 0) + 2 * n, 120.5, 118.0
      FROM generate_series(1, p_quantas) AS n,
           (SELECT max(carcaca2) AS m FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = p_lote) x;
$$;
)");
}

// The server's date, which is also the default day of a lot made by teste_lote.
QDate LotFixture::today()
{
    return scalar("SELECT current_date").toDate();
}

// Binds the parameters by name before opening. The caller owns the query and must keep it alive
// while reading rows.
std::unique_ptr<db::Query> LotFixture::open(const QStringList& sqlLines, const QVariantMap& params)
{
    auto q = std::make_unique<db::Query>(db.get());
    q->setSql(sqlLines);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        q->setParam(it.key(), it.value());
    q->open();
    return q;
}

std::unique_ptr<db::Query> LotFixture::lista(int empresa, const QDate& data, int linha)
{
    // The ids are passed as doubles, although the callers give integers.
    return open(lots::Q_PesagemCarcaca(),
                {{"CODIGO_EMPRESA", double(empresa)}, {"DATA_ABATE", data}, {"ID_LINHA_PRODUCAO", double(linha)}});
}

// Goes by row number instead of first() and next(), and keeps the order of the query, so a test
// can check sorting as well as content.
QList<int> LotFixture::lotes(db::Query& q)
{
    QList<int> out;
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, q.fieldIndex("Lote")).toInt();
    return out;
}

// ASSERT_TRUE returns from this function alone, which is why it is void. After a miss the calling
// test carries on unless it checks HasFatalFailure().
void LotFixture::vaiPara(db::Query& q, int lote)
{
    ASSERT_TRUE(q.locate("Lote", lote)) << "lot " << lote << " is not listed";
}
