/*
 * Runs the slaughter-lot list: it searches lots by production line and date, keeps grid and data
 * set on the same row, and opens the weighing screen or closes and re-opens a lot. FormCreate
 * wires the signals, then FormShow picks the first line and today's date and starts the first
 * search. B_LocalizaClick is the centre: line, date and finished actions lead to it, and it binds
 * the filter again and reopens the list. Moving to another row and searching both end in
 * aplicaBotoes, which sets the buttons and encerrar_, the flag deciding what SpeedButton1 does.
 * The filter lives in Q_Empresa's current row and the date editor, not in copies.
 */
#include "lots/tf_pesagemabate.h"

#include "data/data_base.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/query.h"
#include "data/query_model.h"
#include "integrations/korbanel_api.h"
#include "lots/log.h"
#include "screens/base/dialogs.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

// Becomes null by itself when the screen is destroyed, so users have to test it first.
QPointer<TF_PesagemAbate> F_PesagemAbate;

namespace {

// Built once because it is compared while cells are painted.
const QString kSequencia = QStringLiteral("Sequência");

QVariant utilizaRastreabilidade()
{
    return ValorConfiguracao(QStringLiteral("UTILIZA_RASTREABILIDADE"));
}

// A value of the query's current row; null when it has none.
QVariant valorAtual(db::Query* query, const char* field)
{
    // The null returned here converts to 0 with toLongLong, so callers reading numbers get 0 when
    // there is no row.
    if (!query->isOpen() || query->isEmpty())
        return {};
    return query->field(QString::fromUtf8(field)).value();
}

// A value of the current row; null when the query is closed, empty or has no such column.
QVariant campo(const db::Query& q, const char* nome)
{
    // The index -1 covers a closed query, an empty one and a missing column alike, so valueAt is
    // not asked for a negative column.
    const int coluna = q.isOpen() && !q.isEmpty() ? q.fieldIndex(QString::fromUtf8(nome)) : -1;
    return coluna < 0 ? QVariant() : q.valueAt(q.recNo(), coluna);
}

// Keeps "no value" apart from 0: null gives an empty optional, while 0 gives an optional holding
// 0.
std::optional<qint64> chave(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

// The list's lot row as the weighing screen takes it: texts as the list shows them.
LoteContexto::Lote loteAtual(const db::Query& q)
{
    auto texto = [&q](const char* nome) { return db::valueText(campo(q, nome)); };
    LoteContexto::Lote l;
    l.id = campo(q, "Lote").toLongLong();
    l.idLinhaProducao = campo(q, "ID_LINHA_PRODUCAO").toLongLong();
    // The sequence may be missing and stays so, whereas the ids and the head count above and below
    // turn null into 0.
    l.sequencia = chave(campo(q, "Sequência"));
    l.cabecas = campo(q, "Cabeças").toLongLong();
    l.numero = texto("NUMERO_LOTE");
    l.codigoPecuarista = texto("Código Pecuarista");
    l.pecuarista = texto("Pecuarista");
    l.especie = texto("Espécie");
    l.propriedadeRural = texto("Propriedade Rural");
    l.cidade = texto("Cidade");
    l.uf = texto("UF");
    l.razaoSocialEmpresa = texto("RAZAO_SOCIAL_EMPRESA");
    l.descricaoDestino = texto("DESCRICAO_DESTINO");
    l.observacoes = texto("OBSERVACOES");
    l.dataInicio = texto("DATA_INICIO");
    l.horaInicio = texto("HORA_INICIO");
    return l;
}

LoteContexto::Linha linhaProducaoAtual(const db::Query& q)
{
    LoteContexto::Linha l;
    l.id = campo(q, "id_linha_producao").toLongLong();
    l.codigoEmpresa = int(campo(q, "codigo_empresa").toLongLong());
    l.descricao = db::valueText(campo(q, "descricao"));
    // A missing warehouse has to remain visible as missing, since the weighing cannot start
    // without one.
    l.almoxarifadoProducao = chave(campo(q, "codigo_almoxarifado_producao"));
    l.utilizaPlanoArmazenagem = int(campo(q, "utiliza_plano_armazenagem").toLongLong());
    return l;
}

} // namespace

TF_PesagemAbate::TF_PesagemAbate(QWidget* parent) : TCF_PesagemAbate(parent)
{
    setObjectName(QStringLiteral("F_PesagemAbate"));
    // Comes after the base constructor, which has created the controls and models being wired. The
    // texts follow once more because the base constructor could run just its own version, without
    // window title and button caption.
    FormCreate();
    TF_PesagemAbate::retranslateUi();
}

TF_PesagemAbate::~TF_PesagemAbate()
{
    // The layout's data sets outlive this part of the screen: they must not call into it.
    Q_PesagemCarcaca->afterScroll = nullptr;
    DS_PesagemCarcaca->cellStyle = nullptr;
} // frees korbanelAPI

void TF_PesagemAbate::FormCreate()
{
    // Without a database korbanelAPI stays null, so code using it has to allow for that.
    if (db::Database* conexao = Q_PesagemCarcaca->database())
        korbanelAPI = std::make_unique<tKorbanelApi>(*conexao);

    DS_PesagemCarcaca->cellStyle = [this](int row, const QString& field, int role) {
        return DBGrid1DrawColumnCell(row, field, role);
    };
    Q_PesagemCarcaca->afterScroll = [this](db::Query&) { Q_PesagemCarcacaAfterScroll(); };

    // The grid's current row is the query's, both ways.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The comparison with recNo ends the echo between grid and data set: a click on
                // row 4 moves the query to 4, the query reports 4, and mostraLinha finds the grid
                // already there.
                station::guard([this, current] {
                    if (current.isValid() && current.row() != Q_PesagemCarcaca->recNo())
                        Q_PesagemCarcaca->moveTo(current.row());
                });
            });
    // Ignores positions outside the model, such as -1. The current column is kept; with no current
    // cell, qMax turns -1 into column 0.
    const auto mostraLinha = [this](int row) {
        if (row >= 0 && row < DS_PesagemCarcaca->rowCount() && DBGrid1->currentIndex().row() != row)
            DBGrid1->setCurrentIndex(DS_PesagemCarcaca->index(row, qMax(0, DBGrid1->currentIndex().column())));
    };
    connect(Q_PesagemCarcaca, &db::Query::currentChanged, DBGrid1, mostraLinha);
    // A model reset clears the view's current cell, so it is put back from the query's position.
    connect(DS_PesagemCarcaca, &QAbstractItemModel::modelReset, DBGrid1,
            [this, mostraLinha] { mostraLinha(Q_PesagemCarcaca->recNo()); });
    connect(DS_PesagemCarcaca, &db::QueryModel::titleClicked, this,
            [this](int column) { station::guard([this, column] { DBGrid1TitleClick(column); }); });
    // A double click bypasses the button's enabled state; AbreDetalhe tests it again for that
    // reason.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { station::guard([this] { b_detalheClick(); }); });

    // The selected line is Q_Empresa's current row, both ways.
    connect(DBLookupComboBox2, &QComboBox::activated, this,
            [this](int row) { station::guard([this, row] { DBLookupComboBox2CloseUp(row); }); });
    connect(Q_Empresa, &db::Query::currentChanged, DBLookupComboBox2, [this](int row) {
        if (row < DBLookupComboBox2->count() && DBLookupComboBox2->currentIndex() != row)
            DBLookupComboBox2->setCurrentIndex(row);
    });
    // This signal also fires for dates set by code, which is why FormShow blocks it around its own
    // setDate.
    connect(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this,
            [this] { station::guard([this] { AdrockDateTimeEdit1Change(); }); });

    onClick(b_detalhe, [this] { b_detalheClick(); });
    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
    onClick(btnSolicitaCodigos, [this] { SolicitaCodigosFaltantes(); });
}

