/*
 * Checks the rules that decide whether an address may take a carcass, one table row per rule or
 * exception. Every case starts from the same collective address with ten positions, lets its own
 * step change the database, and then calls ValidaEnderecamento with a species and an address. A
 * refusal arrives as a db::Error whose message is compared whole; acceptance is the absence of an
 * exception. Helper methods of the fixture hang carcasses at the address and add ones that must
 * not count, so the limits can be tested to the exact piece.
 */
#include "data/errors.h"
#include "lots/tf_pesagemabate.h"
#include "support/weighing_fixture.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <functional>

namespace {

// The address the cases work on: C01 - Trilho 50, collective with 10 positions, in the demo's
// chamber 1 (carcasses, warehouse 10).
constexpr int kEndereco = 50;

struct CasoValidacao
{
    const char* nome;
    // Takes the base fixture because ValidaEnderecamentoTest is declared later and itself needs
    // this struct. It runs once the test address exists, so it can update that row.
    std::function<void(WeighingTest&)> prepara;
    qlonglong especie;
    // A null and a 0 both stand for no address chosen, and both are accepted.
    QVariant endereco;
    QString mensagem; // empty: the address takes the carcass
};

// Makes sql public, because the preparation lambdas in casos() are not members and could not call
// it otherwise.
class ValidaEnderecamentoTest : public WeighingTest, public ::testing::WithParamInterface<CasoValidacao>
{
public:
    using DbTest::sql;
    // n carcasses of the species hanging at the address in lot 103, each with a label position of
    // the given half and type, dated `dias` days ago.
    void carcacas(int n, int especie, int endereco = kEndereco, int banda = 1, int dias = 0, const char* tipo = "G",
                  int cancelada = 0, int liberada = 0, bool baixada = false)
    {
        // A single statement inserts the carcasses and feeds the returned ids to the label
        // positions, so each carcass gets exactly one. Starting from 1001, nine carcasses take the
        // pairs 1002/1003 to 1018/1019. QString reads %10 as marker ten, not as %1 followed by a
        // zero.
        sql(QStringLiteral(
                "WITH c AS (INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, "
                "id_especie_gado, id_endereco_almoxarifado, data_baixa, nome_terminal) "
                "SELECT 3, %1 + 2 * g - 1, %1 + 2 * g, 120.0, 118.0, %2, %3, %4, 'TESTE' "
                "FROM generate_series(1, %5) g RETURNING id_carcaca_pesagem) "
                "INSERT INTO vegra.posicao_etiqueta_dados (id_carcaca_pesagem, banda, tipo, cancelada, liberada_saida, "
                "data_abate) SELECT id_carcaca_pesagem, %6, '%7', %8, %9, current_date - %10 FROM c")
                .arg(proximoNumero_)
                .arg(especie)
                .arg(endereco)
                .arg(baixada ? QStringLiteral("current_date") : QStringLiteral("NULL"))
                .arg(n)
                .arg(banda)
                .arg(QString::fromLatin1(tipo))
                .arg(cancelada)
                .arg(liberada)
                .arg(dias));
        // Two numbers per carcass: after nine the base is 1019 and the next pair 1020/1021, so
        // repeated calls in one case do not reuse a number.
        proximoNumero_ += 2 * n;
    }
    // Positions that never count: older than 30 days, second half, cancelled, released, another
    // type of label, and a carcass of another address.
    void ruido(int especie = 1)
    {
        // Day 31 is the first one outside the window; ColetivoCheio hangs a carcass of exactly 30
        // days ago that still counts. Eight of the ten carcasses added here are at the tested
        // address, so each exclusion matters there.
        carcacas(3, especie, kEndereco, 1, 31);
        carcacas(2, especie, kEndereco, 2);
        carcacas(1, especie, kEndereco, 1, 0, "G", 1);
        carcacas(1, especie, kEndereco, 1, 0, "G", 0, 1);
        carcacas(1, especie, kEndereco, 1, 0, "Q");
        carcacas(2, especie, 1);
    }
    // The text goes into the SET clause as it is, so one call can change several columns,
    // separated by commas.
    void endereco(const QString& set)
    {
        sql(QStringLiteral("UPDATE vegra_mat.endereco_almoxarifado SET %1 WHERE id_endereco_almoxarifado = %2")
                .arg(set)
                .arg(kEndereco));
    }

private:
    int proximoNumero_ = 1001;
};

const QString kTipoCamara = QStringLiteral(
    "O Endereçamento só pode ser Tipo de Câmara \"Carcaça\" ou \"Carcaça Sequestro\"! Por favor, verifique!");
const QString kNaoEncontrado = QStringLiteral("Operação não permitida! Endereço não encontrado ou não disponível!");

std::vector<CasoValidacao> casos()
{
    using T = ValidaEnderecamentoTest;
    // The downcast holds because the only caller passes *this from a ValidaEnderecamentoTest;
    // running these cases from another fixture would make it invalid.
    auto t = [](WeighingTest& w) -> T& { return static_cast<T&>(w); };
    return {
        {"SemEndereco", [](WeighingTest&) {}, 1, QVariant(), {}},
        {"EnderecoZero", [](WeighingTest&) {}, 1, 0, {}},
        {"EnderecoLivre", [t](WeighingTest& w) { t(w).ruido(); }, 1, kEndereco, {}},
        {"CamaraDeOutroTipo",
         [t](WeighingTest& w) {
             // Only the chamber's type changes, the address itself stays usable, so the refusal
             // comes from the type alone.
             t(w).sql(QStringLiteral("UPDATE vegra_mat.camara SET tipo_camara = 'P' WHERE id_camara = 1"));
         },
         1, kEndereco, kTipoCamara},
        {"CamaraDeSequestro", [](WeighingTest&) {}, 1, 7, {}},
        {"BloqueadoPeloUltimoMotivo",
         [t](WeighingTest& w) {
             // Of the two block entries, the one from yesterday with reason 2 must supply the
             // text, not the older one with reason 1. The D entry is older still and changes
             // nothing.
             t(w).endereco(QStringLiteral("situacao = 'B'"));
             t(w).sql(QStringLiteral(
                 "INSERT INTO vegra_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, "
                 "id_motivo_bloqueio_endereco, tipo, data) VALUES "
                 "(50, 1, 'B', localtimestamp - interval '2 days'), (50, 2, 'B', localtimestamp - interval '1 day'), "
                 "(50, 1, 'D', localtimestamp - interval '3 days')"));
         },
         1, kEndereco,
         QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"Higienização da "
                        "câmara\" !")},
        // A blocked address is blocked even when nobody wrote why.
        {"BloqueadoSemMotivo", [t](WeighingTest& w) { t(w).endereco(QStringLiteral("situacao = 'B'")); }, 1, kEndereco,
         QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"\" !")},
        {"DesbloqueadoComHistorico",
         [t](WeighingTest& w) {
             // The history holds a block, but the address's situacao is untouched and the address
             // is accepted: the state decides, and the history only supplies the reason.
             t(w).sql(QStringLiteral("INSERT INTO vegra_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, "
                                     "id_motivo_bloqueio_endereco, tipo) VALUES (50, 1, 'B')"));
         },
         1,
         kEndereco,
         {}},
        {"Inativo", [t](WeighingTest& w) { t(w).endereco(QStringLiteral("ativo = 0")); }, 1, kEndereco, kNaoEncontrado},
        {"Inexistente", [](WeighingTest&) {}, 1, 999, kNaoEncontrado},
        {"Pallets", [t](WeighingTest& w) { t(w).endereco(QStringLiteral("modo_armazenagem = 'P'")); }, 1, kEndereco,
         QStringLiteral("Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! Por favor, "
                        "verifique!")},
        {"UnicoComUmaCarcacaMesmoSemAlocado",
         [t](WeighingTest& w) {
             // The allocated flag is 0, yet one counted carcass is enough to refuse a single-place
             // address.
             t(w).endereco(QStringLiteral("tipo_endereco = 'U', alocado = 0, numero_posicoes = 1"));
             t(w).carcacas(1, 1);
         },
         1, kEndereco,
         QStringLiteral("Operação não permitida! O Endereço (C01 - Trilho 50) é do tipo Único e já existe uma Carcaça "
                        "endereçada!")},
        {"UnicoAlocado",
         [t](WeighingTest& w) {
             // The reverse case: nothing that counts hangs here, but the flag alone refuses the
             // address, with a message of its own.
             t(w).endereco(QStringLiteral("tipo_endereco = 'U', alocado = 1, numero_posicoes = 1"));
             t(w).ruido();
         },
         1, kEndereco, QStringLiteral("Operação não permitida! Endereço informado já alocado!")},
        {"UnicoVazio",
         [t](WeighingTest& w) {
             // Neither the flag nor a counted carcass occupies the address, so the carcasses that
             // do not count must not block it.
             t(w).endereco(QStringLiteral("tipo_endereco = 'U', numero_posicoes = 1"));
             t(w).ruido();
         },
         1,
         kEndereco,
         {}},
        // Nine of today and one of exactly 30 days ago fill the ten positions; the noise never counts.
        {"ColetivoCheio",
         [t](WeighingTest& w) {
             t(w).carcacas(9, 1);
             // A different species at the age limit: it fills the tenth position, so the count
             // spans species as well as days.
             t(w).carcacas(1, 2, kEndereco, 1, 30);
             t(w).ruido();
         },
         1, kEndereco,
         QStringLiteral(
             "Operação não permitida! O Endereço (C01 - Trilho 50) é do tipo Coletivo com Capacidade para 10 "
             "Peças, e já existem 10 Peças endereçadas!")},
        {"ColetivoComUmaVaga",
         [t](WeighingTest& w) {
             // Nine of ten positions are taken. If a single carcass from ruido() counted, the
             // total would reach ten and the case would fail.
             t(w).carcacas(9, 1);
             t(w).ruido();
         },
         1,
         kEndereco,
         {}},
        {"EspecieSemProduto",
         [t](WeighingTest& w) {
             // The address has room; the refusal comes from the species, which no longer has a
             // product to store.
             t(w).sql(QStringLiteral(
                 "UPDATE vegra_pec.especie_gado SET sequencial_produto = NULL WHERE id_especie_gado = 1"));
         },
         1, kEndereco, QStringLiteral("Produto não parametrizado na Espécie de Gado 1 - BOI! Por favor, verifique!")},
        {"NaoMisturaOutroProduto",
         [t](WeighingTest& w) {
             // The incoming species 1 meets one carcass of species 2 and two of its own. The
             // message names the other product, 10002, but counts all three pieces at the address.
             t(w).endereco(QStringLiteral("permite_misturar_produtos = 0"));
             t(w).carcacas(1, 2);
             t(w).carcacas(2, 1);
         },
         1, kEndereco,
         QStringLiteral("Já existem 3 Peças do Produto 10002 - Carcaça Bovina Fêmea  endereçadas neste endereço, e não "
                        "é permitido misturar Produtos! Por favor, verifique!")},
        // VACA and NOVILHA are both stocked as product 10002.
        {"NaoMisturaMesmoProduto",
         [t](WeighingTest& w) {
             // The incoming carcass is of species 3 and those hanging are of species 2. The rule
             // compares products, so differing species alone do not refuse it.
             t(w).endereco(QStringLiteral("permite_misturar_produtos = 0"));
             t(w).carcacas(2, 2);
         },
         3,
         kEndereco,
         {}},
        {"NaoMisturaOutroProdutoJaBaixado",
         [t](WeighingTest& w) {
             t(w).endereco(QStringLiteral("permite_misturar_produtos = 0"));
             // The last argument fills data_baixa, which takes this carcass of the other product
             // out of the comparison. Only one of the same product remains, and the address is
             // accepted.
             t(w).carcacas(1, 2, kEndereco, 1, 0, "G", 0, 0, true);
             t(w).carcacas(1, 1);
         },
         1,
         kEndereco,
         {}},
        {"MisturaPermitida", [t](WeighingTest& w) { t(w).carcacas(3, 2); }, 1, kEndereco, {}},
    };
}

} // namespace

TEST_P(ValidaEnderecamentoTest, RejectsWithTheRuleMessage)
{
    const CasoValidacao& c = GetParam();
    // Inserted before the case's own step, because most steps update this row or hang carcasses on
    // it.
    sql(QStringLiteral("INSERT INTO vegra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, "
                       "id_camara, descricao, busca, tipo_endereco, numero_posicoes) "
                       "VALUES (50, 10, 1, 'C01 - Trilho 50', 'C01T50', 'C', 10)"));
    c.prepara(*this);
    // The screen object is built directly and not opened through showScreen, so the rule runs
    // without a lot loaded.
    TF_PesagemAbateDetalhe tela;
    QString mensagem;
    try {
        tela.ValidaEnderecamento(c.especie, c.endereco);
    } catch (const db::Error& e) {
        // Without an exception the text stays empty, which is just what the accepting cases
        // expect, so one comparison serves both outcomes.
        mensagem = e.message();
    }
    EXPECT_EQ(mensagem, c.mensagem);
}

INSTANTIATE_TEST_SUITE_P(Regras, ValidaEnderecamentoTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<CasoValidacao>& i) { return std::string(i.param.nome); });
