/*
 * Checks the lot rules on values built in memory, with no database. Tables of cases pass head
 * counts, the closed flag and the traceability setting to the rules for status, colour and
 * buttons, and a row's label is printed when it fails. The button tables send the same lot down
 * two paths, after a search and on a row change, because the close button may answer differently
 * on them. The reopening test starts from a lot that may be reopened and spoils one or two
 * conditions at a time, which fixes which refusal wins.
 */
#include "lots/lot_rules.h"

#include <gtest/gtest.h>

namespace {

using lots::SituacaoLote;

// The rows are filled by position, so the order of these fields matters: the four counts are all
// doubles, and swapping two would still compile.
struct CorCaso
{
    const char* caso;
    double pesadas, graxaBoi, graxaVaca, cabecas;
    bool encerrado;
    SituacaoLote esperada;
};

TEST(LotColours, ProgressOfALotOfTenHeads)
{
    // Closed wins over any count. Otherwise weighed plus rendered is compared with the heads: 8 +
    // 1 + 1 = 10 is Abatido, and so is 0 + 6 + 4 = 10 with nothing weighed. Short of that, a
    // weighed carcass gives Iniciado (7 + 2 = 9), while rendering alone (0 + 2) leaves NaoAbatido.
    const CorCaso casos[] = {
        {"8 weighed + 2 rendered", 8, 1, 1, 10, false, SituacaoLote::Abatido},
        {"8 weighed + 2 rendered females", 8, 0, 2, 10, false, SituacaoLote::Abatido},
        {"all 10 weighed", 10, 0, 0, 10, false, SituacaoLote::Abatido},
        {"7 weighed", 7, 0, 0, 10, false, SituacaoLote::Iniciado},
        {"7 weighed + 2 rendered", 7, 2, 0, 10, false, SituacaoLote::Iniciado},
        {"0 weighed", 0, 0, 0, 10, false, SituacaoLote::NaoAbatido},
        {"0 weighed, 2 rendered", 0, 2, 0, 10, false, SituacaoLote::NaoAbatido},
        {"0 weighed, all rendered", 0, 6, 4, 10, false, SituacaoLote::Abatido},
        {"closed, 0 weighed", 0, 0, 0, 10, true, SituacaoLote::Encerrado},
        {"closed, 7 weighed", 7, 0, 0, 10, true, SituacaoLote::Encerrado},
        {"closed, complete", 8, 1, 1, 10, true, SituacaoLote::Encerrado},
    };
    for (const CorCaso& c : casos)
        EXPECT_EQ(lots::situacaoLote(c.pesadas, c.graxaBoi, c.graxaVaca, c.cabecas, c.encerrado), c.esperada) << c.caso;
}

TEST(LotColours, LegendColours)
{
    EXPECT_EQ(lots::corSituacao(SituacaoLote::Iniciado), QColor(Qt::red));
    EXPECT_EQ(lots::corSituacao(SituacaoLote::Abatido), QColor(Qt::blue));
    // Equal to Qt::darkGreen; Qt::green is (0, 255, 0) and would not match.
    EXPECT_EQ(lots::corSituacao(SituacaoLote::Encerrado), QColor(0, 128, 0));
    // An invalid QColor is not black: the caller has to test isValid() before painting with it.
    EXPECT_FALSE(lots::corSituacao(SituacaoLote::NaoAbatido).isValid()) << "the grid's own text colour";
}

struct BotaoCaso
{
    const char* caso;
    // A QVariant rather than an int, so that a null setting stays distinct from 0; the two give
    // opposite answers for an untraced open lot.
    QVariant r; // UTILIZA_RASTREABILIDADE
    lots::LinhaLote lote;
    bool detalhe;
};

// Sets just the two traceability fields. The closed flag keeps the default of LinhaLote, and the
// open-lot cases depend on that default being open.
lots::LinhaLote aberto(long long lidos, long long rastreado)
{
    lots::LinhaLote l;
    l.lidosRastreabilidade = lidos;
    l.rastreado = rastreado;
    return l;
}

// Pass 1 for a lot whose settlement is closed too, which is the case that disables the close or
// reopen button.
lots::LinhaLote encerrado(long long acerto = 0)
{
    lots::LinhaLote l;
    l.encerrado = true;
    l.acertoEncerrado = acerto;
    return l;
}

TEST(LotButtons, DetailFollowsTheTraceabilitySetting)
{
    // For an open lot, 0 grants the detail whatever was read, and 1 grants it if the lot is
    // untraced or has at least one record read: aberto(0, 1) is refused, aberto(1, 1) passes. Null
    // and 2 refuse, and so does a closed lot under either setting.
    const BotaoCaso casos[] = {
        {"R 0, traced, nothing read", 0, aberto(0, 1), true},
        {"R 0, not traced", 0, aberto(0, 0), true},
        {"R 1, traced, nothing read", 1, aberto(0, 1), false},
        {"R 1, traced, one record read", 1, aberto(1, 1), true},
        {"R 1, not traced", 1, aberto(0, 0), true},
        {"R null, not traced", QVariant(), aberto(0, 0), false},
        {"R null, read", QVariant(), aberto(3, 1), false},
        {"R 2", 2, aberto(1, 0), false},
        {"R 0, closed", 0, encerrado(), false},
        {"R 1, closed, read", 1,
         [] {
             // Four records read would satisfy setting 1 on an open lot, so the refusal here comes
             // from the closure.
             auto l = encerrado();
             l.lidosRastreabilidade = 4;
             return l;
         }(),
         false},
    };
    for (const BotaoCaso& c : casos) {
        // The same expectation is put to the bare rule and to both button paths, so a path that
        // stops following the rule fails under its own suffix.
        EXPECT_EQ(lots::detalhePermitido(c.r, c.lote), c.detalhe) << c.caso;
        EXPECT_EQ(lots::botoesAposBusca(false, c.r, c.lote).detalhe, c.detalhe) << c.caso << " (search)";
        EXPECT_EQ(lots::botoesAoMudarLinha(c.r, c.lote).detalhe, c.detalhe) << c.caso << " (row change)";
    }
    // Setting 0 grants the detail to an open lot, so it is the empty-list flag that refuses here.
    EXPECT_FALSE(lots::botoesAposBusca(true, 0, {}).detalhe) << "an empty list has no lot to weigh";
}

struct LegendaCaso
{
    const char* caso;
    QVariant r;
    lots::LinhaLote lote;
    bool encerrarAposBusca; // the search follows the closure date alone
    bool encerrarAoMudar;   // a row change follows the detail rule
    bool habilitado;
};

TEST(LotButtons, CloseOrReopenCaptionAndEnable)
{
    // The two paths part on the open lots whose detail is refused, in the fourth and fifth rows:
    // the search still gives true for encerrar, the row change gives false. The button itself is
    // disabled just for the closed lot with a closed settlement.
    const LegendaCaso casos[] = {
        {"open lot", 0, aberto(0, 0), true, true, true},
        {"closed lot", 0, encerrado(), false, false, true},
        {"closed lot in a closed settlement", 0, encerrado(1), false, false, false},
        {"open lot not weighable (R 1, nothing read)", 1, aberto(0, 1), true, false, true},
        {"open lot under R null", QVariant(), aberto(0, 0), true, false, true},
        {"closed lot under R null", QVariant(), encerrado(), false, false, true},
    };
    for (const LegendaCaso& c : casos) {
        const lots::EstadoBotoes busca = lots::botoesAposBusca(false, c.r, c.lote);
        EXPECT_EQ(busca.encerrar, c.encerrarAposBusca) << c.caso << " (search)";
        EXPECT_EQ(busca.speedButton1, c.habilitado) << c.caso << " (search)";
        const lots::EstadoBotoes linha = lots::botoesAoMudarLinha(c.r, c.lote);
        EXPECT_EQ(linha.encerrar, c.encerrarAoMudar) << c.caso << " (row change)";
        EXPECT_EQ(linha.speedButton1, c.habilitado) << c.caso << " (row change)";
    }
    const lots::EstadoBotoes vazia = lots::botoesAposBusca(true, 0, {});
    EXPECT_TRUE(vazia.encerrar);
    EXPECT_TRUE(vazia.speedButton1) << "closing an empty list warns instead";
}

TEST(LotButtons, ReopeningRefusalsInOrder)
{
    using R = lots::RecusaReabertura;
    // The smallest lot that may be reopened: closed, with permission 1, and the other flags left
    // at their defaults.
    lots::LoteReabertura ok;
    ok.encerrado = true;
    ok.permiteLiberar = 1;
    EXPECT_EQ(lots::recusaReabertura(ok), R::Nenhuma);

    // Works on a fresh copy of ok for each call, so a change made for one case cannot leak into
    // the next.
    auto com = [ok](auto change) {
        lots::LoteReabertura l = ok;
        change(l);
        return lots::recusaReabertura(l);
    };
    // Where a case spoils two conditions, the expected refusal is the one tested earlier, so
    // reordering the checks in recusaReabertura breaks these cases.
    EXPECT_EQ(com([](auto& l) {
                  l.encerrado = false;
                  l.origemIntegracao = true;
              }),
              R::NaoEncerrado);
    EXPECT_EQ(com([](auto& l) {
                  l.permiteLiberar = 0;
                  l.liberadoFaturamento = true;
              }),
              R::SemPermissao);
    // A value of 2 is refused just like 0, so being nonzero is not enough for permission.
    EXPECT_EQ(com([](auto& l) { l.permiteLiberar = 2; }), R::SemPermissao);
    EXPECT_EQ(com([](auto& l) {
                  l.liberadoFaturamento = true;
                  l.origemIntegracao = true;
              }),
              R::LiberadoFaturamento);
    EXPECT_EQ(com([](auto& l) {
                  l.origemIntegracao = true;
                  l.acertoEncerrado = true;
              }),
              R::OrigemIntegracao);
    EXPECT_EQ(com([](auto& l) { l.acertoEncerrado = true; }), R::AcertoEncerrado);
}

} // namespace
