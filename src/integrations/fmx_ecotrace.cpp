/*
 * Sends slaughter and weighing data to the Ecotrace service and stores the barcodes it returns.
 * Each operation first sets the shared request state through preparaOperacao, then logs in for a
 * token, sends its document or query with it, and records the exchange through GravaLogEcotrace.
 * The transports leave the reply in FMSGRetorno. Most operations make up to three tries, with a
 * new token for each; a failure to communicate leads to another try, while a reply whose "success"
 * is false ends the tries. The password and token in use stay in members during a try so that
 * logged texts can be masked, and Tentativa clears them afterwards.
 */
#include "integrations/fmx_ecotrace.h"
#include "integrations/segredos.h"

#include "data/conexao_irma.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "integrations/http_sincrono.h"
#include "integrations/log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

const QString kEcotrace = QStringLiteral("ECOTRACE");

// The service's own refusal of a token request: its text goes on as the service wrote it.
class RecusaServico : public db::Error
{
public:
    using db::Error::Error;
};

// The response as an object; nullopt when it is not one.
std::optional<QJsonObject> objetoDe(const QByteArray& texto)
{
    // A valid JSON array fails here just as broken or empty text does, since callers look members
    // up by name.
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// A member as text: strings as they are, numbers as their shortest form, objects as compact JSON.
QString textoMembro(const QJsonObject& o, const char* nome)
{
    // A missing member reads as Undefined and, like an explicit null, falls to the default branch
    // and gives an empty string. Callers therefore treat "absent", "null" and "" alike.
    const QJsonValue v = o.value(QLatin1String(nome));
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return db::shortestDecimal(v.toDouble());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

// The answer's "success" as text; "false" when it is missing, empty or not an object.
QString sucessoDe(const QString& resposta)
{
    // Callers compare the result with the exact text "false", so the boolean false and the string
    // "false" lead to the same outcome.
    const auto o = objetoDe(resposta.toUtf8());
    if (!o)
        return QStringLiteral("false");
    const QString s = textoMembro(*o, "success");
    return s.trimmed().isEmpty() ? QStringLiteral("false") : s;
}

// The order of the names is their priority, and an empty member is passed over: for {"error": "",
// "message": "x"}, asking for error and then message gives "x". A body that is not an object gives
// an empty string.
QString primeiroMembro(const QByteArray& corpo, std::initializer_list<const char*> nomes)
{
    if (const auto o = objetoDe(corpo)) {
        for (const char* nome : nomes) {
            const QString t = textoMembro(*o, nome);
            if (!t.isEmpty())
                return t;
        }
    }
    return {};
}

// Looser than problemaEnderecoBase: this checks the complete request address, where a path and a
// query are expected and the port may be left to the scheme's default.
bool enderecoServico(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return url.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !url.host().isEmpty();
}

// Encodes one query value, not a whole query: '&', '=' and '/' are escaped too, so "A/1 2" becomes
// "A%2F1%202" and cannot be taken for a separator. The result is pure ASCII, which makes the
// Latin-1 conversion lossless.
QString codifica(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// Both the logins and the operations start from this, so the same connection and reading time
// limits hold for each request.
integracoes::PedidoHttp pedidoBase(const QByteArray& metodo, const QUrl& url)
{
    integracoes::PedidoHttp p;
    p.metodo = metodo;
    p.url = url;
    p.tempoConexaoMs = TFMXEcoTrace::kTempoConexaoMs;
    p.tempoLeituraMs = TFMXEcoTrace::kTempoLeituraMs;
    return p;
}

// The login document, written like every other document the service gets.
QString documentoLogin(const TFMXAutenticacao& aut, bool comCnpj)
{
    using json_ecotrace::EscreveTextoJSON;
    // The two logins differ in one member: AutenticacaoExceptionEcoTraceMETODO sends the company's
    // cnpj ahead of the credentials, and the _IA login leaves it out. The result contains the
    // password in clear, so it must not be passed to the log.
    QString corpo = QStringLiteral("{");
    if (comCnpj)
        corpo += EscreveTextoJSON(QStringLiteral("cnpj")) + QLatin1Char(':') + EscreveTextoJSON(aut.CNPJ()) +
                 QLatin1Char(',');
    corpo += EscreveTextoJSON(QStringLiteral("email")) + QLatin1Char(':') + EscreveTextoJSON(aut.EMAIL()) +
             QLatin1Char(',') + EscreveTextoJSON(QStringLiteral("password")) + QLatin1Char(':') +
             EscreveTextoJSON(aut.SENHA()) + QLatin1Char('}');
    return corpo;
}

// The third parameter is the slaughter date as day/month/year text, in the form GravaCodigoBarras
// builds it.
const char kCodigoBarras[] = R"(
INSERT INTO vegra_pec.carcaca_pesagem_ecotrace
       (id_carcaca_pesagem, codigo_barra, data_abate, sequencial, numero_lote_abate, tipo_selo, peso_vivo,
        peso_carcaca, peso_pagadoria, numero_lado)
VALUES (CAST($1 AS integer), $2, $3, $4, $5, $6, $7, $8, $9, $10)
)";

} // namespace

namespace integracoes {

// The search ignores case, so "socket error # 10060" is replaced by the fixed sentence as well.
// Other texts pass through unchanged, and a blank one gets a description so that no failure
// reaches the operator without words.
QString textoFalhaTransporte(const QString& erro)
{
    if (erro.trimmed().isEmpty())
        return TFMXEcoTrace::tr("Falha de comunicação com o serviço, sem descrição");
    return erro.toUpper().contains(QLatin1String("SOCKET ERROR"))
               ? TFMXEcoTrace::tr("Socket Error - Servidor não Localizado")
               : erro;
}

// Sorts a reply into three outcomes. With respondeu false, there was no usable answer (transport
// failure or a status outside 200 to 299); with respondeu true and sucesso false, the service
// refused the request; with both true, it accepted. RequisicaoHTTP throws only for the first,
// which is what makes a failed exchange repeat and a refusal final.
JulgamentoResposta julgaResposta(const RespostaHttp& resposta)
{
    JulgamentoResposta j;
    if (!resposta.transporteOk) {
        j.textoFalha = textoFalhaTransporte(resposta.erro);
        return j;
    }
    if (resposta.status < 200 || resposta.status >= 300) {
        // The text is taken from the most specific source available: a named member of the body,
        // then the raw body, then the status line.
        j.textoFalha = primeiroMembro(resposta.corpo, {"error", "message", "code"});
        if (j.textoFalha.isEmpty())
            j.textoFalha = QString::fromUtf8(resposta.corpo).trimmed();
        // The trim removes the space left behind when the transport gave no text: status 503 with
        // an empty erro gives "HTTP 503".
        if (j.textoFalha.isEmpty())
            j.textoFalha = QStringLiteral("HTTP %1 %2").arg(resposta.status).arg(resposta.erro).trimmed();
        return j;
    }
    j.respondeu = true;
    // An answer without a "success" member counts as refused. An empty 204 reply thus ends with
    // respondeu true, sucesso false and the text HTTP 204: resposta sem "success".
    j.sucesso = sucessoDe(QString::fromUtf8(resposta.corpo)) != QLatin1String("false");
    if (!j.sucesso) {
        j.textoFalha = primeiroMembro(resposta.corpo, {"msg", "error"});
        if (j.textoFalha.isEmpty())
            j.textoFalha = QString::fromUtf8(resposta.corpo).trimmed();
        // An empty answer still fails with a text the log and the operator can read.
        if (j.textoFalha.isEmpty())
            j.textoFalha = QStringLiteral("HTTP %1: resposta sem \"success\"").arg(resposta.status);
    }
    return j;
}

} // namespace integracoes

// The state of one exchange: the token in use is blanked from what gets logged, and forgotten after.
struct TFMXEcoTrace::Tentativa
{
    // Lives as long as one try. It has to be declared before the try block, because a local inside
    // that block would be destroyed before the handler ran, and the handler would then mask its
    // texts with values already cleared.
    explicit Tentativa(TFMXEcoTrace& c) : cliente(c) {}
    ~Tentativa()
    {
        cliente.FTokenEmUso.clear();
        cliente.FSenhaEmUso.clear();
    }
    TFMXEcoTrace& cliente;
};

// The database is held by reference and must outlive this object. The API's id is kept as well,
// because the credentials are read again for each login rather than once here.
TFMXEcoTrace::TFMXEcoTrace(db::Database& dataBase, int idApiIntegracao)
    : FDataBase(dataBase), FRecursoAPI(dataBase, idApiIntegracao, kEcotrace), FIdApiIntegracao(idApiIntegracao)
{}

TFMXEcoTrace::~TFMXEcoTrace() = default;

// The token request's failure being handled, as the operator and the log read it: the service's
// own refusal as it wrote it, anything else after "Autenticação falhou: "; never with a secret.
void TFMXEcoTrace::falhaLogin() const
{
    // Rethrows the exception being handled in order to sort it by type, so this may be called only
    // from inside a catch block; with no exception in flight, the bare throw ends the program.
    // RecusaServico derives from db::Error and must be caught first, or the service's own words
    // would get the prefix too.
    try {
        throw;
    } catch (const RecusaServico& e) {
        throw db::Error(semSegredos(e.message()));
    } catch (const db::Error& e) {
        throw db::Error(semSegredos(tr("Autenticação falhou: ") + e.message()));
    } catch (const std::exception& e) {
        throw db::Error(semSegredos(tr("Autenticação falhou: ") + QString::fromUtf8(e.what())));
    }
}

// Masks the password and token held at this moment. Texts must pass through here before the
// current Tentativa ends, since the values to look for are gone after that.
QString TFMXEcoTrace::semSegredos(QString texto) const
{
    return integracoes::semSegredos(std::move(texto), {FSenhaEmUso, FTokenEmUso});
}

// Opens the log's own connection on first use. A row committed there is not part of a transaction
// open on FDataBase, so a rollback by the caller leaves it in place. A failure to open is
// remembered: later rows go straight to FDataBase without another attempt, and without repeating
// the warning.
db::Database& TFMXEcoTrace::conexaoLog()
{
    if (!FConexaoLog && !FConexaoLogFalhou) {
        try {
            FConexaoLog = db::ConexaoIrma::de(FDataBase).abre();
        } catch (const std::exception& e) {
            FConexaoLogFalhou = true;
            qCWarning(lcIntegrations) << "integration log on the station's own connection:" << e.what();
        }
    }
    return FConexaoLog ? *FConexaoLog : FDataBase;
}

// Has to run first in each operation. The transports take address and method from these members,
// and GravaLogEcotrace uses the barcode flag to choose the row's identifier, so skipping it would
// reuse the previous operation's values.
void TFMXEcoTrace::preparaOperacao(TIntegracao tipo, const QString& endpoint)
{
    FServico = endpoint;
    FIntegracao = tipo;
    FisMSGCodigoBarras = tipo == TIntegracao::tiCodigoDeBarra;
    // Only the barcode request and the sequence query are GET; for them the transports put the
    // text into the address instead of the body.
    FMetodo = (tipo == TIntegracao::tiCodigoDeBarra || tipo == TIntegracao::tiConsultaSequencialIA) ? "GET" : "POST";
    FUltimaFalha.clear();
}

// ---- tokens ----

bool TFMXEcoTrace::AutenticacaoExceptionEcoTraceMETODO(QString& token)
{
    token.clear();
    try {
        const TFMXAutenticacao aut(FDataBase, FIdApiIntegracao, kEcotrace, FCodigoEmpresaAutenticacao);
        // Stored before anything can fail with the credentials at hand, so that falhaLogin can
        // blank the password from whatever message comes out.
        FSenhaEmUso = aut.SENHA();
        // Checked before the login document is built, so that no credentials go to an address
        // with, say, a missing port or a scheme other than http or https.
        const QString problema = integracoes::problemaEnderecoBase(aut.BASEURL(), kEcotrace);
        if (!problema.isEmpty())
            throw db::Error(problema);
        const QString corpo = documentoLogin(aut, true);
        auto p = pedidoBase("POST", QUrl(urlBase() + QStringLiteral("/Ecotrace/Autenticacao")));
        p.cabecalhos = {{"Cache-Control", "no-cache"}, {"Content-Type", "application/json"}};
        p.corpo = corpo.toUtf8();
        const integracoes::RespostaHttp r = integracoes::executa(p);
        if (!r.transporteOk)
            throw db::Error(integracoes::textoFalhaTransporte(r.erro));
        if (r.status < 200 || r.status >= 300) {
            // When the service names no reason, the fallback carries the "Autenticação falhou: "
            // prefix itself. Thrown as RecusaServico, it is not given that prefix a second time by
            // falhaLogin.
            QString texto = primeiroMembro(r.corpo, {"error", "message"});
            if (texto.isEmpty())
                texto =
                    tr("Autenticação falhou: ") + (r.corpo.trimmed().isEmpty() ? QStringLiteral("HTTP %1").arg(r.status)
                                                                               : QString::fromUtf8(r.corpo));
            throw RecusaServico(texto);
        }
        token = primeiroMembro(r.corpo, {"token"});
        // Sending with no token only earns a refusal from the service: it counts as a failed try.
        if (token.isEmpty())
            throw db::Error(tr("token não recebido"));
        // From here on semSegredos blanks the token as well. It must be set before the token is
        // used in a request, because a later error text or reply could repeat it.
        FTokenEmUso = token;
        return true;
    } catch (const std::exception&) {
        // falhaLogin leaves by an exception on each path, so this function either returns true or
        // throws; it never returns false.
        falhaLogin();
    }
}

// The variant that reports by its result instead of throwing. It makes up to three logins without
// a pause between them, logs each failure, and leaves the last failure's document in FMSGRetorno,
// where CancelaPesoMortoEcotraceMETODO picks it up for its own log row.
bool TFMXEcoTrace::AutenticacaoEcoTraceMETODO(QString& token)
{
    token.clear();
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        try {
            AutenticacaoExceptionEcoTraceMETODO(token);
            return true;
        } catch (const std::exception& e) {
            FMSGRetorno = QStringLiteral("{\"msg\": \"%1\", \"success\": false}").arg(QString::fromUtf8(e.what()));
            GravaLogEcotrace(
                QStringLiteral("Não foi possível autenticar o serviço. Verifique as credenciais cadastradas. "),
                FMSGRetorno);
        }
    }
    return false;
}

