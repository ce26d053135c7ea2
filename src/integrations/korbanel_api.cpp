/*
 * Sends slaughter weighings, the slaughter schedule and cattle receipts to the plant's web service
 * as JSON, or withdraws them, and writes each exchange to a log table. The integrar methods first
 * ask the database whether the production line is enabled and whether it works online or offline;
 * that mode and the contingency id stay in members which the later steps read. The troca methods
 * then describe one exchange and hand it to executa, which finds the resource, builds the
 * document, sends it, judges the answer and logs it, in that order. resolverIntegracao repeats an
 * exchange from its log row, so the identifiers and key formats written to the log are also input.
 */
#include "integrations/korbanel_api.h"
#include "integrations/segredos.h"

#include "data/conexao_irma.h"
#include "data/database.h"
#include "data/errors.h"
#include "integrations/http_sincrono.h"
#include "integrations/korbanel_consultas.h"
#include "integrations/korbanel_json.h"
#include "integrations/log.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QUrl>
#include <cmath>
#include <functional>

namespace consultas = korbanel::consultas;
using korbanel::json::Valor;

namespace {

// Must stay in upper case: resolverIntegracao compares it with the log row's API name after
// toUpper.
const char kApi[] = "KORBANELAPI";

// A request that got no usable answer is logged under this text, as the service's answer would be:
// the log keeps it in Portuguese, the operator reads it in the station's language.
const char kErroRequisicao[] = QT_TRANSLATE_NOOP("tKorbanelApi", "Erro na requisição");

// Swaps only the leading text that requisita put there; the path and detail behind it stay as they
// are, and other messages pass unchanged.
QString paraOperador(const QString& mensagem)
{
    const QString gravado = QString::fromUtf8(kErroRequisicao);
    if (!mensagem.startsWith(gravado))
        return mensagem;
    // Measured on the decoded text, which has 18 characters; the UTF-8 constant has 20 bytes, so
    // its byte length would cut two characters too many.
    return tKorbanelApi::tr(kErroRequisicao) + mensagem.mid(gravado.size());
}

// Keys are whole numbers: a lot or an order id given as a floating-point number.
long long chaveInteira(double id)
{
    // Rounds to the nearest whole number, so 1233.9999999 becomes 1234 where a plain cast would
    // give 1233.
    return std::llround(id);
}

QString chaveTexto(double id)
{
    return db::shortestDecimal(id);
}

// The service's form of a day: its start, with the time written out, as in "yyyy-MM-dd 00:00:00".
// An invalid date gives an empty text.
QString dataJson(const QDate& data)
{
    return data.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A member of the answer as the message shows it.
QString textoDe(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return korbanel::json::numeroCurto(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // Null and undefined end here as an empty text.
    return {};
}

// The query part of a resource path with each key and value percent-encoded, whatever the
// registry holds (a value with '&', '#' or a space must not change the request).
QString consultaCodificada(const QString& consulta)
{
    QStringList pares;
    // Empty parts are dropped, so "a=1&&b=2" comes out as "a=1&b=2".
    for (const QString& par : consulta.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first '=' separates key from value: "a=b=c" becomes "a=b%3Dc". A part without
        // '=' is kept as a bare key.
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        const QString chave = igual < 0 ? par : par.left(igual);
        auto codifica = [](const QString& s) {
            // Decoding first keeps an already encoded text from being encoded twice: "x y" and
            // "x%20y" both give "x%20y", not "x%2520y".
            return QString::fromLatin1(QUrl::toPercentEncoding(QUrl::fromPercentEncoding(s.toUtf8())));
        };
        QString codificado = codifica(chave);
        if (igual >= 0)
            codificado += QLatin1Char('=') + codifica(par.mid(igual + 1));
        pares << codificado;
    }
    return pares.join(QLatin1Char('&'));
}

} // namespace

// One of the six exchanges: its resource, method, log identifier and key, and its document.
struct tKorbanelApi::Troca
{
    QString recurso;
    QByteArray metodo;
    QString identificador;
    QString chave;
    // A function rather than a finished document, so its queries run only once executa has found
    // the resource and accepted the address. An exception thrown inside it stops the exchange
    // before anything is sent or logged.
    std::function<Valor()> documento;
};

// A failed read leaves configurado_ false, which is what makes executa try again.
tKorbanelApi::tKorbanelApi(db::Database& dataBase) : FDataBase(dataBase)
{
    try {
        carregaConfiguracao();
    } catch (const std::exception& e) {
        // Read again at the first exchange: a screen is never kept from opening by this.
        qCWarning(lcIntegrations) << "plant integration settings not read:" << e.what();
    }
}

tKorbanelApi::~tKorbanelApi() = default;

void tKorbanelApi::carregaConfiguracao()
{
    // Returns without setting configurado_, so the settings are read once there is a connection.
    if (!FDataBase.isConnected())
        return;
    const db::Result cfg = FDataBase.exec(consultas::Q_Configuracao());
    // Old values go first, so that a new reading never mixes with the host, port or error of an
    // earlier one.
    FHost.clear();
    FPorta = 0;
    FUsuario.clear();
    FSenha.clear();
    erroConfiguracao_.clear();
    if (cfg.rowCount() > 0) {
        const QString url = cfg.value(0, 0).toString();
        FUsuario = cfg.value(0, 1).toString();
        FSenha = cfg.value(0, 2).toString();
        // The host part is the address up to its second ':' (scheme, "//" and host), the port all
        // after it. The port must be a number that fits the port field: a path behind it, no port
        // at all or a port out of range makes the address unusable.
        const qsizetype primeiro = url.indexOf(QLatin1Char(':'));
        // With scheme http, host srv and port 8080, the first ':' is at 4 and the second at 10:
        // FHost keeps the first 10 characters and porta is "8080". With a single ':' both stay
        // empty and the address is refused below.
        const qsizetype segundo = primeiro < 0 ? -1 : url.indexOf(QLatin1Char(':'), primeiro + 1);
        FHost = segundo < 0 ? QString() : url.left(segundo);
        const QString porta = segundo < 0 ? QString() : url.mid(segundo + 1).trimmed();
        bool numero = !porta.isEmpty();
        // isDigit also accepts digits of other scripts, hence the limit to ASCII.
        for (const QChar c : porta)
            numero = numero && c.isDigit() && c.unicode() < 128;
        // At most five digits keeps toInt from overflowing; everything else becomes 0, which the
        // range check refuses.
        const int valor = numero && porta.size() <= 5 ? porta.toInt() : 0;
        const QUrl base(FHost);
        // User and password come from their own columns, so an address that carries them is
        // refused, as is a scheme other than http or https.
        const bool enderecoValido = base.isValid() && !base.host().isEmpty() && base.userInfo().isEmpty() &&
                                    (base.scheme() == QLatin1String("http") || base.scheme() == QLatin1String("https"));
        if (valor < 1 || valor > 32767 || !enderecoValido)
            erroConfiguracao_ = tr("Porta de comunicação não detectada na url KorbanelAPI") + QLatin1Char('"') +
                                tr(" Por favor verifique");
        else
            FPorta = qint16(valor);
    }
    // Set even when the address was refused: the error text is kept and executa throws it, after
    // it has made sure that the service is registered.
    configurado_ = true;
}

// Gate for the exchanges that go by slaughter date. It must run before the troca methods because
// it sets the mode and contingency id that executa, julga and gravaLog read; when it returns false
// both keep their previous values.
bool tKorbanelApi::liberaPorData(const QDate& data_abate)
{
    const db::Result linha = FDataBase.exec(consultas::Q_LinhaProducao(), {data_abate});
    if (linha.rowCount() == 0 || linha.value(0, 0).toLongLong() != 1) // null counts as 0
        return false;
    FModoOperacao = linha.value(0, 1).toLongLong() != 0 ? tModoOperacao::toffline : tModoOperacao::tonline;
    abreContingencia(linha.value(0, 2));
    return true;
}

void tKorbanelApi::abreContingencia(const QVariant& id_linha_producao)
{
    // Cleared first, so an exchange without a contingency is not logged under the id of the one
    // before. gravaLog writes 0 for a null id.
    FidKorbanelAPIContingencia = QVariant();
    if (id_linha_producao.isNull())
        return;
    const db::Result c = FDataBase.exec(consultas::Q_KorbanelApi_Contingencia(), {id_linha_producao});
    if (c.rowCount() > 0)
        FidKorbanelAPIContingencia = c.value(0, 0);
}

// Has three outcomes: true with the path and resource id set, false when the service itself is not
// registered, and an exception when the service is registered but this resource has no usable
// path. FHost must have been read before, as FServicoHost is built from it.
bool tKorbanelApi::buscaRecurso(const QString& nomeRecurso)
{
    const db::Result recurso = FDataBase.exec(consultas::SQLBuscaRecurso(), {nomeRecurso});
    // A resource without a path would send the document to the service's root: not set up.
    if (recurso.rowCount() > 0 && !recurso.value(0, 3).toString().trimmed().isEmpty()) {
        FServicoIdRecurso = int(recurso.value(0, 0).toLongLong());
        FServico = recurso.value(0, 3).toString().trimmed();
        // The path is taken from the service's address, never as an address of its own.
        if (!FServico.startsWith(QLatin1Char('/')))
            FServico.prepend(QLatin1Char('/'));
        FServicoHost = FHost + FServico;
        return true;
    }
    FServico.clear();
    FServicoHost.clear();
    if (FDataBase.exec(consultas::Q_BuscaApi()).rowCount() == 0)
        return false; // the service is not registered: nothing to do
    throw db::Error(tr("Recurso ") + nomeRecurso + tr(" não parametrizado na KorbanelAPI! Por forvor verifique"));
}

// The path up to the first '?': "/lote/envio?x=1" gives "/lote/envio". A path without a query
// comes back whole.
QString tKorbanelApi::servicoSemConsulta() const
{
    return FServico.section(QLatin1Char('?'), 0, 0);
}

// julga passes the answer and the message through here before gravaLog stores them or executa
// throws them.
QString tKorbanelApi::semSegredos(QString texto) const
{
    return integracoes::semSegredos(std::move(texto), {FSenha}, FUsuario);
}

// Returns the body on success and otherwise a text that begins with kErroRequisicao. Since that
// prefix is not JSON, julga counts the text as a failure even when an error status came with a
// body such as {"result":1}.
QString tKorbanelApi::requisita(const QByteArray& metodo, const QByteArray& corpo)
{
    // Straight to the service at its address (host part, port, path); no proxy in between.
    const QString caminho = servicoSemConsulta();
    const qsizetype interrogacao = FServico.indexOf(QLatin1Char('?'));
    // The ':' that carregaConfiguracao cut off between host and port is put back here.
    QUrl url(FHost + QLatin1Char(':') + QString::number(FPorta));
    // Decoded first and set as decoded text, so a "%20" in the registered path does not become
    // "%2520".
    url.setPath(QUrl::fromPercentEncoding(caminho.toUtf8()), QUrl::DecodedMode);
    // StrictMode because consultaCodificada has already encoded the query; a second '?' in it is
    // sent as "%3F".
    if (interrogacao >= 0)
        url.setQuery(consultaCodificada(FServico.mid(interrogacao + 1)), QUrl::StrictMode);

    integracoes::PedidoHttp pedido;
    pedido.metodo = metodo;
    pedido.url = url;
    pedido.cabecalhos << qMakePair(QByteArray("Content-Type"), QByteArray("application/json"));
    pedido.corpo = corpo;
    pedido.usuario = FUsuario;
    pedido.senha = FSenha;
    pedido.tempoConexaoMs = kTempoConexaoMs;
    pedido.tempoLeituraMs = tempoLeituraMs_;
    const integracoes::RespostaHttp resposta = integracoes::executa(pedido);
    if (resposta.sucesso())
        return QString::fromUtf8(resposta.corpo);
    // An error status, a redirect not followed, or no answer at all.
    const QString detalhe = resposta.transporteOk ? QString::fromUtf8(resposta.corpo) : resposta.erro;
    // Only the path is named, so the query's values stay out of the log and the message.
    return QString::fromUtf8(kErroRequisicao) + caminho + detalhe;
}

// Fills in the outcome from the answer's text. Success needs a JSON object whose "result" is the
// number 1: {"result":1,"status":"ok"} succeeds with the message "ok", while {"result":true} and
// {"result":"1"} fail. An answer that is no object, or has no "result", becomes the message as a
// whole.
void tKorbanelApi::julga(TResultado& r, const QString& resposta) const
{
    r.jsonRetorno = semSegredos(resposta);
    r.result = false;
    r.mensagemRetorno.clear();
    // Parses the untouched answer, not jsonRetorno, whose text semSegredos may have changed.
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8());
    const QJsonObject objeto = doc.object();
    const QJsonValue resultado = objeto.value(QStringLiteral("result"));
    if (doc.isObject() && !resultado.isUndefined() && !resultado.isNull()) {
        r.result = resultado.isDouble() && resultado.toDouble() == 1;
        const QJsonValue status = objeto.value(QStringLiteral("status"));
        if (!status.isUndefined() && !status.isNull())
            r.mensagemRetorno = semSegredos(textoDe(status));
        // A service that says it did not succeed has not, whatever its other members say.
        const QJsonValue sucesso = objeto.value(QStringLiteral("success"));
        // {"result":1,"success":false} fails, and without a "status" the whole answer becomes the
        // message. A missing or non-boolean "success" changes nothing.
        if (sucesso.isBool() && !sucesso.toBool()) {
            r.result = false;
            if (r.mensagemRetorno.isEmpty())
                r.mensagemRetorno = r.jsonRetorno;
        }
    } else {
        r.mensagemRetorno = r.jsonRetorno;
    }
    if (r.result)
        r.situacaoIntegracao = FResolve ? QStringLiteral("Resolvido") : QStringLiteral("Executada");
    else
        r.situacaoIntegracao = QStringLiteral("Falha na Execução");
    // Has to come last: offline nothing was sent, so the empty answer has just been marked as a
    // failure, and this overrides it.
    if (FModoOperacao == tModoOperacao::toffline) {
        r.result = true;
        r.situacaoIntegracao = QStringLiteral("Offline");
    }
}

// Online the row goes through a second connection, outside the caller's transaction; offline it
// goes through the caller's own and is undone with it. The insert comes after the request, so an
// exception from here does not mean that the service received nothing.
void tKorbanelApi::gravaLog(const TResultado& r, const QString& identificador, const QString& chave)
{
    if (FidKorbanelAPIContingencia.isNull())
        FidKorbanelAPIContingencia = 0;
    db::Database* conexao = &FDataBase;
    if (FModoOperacao == tModoOperacao::tonline) {
        // What went to the service stays on record even when the caller's action is undone.
        try {
            // Opened at the first online exchange and kept for later ones. If opening fails,
            // conexao still points to the caller's database and the row is written there.
            if (!conexaoLog_)
                conexaoLog_ = db::ConexaoIrma::de(FDataBase).abre();
            conexao = conexaoLog_.get();
        } catch (const std::exception& e) {
            qCWarning(lcIntegrations) << "integration log written in the caller's transaction:" << e.what();
        }
    }
    try {
        conexao->exec(consultas::Q_InsereLog(),
                      {FServicoIdRecurso, identificador, chave, r.situacaoIntegracao, r.jsonEnvio, r.jsonRetorno,
                       r.mensagemRetorno, 0, FidKorbanelAPIContingencia.toLongLong()});
    } catch (...) {
        // A connection of our own that failed (a server restart) is opened again next time.
        if (conexao == conexaoLog_.get())
            conexaoLog_.reset();
        throw;
    }
}

// Runs one exchange from start to end. Without a connection or a registered service it returns a
// default TResultado and writes no log row.
TResultado tKorbanelApi::executa(const Troca& troca)
{
    if (!configurado_)
        carregaConfiguracao();
    if (!FDataBase.isConnected())
        return {};
    if (!buscaRecurso(troca.recurso))
        return {};
    // Checked only after buscaRecurso, so a station where the service is not registered gets no
    // complaint about its address.
    if (!erroConfiguracao_.isEmpty())
        throw db::Error(erroConfiguracao_);

    TResultado r;
    // Built offline too, so the log row holds the document that would have been sent.
    r.jsonEnvio = QString::fromUtf8(korbanel::json::escreve(troca.documento()));
    QString resposta;
    if (FModoOperacao == tModoOperacao::tonline)
        resposta = requisita(troca.metodo, r.jsonEnvio.toUtf8());
    julga(r, resposta);
    // Logged before the throw below, so a failed exchange is on record as well.
    gravaLog(r, troca.identificador, troca.chave);
    qCInfo(lcIntegrations).noquote() << troca.identificador << troca.chave << "->" << r.situacaoIntegracao;
    // A failure without any text, such as {"result":0}, does not throw; the caller sees it only in
    // result.
    if (!r.result && !r.mensagemRetorno.isEmpty())
        throw db::Error(paraOperador(r.mensagemRetorno));
    return r;
}

// Inserting uses PUT and deleting uses POST on the same resource. The identifier texts are
// compared letter by letter in resolverIntegracao, so a change here must be made there too, and
// rows already logged under the old text would no longer be recognised.
TResultado tKorbanelApi::trocaPesagens(double id_lote_abate, tOperacao operacao)
{
    const long long lote = chaveInteira(id_lote_abate);
    if (operacao == tOperacao::tInsere)
        return executa({QStringLiteral("PesagemAbate"), "PUT", QStringLiteral("enviarPesagensAbate (id_lote_abate)"),
                        chaveTexto(id_lote_abate), [this, lote] {
                            Valor doc = Valor::objeto();
                            doc.membro(QStringLiteral("cnpj"),
                                       korbanel::json::linhas(FDataBase.exec(consultas::q_lote_abate_cnpj(), {lote})));
                            doc.membro(QStringLiteral("lote_abate"), korbanel::json::linhas(FDataBase.exec(
                                                                         consultas::q_carcaca_pesagem_lote(), {lote})));
                            doc.membro(QStringLiteral("carcaca_pesagem"),
                                       korbanel::json::linhas(FDataBase.exec(consultas::q_carcaca_pesagem(), {lote})));
                            return doc;
                        }});
    return executa({QStringLiteral("PesagemAbate"), "POST", QStringLiteral("excluirPesagensAbate (id_lote_abate)"),
                    chaveTexto(id_lote_abate), [id_lote_abate] {
                        Valor doc = Valor::objeto();
                        doc.membro(QStringLiteral("id_lote_abate"), Valor::numero(id_lote_abate));
                        return doc;
                    }});
}

TResultado tKorbanelApi::trocaEscala(const QDate& data_abate, tOperacao operacao)
{
    // resolverIntegracao parses the key with this same format. The document of a deletion uses the
    // other form, from dataJson.
    const QString chave = data_abate.toString(QStringLiteral("dd/MM/yyyy"));
    if (operacao == tOperacao::tInsere)
        return executa({QStringLiteral("EscalaAbate"), "PUT", QStringLiteral("enviarEscalaAbate (Data Abate)"), chave,
                        [this, data_abate] {
                            Valor doc = Valor::objeto();
                            doc.membro(QStringLiteral("lote_abate"),
                                       korbanel::json::linhas(FDataBase.exec(consultas::q_lote_abate(), {data_abate})));
                            doc.membro(
                                QStringLiteral("lote_abate_curral"),
                                korbanel::json::linhas(FDataBase.exec(consultas::q_lote_abate_curral(), {data_abate})));
                            return doc;
                        }});
    return executa(
        {QStringLiteral("EscalaAbate"), "POST", QStringLiteral("excluirEscalaAbate (Data Abate)"), chave, [data_abate] {
             Valor doc = Valor::objeto();
             doc.membro(QStringLiteral("data_abate"), Valor::texto(dataJson(data_abate)));
             return doc;
         }});
}

TResultado tKorbanelApi::trocaRecebimento(double id_ordem_compra_gado, tOperacao operacao)
{
    const long long ordem = chaveInteira(id_ordem_compra_gado);
    if (operacao == tOperacao::tInsere)
        return executa({QStringLiteral("Recebimento"), "PUT", QStringLiteral("enviarRecebimento (Ordem Compra Gado)"),
                        chaveTexto(id_ordem_compra_gado), [this, ordem] {
                            // Each section is one query with the order's id as its only parameter;
                            // the members are added to the document in the order of this table.
                            const std::pair<const char*, QString> secoes[] = {
                                {"cnpj", consultas::Q_recebimento_cnpj()},
                                {"recebimento", consultas::q_recebimento_gado()},
                                {"recebimento_item", consultas::q_recebimento_gado_item()},
                                {"recebimento_curral", consultas::q_recebimento_curral()},
                                {"recebimento_pesagens", consultas::q_recebimento_balancao()},
                                {"recebimento_npr", consultas::q_recebimento_nota_produtor()},
                                {"recebimento_npr_item", consultas::q_recebimento_nota_produtor_item()},
                            };
                            Valor doc = Valor::objeto();
                            for (const auto& [nome, sql] : secoes)
                                doc.membro(QString::fromLatin1(nome),
                                           korbanel::json::linhas(FDataBase.exec(sql, {ordem})));
                            return doc;
                        }});
    return executa({QStringLiteral("Recebimento"), "POST", QStringLiteral("excluirRecebimento (Ordem Compra Gado)"),
                    chaveTexto(id_ordem_compra_gado), [this, ordem] {
                        // The id sent is the one this query finds for the order, not the caller's
                        // number. Without it the exception leaves executa before anything is sent
                        // or logged.
                        const db::Result oc = FDataBase.exec(consultas::Q_OrdemCompraGado(), {ordem});
                        if (oc.rowCount() == 0 || oc.isNull(0, 0))
                            throw db::Error(tr("Ordem de Compra Integração não Informada!"));
                        Valor doc = Valor::objeto();
                        // Taken as text, so the digits do not pass through a double here.
                        doc.membro(QStringLiteral("id_ordem_compra_gado"),
                                   Valor::numero(QString::fromLatin1(oc.text(0, 0))));
                        return doc;
                    }});
}

TResultado tKorbanelApi::integrarPesagensAbate(double id_lote_abate, const QDate& data_abate, tOperacao operacao)
{
    if (!liberaPorData(data_abate))
        return {};
    return trocaPesagens(id_lote_abate, operacao);
}

TResultado tKorbanelApi::integrarEscalaAbate(const QDate& data_abate, tOperacao operacao)
{
    if (!liberaPorData(data_abate))
        return {};
    return trocaEscala(data_abate, operacao);
}

// Finds the production line by the order instead of a date; columns 0 to 2 are used as in
// liberaPorData.
TResultado tKorbanelApi::integrarRecebimentoGado(double id_ordem_compra_gado, tOperacao operacao)
{
    const db::Result linha =
        FDataBase.exec(consultas::Q_LinhaProducaoOrdemCompra(), {chaveInteira(id_ordem_compra_gado)});
    if (linha.rowCount() == 0 || linha.value(0, 0).toLongLong() != 1)
        return {};
    // Applies offline as well, and comes before the mode is set, so a refused order leaves mode
    // and contingency unchanged.
    if (linha.isNull(0, 3))
        throw db::Error(tr("Ordem de Compra Integração não Informada!"));
    FModoOperacao = linha.value(0, 1).toLongLong() != 0 ? tModoOperacao::toffline : tModoOperacao::tonline;
    abreContingencia(linha.value(0, 2));
    return trocaRecebimento(id_ordem_compra_gado, operacao);
}

// Sends a logged exchange again, with a document built from the data as it is now rather than the
// logged text. It goes straight to the troca methods, so the production line's enabled flag and
// mode are not consulted. The attempt gets a log row of its own, "Resolvido" when it succeeds.
TResultado tKorbanelApi::resolverIntegracao(double id_log)
{
    const db::Result log = FDataBase.exec(consultas::q_log_integracao(), {chaveInteira(id_log)});
    if (log.rowCount() == 0)
        return {};
    const QString identificador = log.value(0, 0).toString();
    const QString nomeAPI = log.value(0, 1).toString();
    const QString chave = log.value(0, 2).toString().trimmed();
    FidKorbanelAPIContingencia = log.value(0, 3);
    FModoOperacao = tModoOperacao::tonline;
    FResolve = true;
    // Resets the flag on every way out, exceptions included; otherwise later ordinary exchanges
    // would be logged as "Resolvido".
    const auto fim = qScopeGuard([this] { FResolve = false; });
    if (nomeAPI.toUpper() != QLatin1String(kApi))
        return {};

    // Called only in the branch that needs it, because a key is either a number or a date and the
    // wrong reading would throw.
    auto numero = [&] {
        bool ok = false;
        const double v = chave.toDouble(&ok);
        if (!ok)
            throw db::Error(tr("Chave do registro de integração inválida: %1").arg(chave));
        return v;
    };
    auto data = [&] {
        const QDate d = QDate::fromString(chave, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw db::Error(tr("Chave do registro de integração inválida: %1").arg(chave));
        return d;
    };
    if (identificador == QLatin1String("enviarRecebimento (Ordem Compra Gado)"))
        return trocaRecebimento(numero(), tOperacao::tInsere);
    if (identificador == QLatin1String("excluirRecebimento (Ordem Compra Gado)"))
        return trocaRecebimento(numero(), tOperacao::tDelete);
    if (identificador == QLatin1String("enviarEscalaAbate (Data Abate)"))
        return trocaEscala(data(), tOperacao::tInsere);
    if (identificador == QLatin1String("excluirEscalaAbate (Data Abate)"))
        return trocaEscala(data(), tOperacao::tDelete);
    if (identificador == QLatin1String("enviarPesagensAbate (id_lote_abate)"))
        return trocaPesagens(numero(), tOperacao::tInsere);
    if (identificador == QLatin1String("excluirPesagensAbate (id_lote_abate)"))
        return trocaPesagens(numero(), tOperacao::tDelete);
    // An identifier that matches none of the six sends nothing and writes no log row.
    return {};
}