void TF_PesagemAbate::retranslateUi()
{
    TCF_PesagemAbate::retranslateUi();
    setWindowTitle(tr("Pesagem da Carcaça"));
    // Derived from encerrar_, so a change of language keeps the action the button currently stands
    // for.
    SpeedButton1->setText(encerrar_ ? tr("&Encerrar") : tr("Li&berar"));
}

int TF_PesagemAbate::VerificaEstacaoDIF() const
{
    // Gives 0 when the station has no parameter row; the weighing screen's terminal flag is set
    // for the value 1.
    return int(valorAtual(Q_Parametro_Balanca, "terminal_dif").toLongLong());
}

int TF_PesagemAbate::codigoEmpresa() const
{
    return int(valorAtual(Q_Empresa, "codigo_empresa").toLongLong());
}

QDate TF_PesagemAbate::dataAbate() const
{
    return AdrockDateTimeEdit1->date();
}

// Collects the current lot, line, date and station for the weighing screen, plus callbacks to move
// on. The lot and line values describe the row at the time of the call; after a move the callbacks
// return a new context rather than altering the old one. Two of them hold a plain pointer to this
// screen, so the list must outlive their use.
LoteContexto TF_PesagemAbate::contextoLote() const
{
    LoteContexto contexto;
    contexto.lote = loteAtual(*Q_PesagemCarcaca);
    contexto.linha = linhaProducaoAtual(*Q_Empresa);
    contexto.dataAbate = dataAbate();
    contexto.nomeEstacao = ComputerName;
    if (Q_Parametro_Balanca->isOpen() && !Q_Parametro_Balanca->isEmpty())
        contexto.parametroBalanca = LinhaParametroBalanca::fromQuery(*Q_Parametro_Balanca);
    // The weighing screen changes lots through the list, which stays where it moved to.
    auto* lista = const_cast<TF_PesagemAbate*>(this);
    contexto.trocaPara = [lista](qlonglong idLote) -> std::optional<LoteContexto> {
        if (!lista->Q_PesagemCarcaca->isOpen() || !lista->Q_PesagemCarcaca->locate(QStringLiteral("Lote"), idLote))
            return std::nullopt;
        return lista->contextoLote();
    };
    contexto.proximo = [lista]() -> std::optional<LoteContexto> {
        db::Query& lotes = *lista->Q_PesagemCarcaca;
        // Positions count from 0: among 10 lots, position 8 still moves to 9, and position 9
        // returns nothing without moving.
        if (!lotes.isOpen() || lotes.isEmpty() || lotes.recNo() >= lotes.recordCount() - 1)
            return std::nullopt;
        lotes.next();
        return lista->contextoLote();
    };
    // Held through QPointer, so the callback yields null once the data set has been deleted.
    contexto.consulta = [lotes = QPointer<db::Query>(lista->Q_PesagemCarcaca)]() -> db::Query* { return lotes; };
    return contexto;
}