// Follows the same steps as AutenticacaoExceptionEcoTraceMETODO for the service's other login: a
// different path, no cnpj in the document, and a stricter reading of the status.
bool TFMXEcoTrace::AutenticacaoExceptionEcoTraceMETODO_IA(QString& token)
{
    token.clear();
    try {
        const TFMXAutenticacao aut(FDataBase, FIdApiIntegracao, kEcotrace, FCodigoEmpresaAutenticacao);
        FSenhaEmUso = aut.SENHA();
        const QString problema = integracoes::problemaEnderecoBase(aut.BASEURL(), kEcotrace);
        if (!problema.isEmpty())
            throw db::Error(problema);
        const QString corpo = documentoLogin(aut, false);
        auto p = pedidoBase("POST", QUrl(urlBase() + QStringLiteral("/auth/get-token")));
        p.cabecalhos = {{"Content-Type", "application/json"}};
        p.corpo = corpo.toUtf8();
        const integracoes::RespostaHttp r = integracoes::executa(p);
        if (!r.transporteOk)
            throw db::Error(integracoes::textoFalhaTransporte(r.erro));
        // Only 200 will do here, so a 201 is a refusal, while the other login accepts 200 to 299.
        if (r.status != 200) {
            const QString mensagem = primeiroMembro(r.corpo, {"message"});
            // The status code is part of the text in both forms; the generic wording is used when
            // the body is blank or has no "message".
            throw RecusaServico(r.corpo.trimmed().isEmpty() || mensagem.isEmpty()
                                    ? tr("Autenticação falhou. Código: %1 Mensagem:  Erro desconhecido").arg(r.status)
                                    : tr("Autenticação falhou. Código: %1 Mensagem: %2").arg(r.status).arg(mensagem));
        }
        token = primeiroMembro(r.corpo, {"token"});
        if (token.isEmpty())
            throw db::Error(tr("token não recebido"));
        FTokenEmUso = token;
        return true;
    } catch (const std::exception&) {
        falhaLogin();
    }
}

