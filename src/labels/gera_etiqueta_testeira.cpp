#include "labels/gera_etiqueta_testeira.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/guard.h"
#include "labels/imprime_etq_class.h"
#include "labels/log.h"
#include "labels/printer_port.h"
#include "labels/registro_reimpressao.h"
#include "labels/spooler.h"
#include "labels/vez_porta.h"
#include "screens/base/mensagem_padrao.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <vector>

namespace {

std::mutex g_mutex;
// The workers not yet released: a finished one is released by the next request or at exit.
std::vector<std::unique_ptr<TGeraEtiquetaTesteira>> g_trabalhos;
// The workers' messages are shown through it; deleted at exit, so that a message still on its way
// never runs after the library's code is gone.
QObject* g_mensageiro = nullptr;

// Holds g_mutex. Runs on the thread that creates workers.
void liberaTerminados()
{
    for (auto it = g_trabalhos.begin(); it != g_trabalhos.end();) {
        if ((*it)->isFinished()) {
            (*it)->wait();
            it = g_trabalhos.erase(it);
        } else {
            ++it;
        }
    }
}

QString textoDoErro(const std::exception& e)
{
    if (const auto* erro = dynamic_cast<const db::Error*>(&e))
        return erro->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna) : etiqueta(etq)
{
    setObjectName(QStringLiteral("TGeraEtiquetaTesteira"));
    if (!etqInterna) {
        etiqueta.Q_ParametrosAdicionais.clear();
        etiquetaInterna = false;
    }
    dataBaseNameThread =
        etiqueta.dataBaseName.trimmed().isEmpty() ? QStringLiteral("Data_Base") : etiqueta.dataBaseName.trimmed();
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
    desiste_ = true;
    station::VezPorta::acordaTodos();
    wait();
}

TGeraEtiquetaTesteira* TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etq, bool etqInterna)
{
    std::unique_ptr<TGeraEtiquetaTesteira> novo(new TGeraEtiquetaTesteira(etq, etqInterna));
    // Taken here, on the thread that owns the station's connection.
    novo->conexaoIrma_ = db::ConexaoIrma::de(Data_Base());
    novo->empresaSessao_ = EmpresaAtual();
    // The place on the port is the order of the requests, whatever thread starts first.
    novo->vez_ = std::make_unique<station::VezPorta>(etq.portaImpressora);
    TGeraEtiquetaTesteira* trabalho = novo.get();
    {
        std::lock_guard trava(g_mutex);
        if (!g_mensageiro)
            g_mensageiro = new QObject;
        novo->mensageiro_ = g_mensageiro;
        liberaTerminados();
        g_trabalhos.push_back(std::move(novo));
    }
    trabalho->start();
    return trabalho;
}

void TGeraEtiquetaTesteira::encerraTodas()
{
    std::lock_guard trava(g_mutex);
    for (const auto& t : g_trabalhos)
        t->desiste_ = true;
    station::VezPorta::acordaTodos();
    for (const auto& t : g_trabalhos)
        t->wait();
    g_trabalhos.clear();
    delete g_mensageiro;
    g_mensageiro = nullptr;
}

void TGeraEtiquetaTesteira::aguardaTodas()
{
    std::lock_guard trava(g_mutex);
    for (const auto& t : g_trabalhos)
        t->wait();
    g_trabalhos.clear();
}

int TGeraEtiquetaTesteira::emAndamento()
{
    std::lock_guard trava(g_mutex);
    int n = 0;
    for (const auto& t : g_trabalhos)
        n += t->FprocessoTerminado() ? 0 : 1;
    return n;
}

void TGeraEtiquetaTesteira::run()
{
    try {
        Execute();
    } catch (const db::SilentAbort&) {
        // Said already (a layout that does not exist): no further labels.
    } catch (const std::exception& e) {
        mensagem(textoDoErro(e), 20, true);
    }
    // The turn is this thread's: given up here, also when an error ended the work early.
    vez_.reset();
    processoTerminado_ = true;
}

