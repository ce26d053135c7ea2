// The weighing screen and the traceability service: each stored half's weight goes out after the
// store, a reversed half is cancelled, and nothing the service does undoes or hides a weight.
#include "data/guard.h"
#include "integrations/fmx_autenticacao.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "servico_stub.h"
#include "support/traducao_total.h"
#include "support/weighing_fixture.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

class RastreabilidadeTest : public WeighingTest
{
protected:
    // The service registered at the address, with the screen's three resources on the stub.
    void registra(const QString& url)
    {
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET modo_classificacao_final = 0"));
        db->exec(QStringLiteral("INSERT INTO vegra_mat.integracao_api (nome, url, usuario, senha) "
                                "VALUES ('ECOTRACE', $1, 'ana@frigo.com', 'segredo')"),
                 {url});
        for (const char* recurso : {"AtualizaPeso", "AtualizaPesoResgate", "CancelaPeso"})
            db->exec(QStringLiteral("INSERT INTO vegra_mat.integracao_recurso (id_integracao_api, nome_recurso, "
                                    "stored_procedure) SELECT id_integracao_api, $1, $2 FROM vegra_mat.integracao_api"),
                     {QString::fromLatin1(recurso), stub.url() + QLatin1Char('/') + QLatin1String(recurso)});
        stub.responde("/Ecotrace/Autenticacao", {200, R"({"token":"t1"})"});
        stub.responde("/AtualizaPeso", {200, R"({"success":true,"msg":"ok"})"});
        stub.responde("/CancelaPeso", {200, R"({"success":true,"msg":"ok"})"});
    }

    // Both halves of a carcass of lot 104 weighed and stored.
    TF_PesagemAbateDetalhe& pesaCarcaca()
    {
        TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
        pesa(t, 1, 120.5);
        t.RegistraPrimeiroPeso();
        pesa(t, 2, 130.0);
        t.RegistraSegundoPeso();
        return t;
    }