QString TFMXEcoTrace::urlBase() const
{
    // Read afresh, as the token requests do; the operations add their paths to it.
    const TFMXAutenticacao aut(FDataBase, FIdApiIntegracao, kEcotrace, FCodigoEmpresaAutenticacao);
    QString base = aut.BASEURL().trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// ---- transports ----

void TFMXEcoTrace::RequisicaoHTTP(const QString& token, const QString& corpo)
{
    // FServico is used as a complete address here, whereas RequisicaoREST puts urlBase() in front
    // of it. For a GET, corpo is the query string and has to arrive already percent-encoded; for a
    // POST it is the JSON document.
    const bool get = FMetodo == "GET";
    const QUrl url(get ? FServico + QLatin1Char('?') + corpo : FServico);
    if (!enderecoServico(url))
        throw db::Error(tr("Endereço do serviço inválido: %1").arg(integracoes::urlParaLog(url)));
    auto p = pedidoBase(FMetodo, url);
    p.cabecalhos = {
        {"Cache-Control", "no-cache"}, {"Content-type", "application/json"}, {"x-access-token", token.toUtf8()}};
    if (!get)
        p.corpo = corpo.toUtf8();
    const integracoes::RespostaHttp r = integracoes::executa(p);
    const integracoes::JulgamentoResposta j = integracoes::julgaResposta(r);
    // Only a missing or non-2xx answer throws. A refusal inside a 2xx body passes through, and
    // callers that care must test FMSGRetorno with sucessoDe.
    if (!j.respondeu) {
        QString texto = j.textoFalha;
        // Closing the slaughter schedule puts an instruction for the operator ahead of the
        // technical reason, separated by a carriage return.
        if (FIntegracao == TIntegracao::tiEscalaAbate)
            texto = tr("Não foi possível fechar a Escala de Abate porque houve falha na comunicação! Por favor, "
                       "contacte o Setor de TI!") +
                    QLatin1Char('\r') + texto;
        throw db::Error(texto);
    }
    // Reached only after a 2xx answer. When this method throws, FMSGRetorno still holds an earlier
    // reply, which is why the failure handlers log FUltimaFalha instead.
    FMSGRetorno = QString::fromUtf8(r.corpo);
}

// Sends the token as a Bearer authorization, unlike RequisicaoHTTP with its x-access-token header.
// Any status other than 200 throws, so the returned text is always the body of a 200 answer; it is
// also left in FMSGRetorno.
QString TFMXEcoTrace::RequisicaoREST(const QString& token, const QByteArray& metodo, const QString& consulta)
{
    const bool get = metodo == "GET";
    const QUrl url(urlBase() + FServico + (get ? QLatin1Char('?') + consulta : QString()));
    if (!enderecoServico(url))
        throw db::Error(tr("Endereço do serviço inválido: %1").arg(integracoes::urlParaLog(url)));
    auto p = pedidoBase(metodo, url);
    p.cabecalhos = {{"Authorization", "Bearer " + token.toUtf8()}};
    if (!get) {
        p.cabecalhos.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        p.corpo = consulta.toUtf8();
    }
    const integracoes::RespostaHttp r = integracoes::executa(p);
    if (!r.transporteOk)
        throw db::Error(integracoes::textoFalhaTransporte(r.erro));
    if (r.status != 200) {
        const QString mensagem = primeiroMembro(r.corpo, {"message"});
        throw db::Error(tr("O Serviço (%1) falhou. Código: %2").arg(FServico).arg(r.status) +
                        (mensagem.isEmpty() ? tr(" Mensagem: Erro desconhecido") : tr(" Mensagem: ") + mensagem));
    }
    FMSGRetorno = QString::fromUtf8(r.corpo);
    return FMSGRetorno;
}

// ---- the operations ----

bool TFMXEcoTrace::enviaComTentativas(const QString& corpo)
{
    // Each try logs in again, so a token that went stale or was rejected is not carried into the
    // next one. There is no pause between tries, and the caller waits for all of them.
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        Tentativa t(*this);
        try {
            QString token;
            AutenticacaoExceptionEcoTraceMETODO(token);
            RequisicaoHTTP(token, corpo);
            // Logged before the answer is judged, so that accepted and refused documents both
            // leave a row with the service's reply.
            GravaLogEcotrace(corpo, FMSGRetorno);
            const QString sucesso = sucessoDe(FMSGRetorno);
            if (sucesso != QLatin1String("false")) {
                FUltimaFalha.clear();
                return true;
            }
            // The service read the document and refused it: asking again gets the same answer.
            FUltimaFalha = semSegredos(integracoes::julgaResposta({true, 200, FMSGRetorno.toUtf8(), {}}).textoFalha);
            return false;
        } catch (const std::exception& e) {
            // Login failures, transport failures and non-2xx answers all arrive here and lead to
            // the next try. After the third, FUltimaFalha keeps the last reason for the caller.
            FUltimaFalha = semSegredos(QString::fromUtf8(e.what()));
            GravaLogEcotrace(corpo, json_ecotrace::MontaMensagemFalha(FUltimaFalha));
        }
    }
    return false;
}