void TGeraEtiquetaTesteira::Execute()
{
    processoTerminado_ = false;
    // Never the screen's connection: a libpq connection is not for two threads.
    const std::unique_ptr<db::Database> conexao = conexaoIrma_.abre();
    const ConexaoDaThread naThread(*conexao);
    if (!empresaSessao_.isNull())
        conexao->exec(QStringLiteral("SELECT pkg_vegra.set_empresa($1)"), {empresaSessao_});

    etiqueta.iteracaoEtiquetas = 0;
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    for (qint32 i = 0; i < etiqueta.qtdEtiquetas && !desiste_.load(); ++i) {
        if (!vez_)
            vez_ = std::make_unique<station::VezPorta>(etiqueta.portaImpressora);
        // The pause after the port's last background label passes while nothing is held.
        if (!vez_->aguarda(true, &desiste_))
            break;
        ++etiqueta.iteracaoEtiquetas;
        validouEtq = true;
        etiqueta.retornoValidacaoTesteira = true;
        etiquetaImpressa = false;
        if (etiqueta.imprimeTesteira) {
            etiquetaImpressa = ImprimeLayoutEtiqueta(false);
            if (etiquetaImpressa)
                ImprimeLayoutEtiqueta(true);
        }
        etiqueta.retornoValidacaoTesteira = validouEtq;
        if (etiquetaImpressa || !etiqueta.imprimeTesteira)
            vez_->pausaAposEnvio(pausaEntreEtiquetas);
        else
            etiqueta.retornoValidacaoTesteira = etiquetaImpressa;
        // The next copy queues again, behind whoever asked meanwhile.
        vez_.reset();

        if (etiquetaImpressa && !etiqueta.idCarcacaPesagem.isNull()) {
            try {
                RegistraReimpressao(*conexao, etiqueta, TipoReimpressao::Pesagem);
            } catch (const std::exception& e) {
                // The label is out: say so, and that only its record is missing.
                mensagem(mensagemRegistroReimpressao(textoDoErro(e)), 20, true);
            }
        }
    }
}

bool TGeraEtiquetaTesteira::ImprimeLayoutEtiqueta(bool secundario)
{
    const double id = secundario ? etiqueta.idLayoutImpressaoSecundaria : etiqueta.idLayoutImpressao;
    if (secundario && id <= 0)
        return true;
    TImprimeEtqClass impressora(dataBaseNameThread);
    impressora.avisa = [this](AvisoEtiqueta tipo, const QString& texto) {
        mensagem(texto, tipo == AvisoEtiqueta::ErroCampos ? 9 : 20, true);
    };
    impressora.enviaArquivo = [this](const QString& arquivo, const QString& porta) {
        return !EnviaArquivoGerador(arquivo, porta);
    };
    TEtiqueta e = etiqueta;
    e.idLayoutImpressao = id;
    return impressora.imprimirEtiqueta(e);
}

bool TGeraEtiquetaTesteira::EnviaArquivoGerador(const QString& arquivo, const QString& porta)
{
    disparaSomErro = false;
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return true;
    QString conteudo;
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly)) {
        mensagem(QCoreApplication::translate("Etiquetas", "Problemas ao acessar o arquivo de impressão \"%1\"!")
                     .arg(arquivo),
                 20, true);
        disparaSomErro = true;
    } else {
        while (!file.atEnd()) {
            QByteArray linha = file.readLine();
            if (linha.isEmpty() && file.error() != QFileDevice::NoError) {
                mensagem(QCoreApplication::translate("Etiquetas", "Problemas ao ler o arquivo de impressão \"%1\"!")
                             .arg(arquivo),
                         20, true);
                disparaSomErro = true;
                break;
            }
            while (linha.endsWith('\n') || linha.endsWith('\r'))
                linha.chop(1);
            conteudo += QString::fromUtf8(linha);
        }
    }
    if (conteudo.isEmpty())
        return disparaSomErro;
    const QByteArray bytes = station::paraCp1252(conteudo) + "\r\n";
    try {
        if (porta.trimmed().toUpper() == QLatin1String("GENERIC"))
            station::imprimeRawSpooler(station::EscolhaImpressora::Contendo, porta.trimmed(), bytes);
        else
            station::escrevePortaImpressora(porta, bytes);
    } catch (const std::exception& e) {
        qCWarning(lcPrint) << "background label to" << porta << "failed:" << e.what();
        mensagem(textoDoErro(e), 20, true);
        disparaSomErro = true;
    }
    return disparaSomErro;
}

void TGeraEtiquetaTesteira::mensagem(const QString& texto, int tamanho, bool som)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanho;
    disparaSomErro = som;
    MostraMensagemSincronizada();
}

void TGeraEtiquetaTesteira::MostraMensagemSincronizada()
{
    const QString texto = mensagemSincronizada;
    const int tamanho = tamanhoFonteMsg;
    const bool som = disparaSomErro;
    qCInfo(lcPrint).noquote() << "background label message:" << texto;
    if (!mensageiro_)
        return;
    // Shown on the screen thread, modally there; this thread does not wait for the operator.
    QMetaObject::invokeMethod(
        mensageiro_, [texto, tamanho, som] { station::guard([&] { MostraMensagemPadrao(texto, tamanho, som); }); },
        Qt::QueuedConnection);
}
