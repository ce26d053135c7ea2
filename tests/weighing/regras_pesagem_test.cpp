// The weighing rules on their own, without a screen or a database.
#include "support/decimal_text.h"
#include "weighing/core/pos_gravacao.h"
#include "weighing/core/regras_pesagem.h"

#include "data/errors.h"
#include "data/guard.h"

#include <gtest/gtest.h>

#include <functional>

using regras::Sequencia;

// The next pair is the larger of the two highest numbers plus one and plus two, so neither half
// can be given a used number. With 3 and 12 the larger is 12 and the result is 13 and 14.
TEST(RegrasPesagem, NumbersFollowTheHighestOfEitherHalf)
{
    struct Caso
    {
        // a and b are the highest stored numbers of each half, 0 when there is none; the other two
        // are the pair expected next.
        qint64 a, b, esperadoA, esperadoB;
    } casos[] = {
        {0, 0, 1, 2},     // first carcass of the lot
        {7, 8, 9, 10},    // the usual pair
        {9, 4, 10, 11},   // a half B number below A's never comes back
        {3, 12, 13, 14},  // nor one of A below B's
        {8, 0, 9, 10},    // a single weight leaves B empty
    };
    for (const Caso& c : casos)
        EXPECT_EQ(regras::proximosNumeros(c.a, c.b), std::make_pair(c.esperadoA, c.esperadoB)) << c.a << "/" << c.b;
}