// Sends the single record the caller supplies. A false result comes with its reason in
// FUltimaFalha, which enviaComTentativas fills.
bool TFMXEcoTrace::AtualizaPesoEcotraceMETODO(const LinhaJSON& dados)
{
    preparaOperacao(TIntegracao::tiAtualizaPeso, FRecursoAPI.AtualizaPeso());
    return enviaComTentativas(MontaJSONRegistro(dados, json_ecotrace::mapaAtualizaPeso()));
}

// Works as AtualizaPesoEcotraceMETODO does, with the address and field map for rescued weights.
bool TFMXEcoTrace::AtualizaPesoResgateEcotraceMETODO(const LinhaJSON& dados)
{
    preparaOperacao(TIntegracao::tiPesoResgate, FRecursoAPI.AtualizaPesoResgate());
    return enviaComTentativas(MontaJSONRegistro(dados, json_ecotrace::mapaAtualizaPesoResgate()));
}

bool TFMXEcoTrace::CancelaPesoEcotraceMETODO(db::Query& dados)
{
    preparaOperacao(TIntegracao::tiCancelaPeso, FRecursoAPI.CancelaPeso());
    // A closed or empty query is logged as a failure and nothing is sent. FUltimaFalha stays empty
    // in this case, since only enviaComTentativas sets it.
    if (!dados.isOpen() || dados.isEmpty()) {
        GravaLogEcotrace(QString(), json_ecotrace::MontaMensagemFalha(QStringLiteral("Não há dados para enviar.")));
        return false;
    }
    // Only the last row of the query is cancelled, so the order of its rows decides which weighing
    // that is. The caller's cursor is moved.
    dados.last();
    return enviaComTentativas(MontaJSONRegistro(LinhaQuery(dados), json_ecotrace::mapaCancelaPeso()));
}

