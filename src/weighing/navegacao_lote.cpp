// Changing lots from the weighing screen: F9 picks a lot of the day, F10 goes to the list's next
// row, F12 takes a typed slaughter sequence, and the line is followed to the next lot on its own.
// A change never leaves anything half done (the guard), prints the report of the lot being left,
// moves the lot list and opens the new lot's weighing.
#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/number_format.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "screens/base/pesquisa_global5.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/core/navegacao_queries.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {
double numeroDoTexto(const QString& texto)
{
    bool ok = false;
    const double v = station::parseNumber(texto.trimmed(), &ok);
    return ok ? v : 0;
}

QString texto(const QStringList& linhas)
{
    return linhas.join(QLatin1Char('\n'));
}
} // namespace

void TF_PesagemAbateDetalhe::ligaNavegacaoLote()
{
    connect(bSelecionaLote, &QToolButton::clicked, this, [this] { station::guard([this] { bSelecionaLoteClick(); }); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { station::guard([this] { SpeedButton8Click(); }); });
    connect(bDigitarLote, &QToolButton::clicked, this, [this] { station::guard([this] { bDigitarLoteClick(); }); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { station::guard([this] { SpeedButton11Click(); }); });
}

bool TF_PesagemAbateDetalhe::podeTrocarLote()
{
    const std::optional<QString> recusa =
        regras::recusaTrocaLote(numeroDoTexto(Label22->text()) > 0, numeroDoTexto(DBEdit2->text()) > 0);
    if (!recusa)
        return true;
    dialogs::error(*recusa);
    return false;
}

// The report of the lot being left, while the list still points to it.
void TF_PesagemAbateDetalhe::imprimeAoSairDoLote()
{
    if (!usuarioImprimePesagem())
        return;
    if (layout_pesagem != QLatin1String("LAYOUT_F")) {
        if (parametroInteiro(QStringLiteral("imprime_romaneio_final")) != 0) {
            SpeedButton11Click();
        } else {
            SubTotal(0);
            ImprimeTotalizacao();
        }
    } else {
        // The first tape's subtotal, then the whole lot on the second tape.
        SubTotal(0);
        SpeedButton11Click();
    }
}

void TF_PesagemAbateDetalhe::SpeedButton11Click()
{
    ImprimeRomaneio();
}

void TF_PesagemAbateDetalhe::preparaNovoLote()
{
    fechaLoteNaTela();
    SpeedButton1Click();
}

// The screen without an open weighing: the record and its summaries closed, "&Abrir Pesagem" on.
void TF_PesagemAbateDetalhe::fechaLoteNaTela()
{
    for (QLineEdit* edit : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        edit->clear();
    Q_Principal->close();
    Q_Tipificacao->close();
    Q_Classificacao->close();
    Q_Total->close();
    if (parametroInteiro(QStringLiteral("modo_classificacao_final")) > 0) {
        for (QComboBox* lista : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox5}) {
            lista->setEditable(true);
            lista->setEnabled(false);
        }
        if (!DBLookupComboBox4->isHidden()) {
            DBLookupComboBox4->setEditable(true);
            DBLookupComboBox4->setEnabled(false);
        }
    }
    AtualizaGrids();
    SpeedButton1->setEnabled(true);
}

// F9 and F12 while another open lot of the day has heads to weigh; F10 while a lot follows.
void TF_PesagemAbateDetalhe::atualizaBotoesLote()
{
    const db::Result outros =
        Data_Base().exec(texto(weighing::Q_SelecionaLote()), {codigoEmpresa(), dataAbate(), idLote()});
    const bool haOutros = outros.rowCount() > 0 && outros.value(0, 0).toLongLong() > 0;
    bSelecionaLote->setEnabled(haOutros);
    bDigitarLote->setEnabled(haOutros);
    const db::Result proximo = Data_Base().exec(texto(weighing::Q_ProximoLote()),
                                                {dataAbate(), codigoEmpresa(), lote().sequencia ? QVariant(*lote().sequencia) : QVariant()});
    SpeedButton8->setEnabled(proximo.rowCount() > 0);
}

void TF_PesagemAbateDetalhe::pausaParaTrocarLote()
{
    if (!arquivo_balanca.isEmpty())
        b_Liga->setChecked(false);
    else
        pausa_leitura = true;
}

void TF_PesagemAbateDetalhe::SpeedButton8Click()
{
    if (!podeTrocarLote())
        return;
    pausaParaTrocarLote();
    imprimeAoSairDoLote();
    // On the list's last row it cannot move: the same lot's weighing opens again.
    if (contexto_ && contexto_->proximo)
        if (std::optional<LoteContexto> novo = contexto_->proximo())
            setContextoLote(std::move(*novo));
    preparaNovoLote();
    atualizaBotoesLote();
}

void TF_PesagemAbateDetalhe::bSelecionaLoteClick()
{
    if (!podeTrocarLote())
        return;
    TrocaLote(0);
}

void TF_PesagemAbateDetalhe::bDigitarLoteClick()
{
    if (!podeTrocarLote())
        return;
    const std::optional<QString> digitado =
        dialogs::input(tr("Informe a Sequência do Abate"), tr("Sequência"), QString());
    if (!digitado || digitado->trimmed().isEmpty())
        return;
    if (ValidaSequenciaLote(*digitado, codigoEmpresa(), idLote(), dataAbate()))
        TrocaLote(digitado->trimmed().toInt());
}

bool TF_PesagemAbateDetalhe::ValidaSequenciaLote(const QString& digitado, int codigoEmpresa, qlonglong idLoteAtual,
                                                 const QDate& dataAbate)
{
    bool numero = false;
    const int sequencia = digitado.trimmed().toInt(&numero);
    std::optional<regras::LoteDaSequencia> lote;
    if (numero) {
        const db::Result r =
            Data_Base().exec(texto(weighing::LotePorSequencia()), {codigoEmpresa, dataAbate, sequencia});
        if (r.rowCount() > 0)
            lote = regras::LoteDaSequencia{r.value(0, 0).toLongLong(), !r.value(0, 1).isNull(),
                                           r.value(0, 2).toLongLong(), r.value(0, 3).toLongLong()};
    }
    if (const std::optional<QString> recusa = regras::recusaSequencia(numero, lote, idLoteAtual)) {
        dialogs::error(*recusa);
        return false;
    }
    return true;
}

QVariant TF_PesagemAbateDetalhe::LocalizaLotePorSequencia(int sequencia)
{
    const db::Result r = Data_Base().exec(
        QStringLiteral("SELECT \"Código\" FROM (%1) T WHERE \"Sequência\" = :sequencia_escolhida LIMIT 1")
            .arg(texto(weighing::LotesSelecionaveis())),
        {codigoEmpresa(), dataAbate(), idLote(), sequencia});
    return r.rowCount() > 0 ? r.value(0, 0) : QVariant();
}

void TF_PesagemAbateDetalhe::TrocaLote(int sequencia)
{
    // Reading stays paused while the lot changes, and resumes however the change ends.
    pausa_leitura = true;
    struct Retoma
    {
        TF_PesagemAbateDetalhe* tela;
        ~Retoma() { tela->pausa_leitura = false; }
    } retoma{this};

    QVariant escolhido;
    if (sequencia != 0) {
        escolhido = LocalizaLotePorSequencia(sequencia);
    } else if (F_PesquisaGlobal5) {
        // The lookup is made wider while it lists the lots.
        const int largura = F_PesquisaGlobal5->width();
        F_PesquisaGlobal5->resize(largura + 125, F_PesquisaGlobal5->height());
        escolhido = F_PesquisaGlobal5->Open(texto(weighing::LotesSelecionaveis()),
                                            {{QStringLiteral("codigo_empresa"), codigoEmpresa()},
                                             {QStringLiteral("data_abate"), dataAbate()},
                                             {QStringLiteral("id_lote_abate"), idLote()}},
                                            8, pgSingle);
        F_PesquisaGlobal5->resize(largura, F_PesquisaGlobal5->height());
    }
    if (escolhido.isNull() || !escolhido.isValid())
        return;

    const bool primeiraLida = Ciclo->leu_peso1;
    const double pesoPrimeira = numeroDoTexto(DBEdit2->text());
    pausaParaTrocarLote();
    imprimeAoSairDoLote();
    if (contexto_ && contexto_->trocaPara)
        if (std::optional<LoteContexto> novo = contexto_->trocaPara(escolhido.toLongLong()))
            setContextoLote(std::move(*novo));
    preparaNovoLote();
    Ciclo->Nova_Pesagem = false;
    if (primeiraLida && pesoPrimeira > 0) {
        Ciclo->leu_peso1 = true;
        DBEdit4->setFocus(Qt::OtherFocusReason);
    } else {
        DBEdit2->setFocus(Qt::OtherFocusReason);
    }
    atualizaBotoesLote();
}

void TF_PesagemAbateDetalhe::AcompanhaLinhaAbate()
{
    // Only a plant classifying at the weighing follows its line; the others need no look at it.
    if (parametroInteiro(QStringLiteral("modo_classificacao_final")) != 0)
        return;
    AtualizaProximoRegistro();
    db::Query& proximo = *Q_ProxRegistroAbate;
    if (!proximo.isOpen() || proximo.isEmpty())
        return;
    if (proximo.field(QStringLiteral("ultima_sequencia_abate_pesada")).asInteger() ==
        proximo.field(QStringLiteral("sequencia_abate")).asInteger())
        proximo.next();
    const qlonglong lote = proximo.field(QStringLiteral("id_lote_abate")).asInteger();
    if (lote == idLote() || lote <= 0 ||
        proximo.field(QStringLiteral("linha_producao_registro_abate")).asInteger() !=
            linhaProducao().id)
        return;
    // It follows a stored carcass, which may still hang on the scale: only a half-weighed carcass
    // keeps the station on its lot, and silently (the next stored carcass tries again).
    if (registroEmEdicao() && Q_Principal->field(QStringLiteral("Peso")).asFloat() > 0 &&
        Q_Principal->field(QStringLiteral("Peso2")).asFloat() == 0 &&
        Q_Principal->field(QStringLiteral("PESAGEM_UNICA")).asString() != QLatin1String("U"))
        return;
    const db::Result sequencia = Data_Base().exec(texto(weighing::SequenciaDoLote()), {lote});
    if (sequencia.rowCount() == 0)
        return;
    Ciclo->Nova_Pesagem = false;
    TrocaLote(int(sequencia.value(0, 0).toLongLong()));
}