void TF_PesagemAbate::selecionaLinha(int row)
{
    if (Q_Empresa->isEmpty())
        return;
    Q_Empresa->moveTo(row);
    // The combo is set from the position the query really took, not from the requested row.
    DBLookupComboBox2->setCurrentIndex(Q_Empresa->recNo());
}

void TF_PesagemAbate::FormShow()
{
    // The station name, the lines and the selected line have to be in place before the search
    // below, because it binds all of them as parameters. The search also reads Q_TestaMetodo when
    // it sets the buttons.
    ComputerName = NomeEstacao();
    Q_TestaMetodo->open();
    Q_Empresa->open();
    selecionaLinha(0);
    {
        // Setting the date runs the search once, also when it is today already.
        const QSignalBlocker quieto(AdrockDateTimeEdit1);
        AdrockDateTimeEdit1->setDate(QDate::currentDate());
    }
    AdrockDateTimeEdit1Change();

    Q_Parametro->setParam(QStringLiteral("codigo_empresa"), valorAtual(Q_Empresa, "codigo_empresa"));
    Q_Parametro->open();
    // Null and a missing row read as 0. A plant with 1 and null therefore gets the message and the
    // screen closes, while one without a parameter row does not.
    if (valorAtual(Q_Parametro, "utiliza_desclassificacao_banda").toLongLong() == 1 &&
        valorAtual(Q_Parametro, "valida_classif_final_banda").toLongLong() == 0) {
        dialogs::information(tr("Operação não permitida! O sistema está configurado para utilizar Desclassificação "
                                "de Animais por Banda e o Parâmetro ") +
                             QLatin1Char('"') + tr("Garantir a Classificação do Animal como um Todo") +
                             QLatin1Char('"') + tr(" está desativado!"));
        qCInfo(lcLots) << "classification parameters conflict: the lot list closes";
        // Queued, so the close runs from the event loop after FormShow has returned, not in the
        // middle of it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

lots::LinhaLote TF_PesagemAbate::linhaAtual()
{
    lots::LinhaLote linha;
    // Without a row the defaults describe an open lot with zero counts, so callers have to test
    // for an empty list themselves, as the search does with listaVazia.
    if (!Q_PesagemCarcaca->isOpen() || Q_PesagemCarcaca->isEmpty())
        return linha;
    linha.encerrado = !Q_PesagemCarcaca->field(QStringLiteral("DATA_ENCERRAMENTO")).isNull();
    linha.lidosRastreabilidade = Q_PesagemCarcaca->field(QStringLiteral("LIDOS_RASTREABILIDADE")).asInteger();
    linha.rastreado = Q_PesagemCarcaca->field(QStringLiteral("RASTREADO")).asInteger();
    linha.acertoEncerrado = Q_PesagemCarcaca->field(QStringLiteral("ACERTO_ENCERRADO")).asInteger();
    return linha;
}

// The one place that turns a computed state into buttons. Caption and encerrar_ change together,
// so the click does what the button says.
void TF_PesagemAbate::aplicaBotoes(const lots::EstadoBotoes& estado)
{
    b_detalhe->setEnabled(estado.detalhe);
    encerrar_ = estado.encerrar;
    SpeedButton1->setText(encerrar_ ? tr("&Encerrar") : tr("Li&berar"));
    SpeedButton1->setEnabled(estado.speedButton1);
    // Barcodes are asked for at the closure: asking again is for a closed lot.
    if (!Q_TestaMetodo->isOpen())
        Q_TestaMetodo->open();
    // Visibility depends on the service being registered, the enabled state also on the lot: an
    // open lot shows the button greyed.
    btnSolicitaCodigos->setVisible(!Q_TestaMetodo->isEmpty());
    btnSolicitaCodigos->setEnabled(linhaAtual().encerrado && !Q_TestaMetodo->isEmpty());
}

void TF_PesagemAbate::B_LocalizaClick()
{
    TCF_PesagemAbate::B_LocalizaClick();
    // The lot is noted before the close, which loses the current row, and is looked up again after
    // the reopening so the operator stays on it. The value 0 means there was none.
    const long long lote = valorAtual(Q_PesagemCarcaca, "Lote").toLongLong();

    Q_PesagemCarcaca->close();
    // With no line selected this binds null, and a comparison with null matches no row, so the
    // list comes back empty.
    Q_PesagemCarcaca->setParam(QStringLiteral("CODIGO_EMPRESA"), valorAtual(Q_Empresa, "codigo_empresa"));
    Q_PesagemCarcaca->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), valorAtual(Q_Empresa, "id_linha_producao"));
    Q_PesagemCarcaca->setParam(QStringLiteral("DATA_ABATE"), dataAbate());
    Q_PesagemCarcaca->open();
    if (lote != 0)
        Q_PesagemCarcaca->locate(QStringLiteral("Lote"), lote);

    // Comes after locate on purpose: moving the row has applied the row-change rule, and this
    // replaces it with the search rule. An open, traced lot without reads under setting 1 thus
    // offers closing after a search, but re-opening once the operator moves onto it.
    aplicaBotoes(lots::botoesAposBusca(Q_PesagemCarcaca->isEmpty(), utilizaRastreabilidade(), linhaAtual()));

    Q_Funcionario->open();

    // Cleared first, so an exception while opening the scale parameters leaves the station marked
    // as not set up.
    parametrizado = false;
    lblNomeEstacao->setText(ComputerName);
    Q_Parametro_Balanca->setParam(QStringLiteral("ESTACAO"), ComputerName);
    Q_Parametro_Balanca->setParam(QStringLiteral("CODIGO_EMPRESA"), valorAtual(Q_Empresa, "codigo_empresa"));
    Q_Parametro_Balanca->open();
    parametrizado = !Q_Parametro_Balanca->isEmpty();
}