// For callers that already hold the one row to cancel; there is no cursor to move and no check for
// missing data.
bool TFMXEcoTrace::CancelaPesoEcotraceMETODO(const LinhaJSON& dados)
{
    preparaOperacao(TIntegracao::tiCancelaPeso, FRecursoAPI.CancelaPeso());
    return enviaComTentativas(MontaJSONRegistro(dados, json_ecotrace::mapaCancelaPeso()));
}

// Sends one request per row and goes on after a failed one. The result is true as soon as one row
// was accepted, so it does not prove that all were.
bool TFMXEcoTrace::EnviaClassificaoAbateEcotraceMETODO(db::Query& dados)
{
    preparaOperacao(TIntegracao::tiClassificacaoAbate, FRecursoAPI.EnviaClassificacaoAbate());
    if (!dados.isOpen() || dados.isEmpty()) {
        GravaLogEcotrace(QString(), json_ecotrace::MontaMensagemFalha(QStringLiteral("Não há dados para enviar.")));
        return false;
    }
    bool algum = false;
    dados.first();
    while (!dados.eof()) {
        const QString corpo = MontaJSONRegistro(LinhaQuery(dados), json_ecotrace::mapaClassificacaoAbate());
        // The send stands on the left of || on purpose: with algum first, the short circuit would
        // skip sending each row after the first success.
        if (!corpo.isEmpty() && corpo != QLatin1String("[]"))
            algum = enviaComTentativas(corpo) || algum;
        dados.next();
    }
    return algum;
}