    QVariantList pesosGravados()
    {
        const int lote = lotId(QStringLiteral("104"));
        return {scalar(QStringLiteral("SELECT peso1::text FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                       {lote}),
                scalar(QStringLiteral("SELECT peso2::text FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                       {lote})};
    }

    QString falhas() const { return errors.join('\n') + QLatin1Char('\n') + dialogsScript->texts().join('\n'); }

    ServicoStub stub;
};

TEST_F(RastreabilidadeTest, EachStoredHalfGoesOutWithItsStoredWeight)
{
    registra(stub.url());
    pesaCarcaca();
    ASSERT_TRUE(errors.isEmpty()) << falhas().toStdString();
    EXPECT_EQ(pesosGravados(), (QVariantList{QStringLiteral("120.5"), QStringLiteral("130.0")}));

    const auto envios = stub.recebidos("/AtualizaPeso");
    ASSERT_EQ(envios.size(), 2);
    EXPECT_TRUE(envios[0].corpo.endsWith(R"("in_nr_banda":1,"in_peso":"120.50"})")) << envios[0].corpo.toStdString();
    EXPECT_TRUE(envios[1].corpo.endsWith(R"("in_nr_banda":2,"in_peso":"130.00"})")) << envios[1].corpo.toStdString();
    EXPECT_TRUE(envios[0].corpo.startsWith(R"({"in_dt_abate":)")) << envios[0].corpo.toStdString();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM vegra_mat.integracao_log WHERE situacao = 'Executada'")).toInt(),
        2);
}

// Every token request of the screen names the plant by the tax id of the weighed lot's company,
// digits only.
TEST_F(RastreabilidadeTest, EveryTokenRequestCarriesTheCompanysTaxId)
{
    registra(stub.url());
    pesaCarcaca();
    ASSERT_TRUE(errors.isEmpty()) << falhas().toStdString();
    const auto tokens = stub.recebidos("/Ecotrace/Autenticacao");
    ASSERT_FALSE(tokens.isEmpty());
    for (const auto& pedido : tokens) {
        const QJsonObject doc = QJsonDocument::fromJson(pedido.corpo).object();
        EXPECT_EQ(doc.value(QStringLiteral("cnpj")).toString(), QStringLiteral("12345678000190"))
            << pedido.corpo.toStdString();
    }
}

// The weighing screen names each weight in the integration log the same way whatever language
// it shows.
TEST_F(RastreabilidadeTest, TheLogIdentifiesTheWeightWhateverTheLanguage)
{
    registra(stub.url());
    TraducaoTotal traducao;
    pesaCarcaca();
    ASSERT_TRUE(errors.isEmpty()) << falhas().toStdString();
    const QString lote = QRegularExpression::escape(
        scalar(QStringLiteral("SELECT concat(id_ordem_compra_gado, '-', sequencia) FROM vegra_pec.lote_abate "
                              "WHERE id_lote_abate = $1"),
               {lotId(QStringLiteral("104"))})
            .toString());
    const QString gravado =
        scalar(QStringLiteral("SELECT string_agg(identificador || ' ' || situacao, '|' ORDER BY id_integracao_log) "
                              "FROM vegra_mat.integracao_log"))
            .toString();
    const QRegularExpression forma(QStringLiteral("^Lote %1 - Banda 1 - Sequência \\d* Executada\\|"
                                                  "Lote %1 - Banda 2 - Sequência \\d* Executada$")
                                       .arg(lote));
    EXPECT_TRUE(forma.match(gravado).hasMatch()) << gravado.toStdString();
}

// A service that refuses every login: each half's three tries are logged, the weights stay stored
// and the operator is not interrupted.
TEST_F(RastreabilidadeTest, AFailingServiceNeverUndoesNorInterruptsTheWeighing)
{
    registra(stub.url());
    stub.responde("/Ecotrace/Autenticacao", {401, R"({"error":"negado"})"});
    pesaCarcaca();
    EXPECT_TRUE(errors.isEmpty()) << falhas().toStdString();
    EXPECT_EQ(dialogsScript->unexpected(), 0) << falhas().toStdString();
    EXPECT_EQ(pesosGravados(), (QVariantList{QStringLiteral("120.5"), QStringLiteral("130.0")}));
    EXPECT_TRUE(stub.recebidos("/AtualizaPeso").isEmpty());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM vegra_mat.integracao_log WHERE situacao = 'Falha na Execução' "
                              "AND mensagem_retorno = 'negado'"))
            .toInt(),
        6);
}

// An address the client cannot use is said when the screen opens and each time a weight would go
// out; the screen opens and the weights are stored all the same.
TEST_F(RastreabilidadeTest, AnUnusableAddressIsSaidAndTheScreenStillWorks)
{
    registra(QStringLiteral("https://ecotrace.invalid/api"));
    const QString problema =
        integracoes::problemaEnderecoBase(QStringLiteral("https://ecotrace.invalid/api"), QStringLiteral("ECOTRACE"));
    pesaCarcaca();
    EXPECT_TRUE(dialogsScript->texts().contains(problema)) << falhas().toStdString();
    EXPECT_EQ(pesosGravados(), (QVariantList{QStringLiteral("120.5"), QStringLiteral("130.0")}));
    EXPECT_EQ(errors, (QStringList{problema, problema}));
    EXPECT_TRUE(stub.recebidos().isEmpty());
}

TEST_F(RastreabilidadeTest, AReversedHalfIsCancelled)
{
    registra(stub.url());
    TF_PesagemAbateDetalhe& t = pesaCarcaca();
    ASSERT_TRUE(errors.isEmpty()) << falhas().toStdString();
    dialogsScript->answer(dialogs::Button::Yes);
    station::guard([&] { t.SpeedButton2Click(); });
    EXPECT_TRUE(errors.isEmpty()) << falhas().toStdString();
    EXPECT_EQ(pesosGravados(), (QVariantList{QStringLiteral("120.5"), QStringLiteral("0.0")}));
    const auto cancelamentos = stub.recebidos("/CancelaPeso");
    ASSERT_EQ(cancelamentos.size(), 1);
    const QJsonObject corpo = QJsonDocument::fromJson(cancelamentos[0].corpo).object();
    EXPECT_EQ(corpo.value("in_nr_banda").toInt(), 2);
    EXPECT_EQ(corpo.value("in_dt_abate").toString(), QDate::currentDate().toString(Qt::ISODate));
    const QString loteEcotrace =
        scalar(QStringLiteral("SELECT concat(id_ordem_compra_gado, '-', sequencia) FROM vegra_pec.lote_abate "
                              "WHERE id_lote_abate = $1"),
               {lotId(QStringLiteral("104"))})
            .toString();
    EXPECT_EQ(corpo.value("in_nr_lote_abate").toString(), loteEcotrace);
    EXPECT_TRUE(cancelamentos[0].corpo.startsWith(R"({"in_dt_abate":)"));
}

} // namespace