void TF_PesagemAbate::Q_PesagemCarcacaAfterScroll()
{
    aplicaBotoes(lots::botoesAoMudarLinha(utilizaRastreabilidade(), linhaAtual()));
}

QVariant TF_PesagemAbate::DBGrid1DrawColumnCell(int row, const QString& field, int role) const
{
    if (role == Qt::ForegroundRole) {
        // Reads the row being painted, by index, without moving the query. Moving it here would
        // trigger afterScroll and change the buttons during a repaint.
        const auto valor = [this, row](const QString& name) {
            return Q_PesagemCarcaca->valueAt(row, Q_PesagemCarcaca->fieldIndex(name));
        };
        const QVariant encerramento = valor(QStringLiteral("DATA_ENCERRAMENTO"));
        const lots::SituacaoLote situacao = lots::situacaoLote(
            valor(QStringLiteral("Pesadas")).toDouble(), valor(QStringLiteral("QTDE_GRAXA_BOI")).toDouble(),
            valor(QStringLiteral("QTDE_GRAXA_VACA")).toDouble(), valor(QStringLiteral("Cabeças")).toDouble(),
            encerramento.isValid() && !encerramento.isNull());
        const QColor cor = lots::corSituacao(situacao);
        // An empty variant leaves the grid's own colour in place.
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    if (role == Qt::BackgroundRole && field == kSequencia)
        return QColor(255, 255, 225); // the info tint
    return {};
}

void TF_PesagemAbate::DBGrid1TitleClick(int column)
{
    CliqueTitulo(*DS_PesagemCarcaca, column);
}

// Runs for choices made by the operator, also when the same line is chosen again, which then
// repeats the search. The combo's activated signal is not raised by setCurrentIndex, so
// selecionaLinha does not cause a second search.
void TF_PesagemAbate::DBLookupComboBox2CloseUp(int row)
{
    selecionaLinha(row);
    B_LocalizaClick();
}

void TF_PesagemAbate::AdrockDateTimeEdit1Change()
{
    B_LocalizaClick();
}

void TF_PesagemAbate::b_detalheClick()
{
    AbreDetalhe();
}

void TF_PesagemAbate::SpeedButton1Click()
{
    // Follows the flag behind the caption, not the closure date of the row; the two can differ
    // after a row change.
    if (encerrar_)
        EncerraLote();
    else
        LiberaLote();
}

// Searches again after an action, whether it succeeded or not, since a failed one may have changed
// data before it stopped. Given a failure, an error of the search is just logged and the original
// one is thrown on. Without one, the search's own error reaches the caller.
void TF_PesagemAbate::localizaApos(std::exception_ptr falha)
{
    if (!falha) {
        B_LocalizaClick();
        return;
    }
    try {
        B_LocalizaClick();
    } catch (const std::exception& e) {
        // The action's own failure is the one the operator is shown.
        qCWarning(lcLots) << "search after a failed action:" << e.what();
    }
    std::rethrow_exception(falha);
}

// Wraps abreDetalhe, whose name differs in the first letter alone: this one tests the permission
// and refreshes the list, the other does the work.
void TF_PesagemAbate::AbreDetalhe()
{
    if (!b_detalhe->isEnabled())
        return;
    std::exception_ptr falha;
    try {
        abreDetalhe();
    } catch (...) {
        // Kept and passed on instead of handled here, so the search runs outside the catch block.
        falha = std::current_exception();
    }
    localizaApos(falha);
}

void TF_PesagemAbate::abreDetalhe()
{
    // The unique_ptr destroys the weighing screen on each way out, the early returns included; the
    // parent then no longer lists it as a child.
    auto detalhe = std::make_unique<TF_PesagemAbateDetalhe>(this);
    detalhe->setContextoLote(contextoLote());
    detalhe->setWindowState(Qt::WindowMaximized);
    detalhe->VerificaTerminalDIF = VerificaEstacaoDIF() == 1;
    detalhe->DataAbateEcoTrace = QDateTime(dataAbate(), QTime(0, 0));

    Q_Parametro->setParam(QStringLiteral("codigo_empresa"), valorAtual(Q_Empresa, "codigo_empresa"));
    Q_Parametro->open();

    const QVariant almoxarifado = valorAtual(Q_Empresa, "codigo_almoxarifado_producao");
    // Tests for null and not for 0, so a warehouse with code 0 is accepted.
    if (!almoxarifado.isValid() || almoxarifado.isNull()) {
        dialogs::error(tr("É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! "));
        return;
    }
    // With the setting at 0, null or without a parameter row, the warehouse's addresses must be
    // available for the slaughter date; if they cannot be opened, the weighing does not start.
    // With another value this step is skipped.
    if (valorAtual(Q_Parametro, "utiliza_end_class_final").toLongLong() == 0) {
        if (!detalhe->abreEnderecosDoAlmoxarifado(almoxarifado, dataAbate())) {
            dialogs::warning(tr("É necessário cadastrar o Endereçamento para o Almoxarifado ") +
                             db::valueText(almoxarifado) +
                             tr(" e informar a Capacidade para cada Câmara pertencente ao Endereço!"));
            return;
        }
    }
    // Control comes back when the weighing screen is left, and AbreDetalhe then searches again, so
    // the counts show what was weighed.
    dialogs::exec(*detalhe);
}