// Sends only the row the query currently stands on. A missing row returns false, but a failed or
// refused exchange throws with the text in FUltimaFalha, so callers have to handle both.
bool TFMXEcoTrace::EnviaCorrelacionamentoAbateEcotraceMETODO(db::Query& dados)
{
    preparaOperacao(TIntegracao::tiCorrelacionamento, FRecursoAPI.EnviaCorrelacionamentoAbate());
    if (!dados.isOpen() || dados.isEmpty()) {
        GravaLogEcotrace(QString(), json_ecotrace::MontaMensagemFalha(QStringLiteral("Não há dados para enviar.")));
        return false;
    }
    if (!enviaComTentativas(MontaJSONRegistro(LinhaQuery(dados), json_ecotrace::mapaCorrelacionamento())))
        throw db::Error(FUltimaFalha);
    return true;
}

bool TFMXEcoTrace::EscalaAbateEcotraceMETODO(db::Query& escala, db::Query& notasFiscais)
{
    preparaOperacao(TIntegracao::tiEscalaAbate, FRecursoAPI.EscalaAbate());
    if (!escala.isOpen() || escala.isEmpty()) {
        GravaLogEcotrace(QString(), json_ecotrace::MontaMensagemFalha(QStringLiteral("Não há dados para enviar.")));
        return false;
    }
    // The invoices are turned into one list up front, and that same list goes into the object of
    // each schedule row.
    const QString notas = MontaJSONLista(notasFiscais, json_ecotrace::mapaNotaFiscal());
    QStringList objetos;
    escala.first();
    while (!escala.eof()) {
        objetos << MontaJSONRegistro(LinhaQuery(escala), json_ecotrace::mapaEscalaAbate(), notas);
        escala.next();
    }
    // The whole schedule travels as one array in one request: rows A and B give [A,B]. The service
    // therefore accepts or refuses them together.
    const QString corpo =
        QLatin1Char('[') + json_ecotrace::SubstituiEscapesUnicode(objetos.join(QLatin1Char(','))) + QLatin1Char(']');
    return enviaComTentativas(corpo);
}

bool TFMXEcoTrace::CancelaPesoMortoEcotraceMETODO()
{
    preparaOperacao(TIntegracao::tiCancelaPesoMorto, FRecursoAPI.CancelaPesoMorto());
    // Covers the login tries and the request together, so the masking values last until the final
    // log row is written.
    Tentativa t(*this);
    QString token;
    // Only the login is repeated here. The request itself goes out once, and its exception passes
    // to the caller instead of becoming a false result.
    if (!AutenticacaoEcoTraceMETODO(token) || token.isEmpty()) {
        GravaLogEcotrace(QStringLiteral("Problema com a geração do Token"), FMSGRetorno);
        return false;
    }
    RequisicaoHTTP(token, QString());
    GravaLogEcotrace(QString(), FMSGRetorno);
    return true;
}

// Leaves the service's raw reply in resultado, or an empty string when all three tries fail. Since
// RequisicaoREST throws for any status but 200, a refusal given by status is also tried again.
bool TFMXEcoTrace::ConsultaSequencialMETODO_IA(const QString& sequencia, int banda, QString& resultado,
                                               const QDate& dataAbate)
{
    preparaOperacao(TIntegracao::tiConsultaSequencialIA, FRecursoAPI.ConsultaSequencialIA());
    // Sequence "12", side 1 and 5 March 2024 give "sequenceNr=12&sideNr=1&slaughterDt=2024-03-05".
    const QString consulta = QStringLiteral("sequenceNr=") + codifica(sequencia) + QStringLiteral("&sideNr=") +
                             QString::number(banda) + QStringLiteral("&slaughterDt=") +
                             codifica(dataAbate.toString(QStringLiteral("yyyy-MM-dd")));
    resultado.clear();
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        Tentativa t(*this);
        try {
            QString token;
            AutenticacaoExceptionEcoTraceMETODO_IA(token);
            resultado = RequisicaoREST(token, "GET", consulta);
            GravaLogEcotrace(consulta, resultado);
            return true;
        } catch (const std::exception& e) {
            FUltimaFalha = semSegredos(QString::fromUtf8(e.what()));
            GravaLogEcotrace(consulta, json_ecotrace::MontaMensagemFalha(FUltimaFalha));
        }
    }
    return false;
}