// Both conditions must hold: the weight is strictly above the minimum and it came from the scale.
// With a minimum of 0 a weight of 0 is still refused, and 245.5 over 80 fails when it was typed.
TEST(RegrasPesagem, AWeightCountsOnlyOverTheMinimumAndReadFromTheScale)
{
    struct Caso
    {
        const char* peso;
        const char* minimo;
        bool lido;
        bool aceito;
    } casos[] = {
        {"80.1", "80", true, true},  {"80.0", "80", true, false}, // equal to the minimum: refused
        {"79.9", "80", true, false}, {"245.5", "80", false, false}, // typed, not read: refused
        {"0.1", "0", true, true},    {"0", "0", true, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(regras::pesoMinimoAceito(dec(c.peso), dec(c.minimo), c.lido), c.aceito)
            << c.peso << " over " << c.minimo << (c.lido ? " read" : " typed");
}

// The discount applies when the flag is on and the percentage is positive. The result is not
// rounded: 2.5 % of 250.3 is 6.2575, which leaves 244.0425 for the class lookup.
TEST(RegrasPesagem, TheClassWeightIsTheTotalLessTheSettlementDiscountExactly)
{
    struct Caso
    {
        const char* total;
        const char* percentual;
        bool aplica;
        // Expected discount in weight, not in percent; classe is the total less this value.
        const char* desconto;
        const char* classe;
    } casos[] = {
        {"250.3", "0", true, "0", "250.3"},
        {"250.3", "2", false, "0", "250.3"},   // not by default: no discount
        {"250.3", "-1", true, "0", "250.3"},   // a negative percentage is no discount
        {"250", "2", true, "5", "245"},
        {"250.3", "2.5", true, "6.2575", "244.0425"},
        {"0", "3", true, "0", "0"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(regras::descontoAcerto(dec(c.total), dec(c.percentual), c.aplica), dec(c.desconto)) << c.total;
        EXPECT_EQ(regras::pesoParaClasse(dec(c.total), dec(c.percentual), c.aplica), dec(c.classe)) << c.total;
    }
    // Two halves added as decimals fall in the class whose bound is their sum, where doubles would
    // give 250.29999….
    EXPECT_EQ(*station::add(dec("120.1"), dec("130.2")), dec("250.3"));
    // The parameter reads as exactly "250.3", so a comparison with a class bound of 250.3 is not
    // upset by a binary fraction.
    EXPECT_EQ(regras::parametroPeso(*station::add(dec("120.1"), dec("130.2"))).toString(), QStringLiteral("250.3"));
}

// Converts a field's value to an exact decimal whether it holds a double, a text or nothing, with
// no value read as 0. Doubles are taken at 15 significant digits, which removes the error of a sum
// but still keeps 123456789012.345, exactly 15 digits long.
TEST(RegrasPesagem, ARecordWeightReadsBackAsTheDecimalItWas)
{
    struct Caso
    {
        QVariant valor;
        const char* esperado;
    } casos[] = {
        {QVariant(250.3), "250.3"},    {QVariant(120.1 + 130.2), "250.3"}, // a sum made in doubles: 15 digits
        {QVariant(0.0), "0"},          {QVariant(), "0"},
        {QVariant(QStringLiteral("245.5")), "245.5"}, {QVariant(12.25), "12.25"},
        {QVariant(-3.5), "-3.5"},      {QVariant(123456789012.345), "123456789012.345"},
        {QVariant(0.001), "0.001"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(regras::pesoDe(c.valor), dec(c.esperado)) << c.valor.toString().toStdString();
}

TEST(RegrasPesagem, BandaBTabAndCopy)
{
    // The tab shows only with all three parameters at 1.
    for (int e : {0, 1})
        for (int d : {0, 1})
            for (int m : {0, 1, 2})
                EXPECT_EQ(regras::abaBandaBVisivel(e, d, m), e == 1 && d == 1 && m == 1) << e << d << m;

    // Either flag is enough for the copy: a hidden tab copies whatever manter says, and a visible
    // one copies when manter is set.
    struct Copia
    {
        bool oculta, manter, copia;
    } copias[] = {{true, false, true}, {true, true, true}, {false, true, true}, {false, false, false}};
    for (const Copia& c : copias)
        EXPECT_EQ(regras::copiaBandaB(c.oculta, c.manter), c.copia) << c.oculta << c.manter;

    // On entering, the copy needs naB together with at least one of the two empty conditions. When
    // both values are filled nothing is copied, so existing entries are not overwritten.
    struct Entrada
    {
        bool naB, destinoVazio, qualidadeVazia, copia;
    } entradas[] = {
        {true, true, false, true}, {true, false, true, true}, {true, false, false, false}, {false, true, true, false},
    };
    for (const Entrada& e : entradas)
        EXPECT_EQ(regras::copiaBandaBAoEntrar(e.naB, e.destinoVazio, e.qualidadeVazia), e.copia)
            << e.naB << e.destinoVazio << e.qualidadeVazia;
}

// The expected number is the last weighed plus one, 107 giving 108, or the lot's first number when
// the last is 0. The check then compares the line before the sequence, so a carcass of another
// line gets that answer even when its number is out of order too.
TEST(RegrasPesagem, TheExpectedCarcassOnTheScale)
{
    EXPECT_EQ(regras::sequenciaEsperada(0, 101), 101); // none weighed yet: the lot's first
    EXPECT_EQ(regras::sequenciaEsperada(107, 101), 108);

    struct Caso
    {
        // The record's line, the screen's line, the number on the scale and the number expected
        // there.
        qint64 linhaRegistro, linhaTela, sequencia, esperada;
        Sequencia resultado;
    } casos[] = {
        {1, 1, 108, 108, Sequencia::Esperada},
        {1, 1, 110, 108, Sequencia::ForaDeSequencia},
        {2, 1, 108, 108, Sequencia::OutraLinha}, // the line wins over the sequence
        {2, 1, 110, 108, Sequencia::OutraLinha},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(regras::confereSequencia(c.linhaRegistro, c.linhaTela, c.sequencia, c.esperada), c.resultado)
            << c.linhaRegistro << "/" << c.linhaTela << " " << c.sequencia << " vs " << c.esperada;
}

// Starts from an address that is accepted and changes it a little for each case, so the expected
// refusal can be traced to that change.
TEST(RegrasPesagem, ChamberAddressRules)
{
    // A collective address with 3 of 10 places taken. The counts are separate fields and do not
    // follow each other, so a case that changes one must set the others it needs.
    regras::Endereco livre;
    livre.tipoCamara = QStringLiteral("C");
    livre.disponivel = true;
    livre.descricao = QStringLiteral("C1-01");
    livre.modoArmazenagem = QStringLiteral("C");
    livre.tipoEndereco = QStringLiteral("C");
    livre.posicoes = 10;
    livre.enderecadas = 3;
    livre.livres = 7;

    struct Caso
    {
        const char* nome;
        // Changes the case's own copy of the free address.
        std::function<void(regras::Endereco&)> muda;
        const char* recusa; // a piece of the message; empty: accepted
    } casos[] = {
        {"free collective", [](regras::Endereco&) {}, ""},
        {"sequestration chamber", [](regras::Endereco& e) { e.tipoCamara = QStringLiteral("S"); }, ""},
        {"no chamber type", [](regras::Endereco& e) { e.tipoCamara.reset(); }, ""},
        {"cutting chamber", [](regras::Endereco& e) { e.tipoCamara = QStringLiteral("D"); }, "Tipo de Câmara"},
        {"blocked", [](regras::Endereco& e) { e.motivoBloqueio = QStringLiteral("Limpeza"); }, "Motivo: \"Limpeza\""},
        {"not available", [](regras::Endereco& e) { e.disponivel = false; }, "não disponível"},
        {"pallets", [](regras::Endereco& e) { e.modoArmazenagem = QStringLiteral("P"); }, "Pallets"},
        {"single with a carcass",
         [](regras::Endereco& e) {
             // One carcass is enough to refuse a "U" address, although livres still says 7.
             e.tipoEndereco = QStringLiteral("U");
             e.enderecadas = 1;
         },
         "do tipo Único"},
        {"single allocated",
         [](regras::Endereco& e) {
             e.tipoEndereco = QStringLiteral("U");
             // The base address has 3 carcasses, which would bring the "do tipo Único" refusal.
             // Clearing them lets the allocation rule be the one that answers.
             e.enderecadas = 0;
             e.alocado = true;
         },
         "já alocado"},
        {"single empty",
         [](regras::Endereco& e) {
             e.tipoEndereco = QStringLiteral("U");
             e.enderecadas = 0;
         },
         ""},
        {"collective full",
         [](regras::Endereco& e) {
             // The message quotes the capacity from the base address and this count, hence "10
             // Peças" and "já existem 10".
             e.enderecadas = 10;
             e.livres = 0;
         },
         "Capacidade para 10 Peças, e já existem 10"},
        // The first rule that fails speaks.
        {"blocked and full",
         [](regras::Endereco& e) {
             // Both changes would refuse the address by themselves; the message must be that of
             // the block, which is checked before the capacity.
             e.motivoBloqueio = QStringLiteral("Manutenção");
             e.livres = 0;
         },
         "bloqueado"},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, so that changes do not pile up from one to the next.
        regras::Endereco e = livre;
        c.muda(e);
        const std::optional<QString> recusa = regras::recusaEndereco(e);
        if (*c.recusa == '\0')
            EXPECT_FALSE(recusa) << c.nome << ": " << recusa.value_or(QString()).toStdString();
        else
            EXPECT_TRUE(recusa && recusa->contains(QString::fromUtf8(c.recusa)))
                << c.nome << ": " << recusa.value_or(QStringLiteral("(accepted)")).toStdString();
    }
}

// Runs a queue in which one step fails aloud, one fails silently and one adds another step. The
// order of feitos shows that the rest ran in sequence, and executa returns the names of the steps
// that failed.
TEST(PosGravacao, EveryStepRunsInOrderAndAFailureStopsOnlyItself)
{
    std::vector<std::exception_ptr> relatados;
    // The exception lives no longer than the handler call, so its text is copied into a new one.
    // The previous handler is kept and put back before the checks.
    const station::ErrorHandler anterior = station::setErrorHandler(
        [&](const std::exception& e) { relatados.push_back(std::make_exception_ptr(std::runtime_error(e.what()))); });
    QStringList feitos;
    PosGravacao lista;
    lista.adiciona(QStringLiteral("scale log"), [&] { feitos << QStringLiteral("log"); });
    // This error is both reported to the handler and named in the result, and the steps queued
    // after it still run.
    lista.adiciona(QStringLiteral("labels"), [&] { throw db::Error(QStringLiteral("Impressora sem papel")); });
    lista.adiciona(QStringLiteral("tape line"), [&] {
        feitos << QStringLiteral("tape");
        // A step may queue one more: it runs in the same pass, last.
        lista.adiciona(QStringLiteral("summaries"), [&] { feitos << QStringLiteral("summaries"); });
        // Running the queue from inside a step does not run anything twice.
        EXPECT_TRUE(lista.executa().isEmpty());
    });
    // A SilentAbort also counts as a failed step, but the handler does not hear of it.
    lista.adiciona(QStringLiteral("silent"), [] { throw db::SilentAbort(); });

    const QStringList falhas = lista.executa();
    station::setErrorHandler(anterior);

    EXPECT_EQ(feitos, (QStringList{QStringLiteral("log"), QStringLiteral("tape"), QStringLiteral("summaries")}));
    // Failures are listed by name in the order they ran, the silent one included.
    EXPECT_EQ(falhas, (QStringList{QStringLiteral("labels"), QStringLiteral("silent")}));
    EXPECT_EQ(relatados.size(), 1u); // the silent one says nothing
    // The failed steps have left the queue as well, so a later run does not repeat them.
    EXPECT_TRUE(lista.vazio());

    // A write that did not commit drops what would have followed it.
    lista.adiciona(QStringLiteral("labels"), [&] { feitos << QStringLiteral("never"); });
    // Drops the waiting steps without running them; the next executa finds nothing to do and
    // reports no failure.
    lista.descarta();
    EXPECT_TRUE(lista.executa().isEmpty());
    EXPECT_FALSE(feitos.contains(QStringLiteral("never")));
}

// The weighing label needs labels without traceability, or traceability labels at the scale
// outside final mode, and gives way to a reversal or to simultaneous labels. Those in turn need
// the local setting, so with simultaneas at 1 and local at 0 neither kind prints.
TEST(RegrasEtiqueta, WhenTheWeighingLabelAndTheSimultaneousLabelsPrint)
{
    // Inputs first, then the two expected answers. The simultaneous rule takes just local,
    // modoFinal and simultaneas.
    struct Caso
    {
        int semRastreabilidade, local, modoFinal, simultaneas;
        bool estorno;
        bool naPesagem, simultanea;
    } casos[] = {
        {1, 0, 1, 0, false, true, false},  // labels without traceability
        {0, 1, 0, 0, false, true, false},  // traceability labels at the scale
        {0, 1, 1, 0, false, false, false}, // ... but not in final-classification mode
        {1, 0, 0, 0, true, false, false},  // never while a reversal is generated
        {1, 1, 0, 1, false, false, true},  // the simultaneous labels take over
        {0, 1, 0, 1, false, false, true},
        {0, 0, 0, 1, false, false, false},
        {0, 0, 0, 0, false, false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(regras::etiquetaNaPesagem(c.semRastreabilidade, c.local, c.modoFinal, c.simultaneas, c.estorno),
                  c.naPesagem)
            << c.semRastreabilidade << c.local << c.modoFinal << c.simultaneas << c.estorno;
        EXPECT_EQ(regras::etiquetaRastreadaSimultanea(c.local, c.modoFinal, c.simultaneas), c.simultanea)
            << c.local << c.modoFinal << c.simultaneas;
    }
}

TEST(RegrasEtiqueta, LabelPerHalf)
{
    // One label per half: banda 1 after the first half, banda 2 once stored; otherwise one label of
    // the whole carcass, and a species weighed whole also prints after its one weight.
    EXPECT_TRUE(regras::etiquetaPrimeiraBanda(QStringLiteral("C"), QStringLiteral("D")));
    // With "F" the answer depends on the species: no label after the first weight for "D", but one
    // for "U", whose first weight is also its last.
    EXPECT_FALSE(regras::etiquetaPrimeiraBanda(QStringLiteral("F"), QStringLiteral("D")));
    EXPECT_FALSE(regras::etiquetaPrimeiraBanda(QString(), QString()));
    EXPECT_TRUE(regras::etiquetaPrimeiraBanda(QStringLiteral("F"), QStringLiteral("U")));
    // 2 asks for the label of banda 2, and 0 stands for one label of the whole carcass.
    EXPECT_EQ(regras::bandaEtiquetaCarcaca(QStringLiteral("C")), 2);
    EXPECT_EQ(regras::bandaEtiquetaCarcaca(QStringLiteral("F")), 0);
    EXPECT_EQ(regras::bandaEtiquetaCarcaca(QString()), 0);

}

// The checks run in a fixed order: first port, second port, layout given, layout active. The first
// case fails all of them and must report just the first port.
TEST(RegrasEtiqueta, SimultaneousPrintingChecksInOrder)
{
    const QString pc = QStringLiteral("BALANCA01");
    struct Caso
    {
        const char* p1;
        const char* p2;
        QVariant layout;
        int ativo;
        // The whole text is compared, so the station name and the layout number inserted into it
        // are checked as well.
        const char* mensagem; // empty: configured
    } casos[] = {
        {"", "", QVariant(), 0, "Atenção! Porta Impressora#1 não informada nos parâmetros da Estação de Trabalho BALANCA01"},
        {"LPT1", "", QVariant(7), 1,
         "Atenção! Porta Impressora#2 não informada nos parâmetros da Estação de Trabalho BALANCA01"},
        {"LPT1", "LPT2", QVariant(), 1,
         "É necessário informar o layout de etiqueta na aba \"Classificação Final\" no programa \"Parâmetros Compra "
         "de Gado\" !"},
        {"LPT1", "LPT2", QVariant(7), 0,
         "O Layout (7) parametrizado na aba \"Classificação Final\" no programa \"Parâmetros Compra de Gado\", está "
         "\"Inativo\" "},
        {"LPT1", "LPT2", QVariant(7), 1, ""},
    };
    for (const Caso& c : casos) {
        const auto recusa = regras::recusaImpressaoSimultanea(QString::fromUtf8(c.p1), QString::fromUtf8(c.p2),
                                                              c.layout, c.ativo, pc);
        EXPECT_EQ(recusa.value_or(QString()), QString::fromUtf8(c.mensagem));
    }
}