bool TFMXEcoTrace::SolicitaCodigoBarrasEcotraceMETODO(db::Query& dados)
{
    preparaOperacao(TIntegracao::tiCodigoDeBarra, FRecursoAPI.SolicitaCodigoBarras());
    if (!dados.isOpen() || dados.isEmpty())
        return true; // no slaughter record: nothing to ask for
    bool todos = true;
    try {
        dados.first();
        while (!dados.eof()) {
            const LinhaQuery linha(dados);
            // A missing or NULL date becomes an invalid QDate, whose text is empty, so the
            // parameter is sent as "in_dt_abate=" rather than stopping the loop.
            const QString data = [&] {
                const QVariant v = linha.valor(QStringLiteral("dt_abate")).value_or(QVariant());
                return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            }();
            const QString sequencia = dados.field(QStringLiteral("nr_sequencial")).asString();
            const QString lote = dados.field(QStringLiteral("nr_lote_abate")).asString();
            const QString lado = dados.field(QStringLiteral("nr_lado")).asString();
            // Not sent to the service: it is kept to tie the barcode that comes back to its
            // weighing row.
            const QVariant idCarcaca = dados.field(QStringLiteral("id_carcaca_pesagem")).value();
            // Values go percent-encoded: a lot number is free text.
            const QString consulta = QStringLiteral("in_dt_abate=") + codifica(data) +
                                     QStringLiteral("&in_nr_sequencial=") + codifica(sequencia) +
                                     QStringLiteral("&in_nr_lote_abate=") + codifica(lote) +
                                     QStringLiteral("&in_nr_lado=") + codifica(lado);
            // The log row's identifier: the same text whatever the station's language.
            FSeqCodBarras = QStringLiteral("Sequência: ") + sequencia;
            // These parts carry their own leading space because GravaLogEcotrace joins them
            // directly, for example "Sequência: 12 Banda: 1 Lote: 7".
            FLoteCodBarras = QStringLiteral(" Lote: ") + lote;
            FBandaCodBarras = QStringLiteral(" Banda: ") + lado;
            bool obteve = false;
            // A refusal leaves through break with obteve still false, so it ends the whole request
            // just as three failed tries do.
            for (int tentativa = 1; tentativa <= 3 && !obteve; ++tentativa) {
                Tentativa t(*this);
                try {
                    QString token;
                    AutenticacaoExceptionEcoTraceMETODO(token);
                    RequisicaoHTTP(token, consulta);
                    if (sucessoDe(FMSGRetorno) == QLatin1String("false")) {
                        GravaLogEcotrace(consulta, FMSGRetorno);
                        FUltimaFalha =
                            semSegredos(integracoes::julgaResposta({true, 200, FMSGRetorno.toUtf8(), {}}).textoFalha);
                        break; // refused: asking again gets the same answer
                    }
                    // Stored before the success is logged. If the reply cannot be read or the
                    // insert fails, the handler logs a failure and the barcode is requested again,
                    // so obteve means that the row was saved.
                    GravaCodigoBarras(FMSGRetorno, idCarcaca);
                    GravaLogEcotrace(consulta, FMSGRetorno);
                    obteve = true;
                } catch (const std::exception& e) {
                    FUltimaFalha = semSegredos(QString::fromUtf8(e.what()));
                    GravaLogEcotrace(consulta, json_ecotrace::MontaMensagemFalha(FUltimaFalha));
                }
            }
            // A side without its barcode already fails the request: the others would only make the
            // operator wait for nothing.
            if (!obteve) {
                todos = false;
                break;
            }
            dados.next();
        }
    } catch (const std::exception& e) {
        // Catches what happens outside a try of the service, such as a failure while reading the
        // query. Sides handled before it keep their stored barcodes, but the result is false.
        FUltimaFalha = semSegredos(QString::fromUtf8(e.what()));
        GravaLogEcotrace(QStringLiteral("Ocorreu uma exceção na rotina de \"SolicitaCodigoBarrasEcotraceMETODO\". "),
                         json_ecotrace::MontaMensagemFalha(FUltimaFalha));
        todos = false;
    }
    // Later log rows go back to FIdentificador; with the flag left set, they would be labelled
    // with this request's last side.
    FisMSGCodigoBarras = false;
    return todos;
}

// ---- what is stored ----

void TFMXEcoTrace::GravaCodigoBarras(const QString& resposta, const QVariant& idCarcacaPesagem)
{
    // The "msg" member may be an object or a string that itself contains JSON; both are accepted.
    // Without a readable object there is no barcode to store, and the exception makes the caller
    // try again. Only the first 200 characters of the reply go into that error.
    const auto o = objetoDe(resposta.toUtf8());
    std::optional<QJsonObject> msg;
    if (o) {
        const QJsonValue v = o->value(QLatin1String("msg"));
        msg = v.isObject() ? std::optional<QJsonObject>(v.toObject()) : objetoDe(v.toString().toUtf8());
    }
    if (!msg)
        throw db::Error(tr("Resposta do ECOTRACE sem o código de barras: %1").arg(resposta.left(200)));
    // "2024-03-15T00:00:00" is cut at the 'T', split into three parts and put together again as
    // "15/03/2024". Only the number of parts is checked here, not their values.
    const QString dtAbate = textoMembro(*msg, "dt_abate").section(QLatin1Char('T'), 0, 0);
    const QStringList partes = dtAbate.split(QLatin1Char('-'));
    if (partes.size() != 3)
        throw db::Error(tr("Data de abate inválida na resposta do ECOTRACE: %1").arg(dtAbate));
    const QString data = partes[2] + QLatin1Char('/') + partes[1] + QLatin1Char('/') + partes[0];
    // A carcass weight that is missing or null in the reply is stored as "0"; the other weights
    // are passed on as they came.
    QString pesoCarcaca = textoMembro(*msg, "pesoCarcaca");
    if (pesoCarcaca.isEmpty())
        pesoCarcaca = QStringLiteral("0");
    // Inside the caller's transaction a failed insert must not spoil it: a savepoint of its own.
    db::TransactionGuard transacao(FDataBase);
    // A null id goes in as SQL NULL, because converting it with toLongLong would turn it into 0.
    FDataBase.exec(QString::fromLatin1(kCodigoBarras),
                   {idCarcacaPesagem.isNull() ? QVariant() : QVariant(idCarcacaPesagem.toLongLong()),
                    textoMembro(*msg, "cod_barra"), data, textoMembro(*msg, "nr_sequencial"),
                    textoMembro(*msg, "nr_lote_abate"), textoMembro(*msg, "tipo_selo"), textoMembro(*msg, "pesoVivo"),
                    pesoCarcaca, textoMembro(*msg, "pesoPagadoria"), textoMembro(*msg, "nr_lado")});
    transacao.commit();
}

void TFMXEcoTrace::GravaLogEcotrace(const QString& envio, const QString& retorno)
{
    // A blank reply writes no row at all, so the callers build a failure document when they have
    // no reply to record.
    if (retorno.trimmed().isEmpty())
        return;
    try {
        QString mensagem;
        QVariant jsonRetorno;
        QString sucesso = QStringLiteral("false");
        if (const auto o = objetoDe(retorno.toUtf8())) {
            // "msg" wins whenever it is present, even when empty; "error" is read only if there is
            // no such member. A reply that is not an object is stored as the message itself, with
            // jsonRetorno left null and the exchange marked as failed.
            mensagem = textoMembro(*o, "msg");
            if (!o->contains(QLatin1String("msg")))
                mensagem = textoMembro(*o, "error");
            jsonRetorno = semSegredos(retorno);
            sucesso = sucessoDe(retorno);
        } else {
            mensagem = retorno;
        }
        QString identificador = FIdentificador;
        if (FisMSGCodigoBarras) {
            // Barcode rows are identified by sequence, side and lot. On success the fixed sentence
            // replaces "msg", which there holds the barcode data rather than something to read.
            identificador = FSeqCodBarras + FBandaCodBarras + FLoteCodBarras;
            if (sucesso != QLatin1String("false"))
                mensagem = QStringLiteral("Código Solicitado com Sucesso");
        }
        // Stored values: the log reads the same whatever language the station shows.
        const QString situacao =
            sucesso != QLatin1String("false") ? QStringLiteral("Executada") : QStringLiteral("Falha na Execução");
        // From here on, a database failure ends in the handler below as a warning. Nothing derived
        // from std::exception leaves this method, which lets the operations call it from inside
        // their own handlers.
        db::Database& conexao = conexaoLog();
        db::TransactionGuard transacao(conexao);
        conexao.exec(QStringLiteral("SELECT pkg_integracao_log.inserir_log_ecotrace($1, $2, $3, $4, $5, $6, $7, $8)"),
                     {FRecursoAPI.ULTIMOIDINTEGRACAO(),
                      QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  hh:mm:ss")), identificador,
                      FRecursoAPI.ULTIMOIDINTEGRACAO(), situacao, semSegredos(envio), jsonRetorno,
                      semSegredos(mensagem)});
        transacao.commit();
    } catch (const std::exception& e) {
        // The exchange's outcome stands whether or not its log row could be written.
        qCWarning(lcIntegrations) << "integration log row not written:" << e.what();
    }
}
