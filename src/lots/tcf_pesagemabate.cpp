/*
 * Builds the controls, data sets and grid models of the lot list and takes them down again. The
 * constructor creates the data sets with the texts from lots::, puts models over two of them, lays
 * out filter bar, grid and colour key, and finally fills in the texts through retranslateUi. No
 * data set is opened here; opening them and answering the operator is left to TF_PesagemAbate. The
 * destructor needs the reverse order, models before the data sets they read.
 */
#include "lots/tcf_pesagemabate.h"

#include "data/data_base.h"
#include "data/errors.h"
#include "data/language.h"
#include "data/query.h"
#include "data/query_model.h"
#include "lots/lot_queries.h"
#include "lots/lot_rules.h"
#include "screens/base/toolbar.h"

#include <QComboBox>
#include "data/language.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

namespace {

// Makes a bold label without text; the text is set later, by retranslateUi or, for the station
// name, by the search. An invalid colour leaves the palette alone, so a result of
// lots::corSituacao can be passed as it is.
QLabel* legenda(QWidget* parent, const char* name, QColor cor)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (cor.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    return l;
}

// The station's connection; none before the data module exists (a screen built only to be looked
// at): its data sets then refuse to open.
db::Database* conexao()
{
    try {
        return &Data_Base();
    } catch (const db::Error&) {
        // Just db::Error means "no connection"; an exception of another type leaves the
        // constructor.
        return nullptr;
    }
}

// The object name equals the member name. The screen is given as owner, yet its destructor deletes
// the data sets itself, because their order against the models matters.
db::Query* dataSet(QObject* owner, const char* name, const QStringList& sql)
{
    auto* q = new db::Query(conexao(), QString::fromLatin1(name), owner);
    q->setSql(sql);
    return q;
}

} // namespace

TCF_PesagemAbate::TCF_PesagemAbate(QWidget* parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("CF_PesagemAbate"));
    resize(1024, 640);

    Q_Empresa = dataSet(this, "Q_Empresa", lots::Q_Empresa());
    Q_PesagemCarcaca = dataSet(this, "Q_PesagemCarcaca", lots::Q_PesagemCarcaca());
    // Changes to the rendering counts are held in the data set and written with the separate
    // update statement, since the list's own select cannot be updated.
    Q_PesagemCarcaca->setCachedUpdates(true);
    Q_PesagemCarcaca->setUpdateSql(lots::UPD_PesagemCarcaca());
    Q_Funcionario = dataSet(this, "Q_Funcionario", lots::Q_Funcionario());
    Q_Parametro_Balanca = dataSet(this, "Q_Parametro_Balanca", lots::Q_Parametro_Balanca());
    Q_Parametro = dataSet(this, "Q_Parametro", lots::Q_Parametro());
    Q_LiberaPesagem = dataSet(this, "Q_LiberaPesagem", lots::Q_LiberaPesagem());
    Q_TestaMetodo = dataSet(this, "Q_TestaMetodo", lots::Q_TestaMetodo());
    Q_SolicitaCodigoBarras = dataSet(this, "Q_SolicitaCodigoBarras", lots::Q_SolicitaCodigoBarras());

    // Toolbar: the search runs by itself and the list prints nothing.
    B_Localiza->hide();
    b_imprime->hide();
    SpeedButton1 = station::addSpeedButton(ToolBar1, "SpeedButton1", station::Glyph::Ok);
    btnSolicitaCodigos = station::addSpeedButton(ToolBar1, "btnSolicitaCodigos", station::Glyph::Ok);
    btnSolicitaCodigos->hide(); // shown where the traceability service is registered

    // Filter bar: line, date and the station's name.
    Panel_Filtro = new QFrame(this);
    Panel_Filtro->setObjectName(QStringLiteral("Panel_Filtro"));
    auto* filtro = new QHBoxLayout(Panel_Filtro);
    filtro->setContentsMargins(8, 6, 8, 6);
    lblLinhaProducao = new QLabel(Panel_Filtro);
    lblLinhaProducao->setObjectName(QStringLiteral("lblLinhaProducao"));
    DBLookupComboBox2 = new QComboBox(Panel_Filtro);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(260);
    // The combo shows this model without taking ownership of it. Its rows are the rows of
    // Q_Empresa in the same order, so a combo index serves directly as a record position;
    // filtering or sorting the model alone would break that. The column title is empty because a
    // combo has no header.
    DS_Empresa = new db::QueryModel(Q_Empresa, this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->setColumns({{QStringLiteral("descricao"), QString()}});
    DBLookupComboBox2->setModel(DS_Empresa);
    lblLinhaProducao->setBuddy(DBLookupComboBox2);
    lblDataAbate = new QLabel(Panel_Filtro);
    lblDataAbate->setObjectName(QStringLiteral("lblDataAbate"));
    AdrockDateTimeEdit1 = new QDateEdit(Panel_Filtro);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    lblDataAbate->setBuddy(AdrockDateTimeEdit1);
    lblNomeEstacao = legenda(Panel_Filtro, "lblNomeEstacao", QColor(0, 0, 128));
    filtro->addWidget(lblLinhaProducao);
    filtro->addWidget(DBLookupComboBox2);
    filtro->addSpacing(16);
    filtro->addWidget(lblDataAbate);
    filtro->addWidget(AdrockDateTimeEdit1);
    filtro->addStretch(1);
    filtro->addWidget(lblNomeEstacao);
    mainLayout()->addWidget(Panel_Filtro);

    // The lots.
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // The row height follows the font: a font 16 pixels high gives rows of 22.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    QFont titulos = DBGrid1->horizontalHeader()->font();
    titulos.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulos);
    DS_PesagemCarcaca = new db::QueryModel(Q_PesagemCarcaca, this);
    DS_PesagemCarcaca->setObjectName(QStringLiteral("DS_PesagemCarcaca"));
    DBGrid1->setModel(DS_PesagemCarcaca);
    DS_PesagemCarcaca->connectHeader(DBGrid1->horizontalHeader());
    mainLayout()->addWidget(DBGrid1, 1);

    // Colour key.
    Panel_Legenda = new QFrame(this);
    Panel_Legenda->setObjectName(QStringLiteral("Panel_Legenda"));
    auto* chave = new QHBoxLayout(Panel_Legenda);
    chave->setContentsMargins(8, 4, 8, 6);
    chave->setSpacing(24);
    // The key takes its colours from the same function that paints the rows, so the two cannot
    // drift apart.
    lblLotesAbatidos = legenda(Panel_Legenda, "lblLotesAbatidos", lots::corSituacao(lots::SituacaoLote::Abatido));
    // corSituacao returns an invalid colour for this state, meaning the grid's own text colour, so
    // black is given explicitly.
    lblLotesNaoAbatidos = legenda(Panel_Legenda, "lblLotesNaoAbatidos", QColor(0, 0, 0));
    lblLotesIniciados = legenda(Panel_Legenda, "lblLotesIniciados", lots::corSituacao(lots::SituacaoLote::Iniciado));
    lblLotesEncerrados = legenda(Panel_Legenda, "lblLotesEncerrados", lots::corSituacao(lots::SituacaoLote::Encerrado));
    chave->addWidget(lblLotesAbatidos);
    chave->addWidget(lblLotesNaoAbatidos);
    chave->addWidget(lblLotesIniciados);
    chave->addWidget(lblLotesEncerrados);
    chave->addStretch(1);
    mainLayout()->addWidget(Panel_Legenda);

    // The qualified name states what happens anyway: during this constructor a virtual call does
    // not reach a derived class. A derived screen has to call its own version once its constructor
    // runs.
    TCF_PesagemAbate::retranslateUi();
}

TCF_PesagemAbate::~TCF_PesagemAbate()
{
    // Models and data sets go while this is still a screen: the widgets (deleted later, by the
    // base) fall back to empty models, and no signal of a dying data set reaches this screen's code.
    delete DS_PesagemCarcaca;
    delete DS_Empresa;
    // Deleting a child object by hand also removes it from its parent, so the base does not delete
    // it a second time. The pointers are not cleared and must not be used after this point.
    for (db::Query* q : {Q_Empresa, Q_PesagemCarcaca, Q_Funcionario, Q_Parametro_Balanca, Q_Parametro, Q_LiberaPesagem,
                         Q_TestaMetodo, Q_SolicitaCodigoBarras})
        delete q;
}

// Can run repeatedly: it sets texts, titles and widths and leaves the data alone.
void TCF_PesagemAbate::retranslateUi()
{
    TF_Consult_Form5::retranslateUi();
    lblLinhaProducao->setText(tr("Linha Produção"));
    lblDataAbate->setText(tr("Data Abate"));
    // The calendar's month and day names in the station's language (the date itself is numeric).
    AdrockDateTimeEdit1->setLocale(station::LanguageDispatcher::currentLocale());
    // The caption of this button is not set here, because it depends on whether the button closes
    // or re-opens, which TF_PesagemAbate keeps.
    SpeedButton1->setToolTip(tr("Encerra a pessagem"));
    btnSolicitaCodigos->setText(tr("Solicitar Códigos"));
    btnSolicitaCodigos->setToolTip(tr("Solicita ao ECOTRACE os códigos de barras que faltam ao lote encerrado"));
    lblLotesAbatidos->setText(tr("Lotes Abatidos"));
    lblLotesNaoAbatidos->setText(tr("Lotes não Abatidos"));
    lblLotesIniciados->setText(tr("Lotes Iniciados"));
    lblLotesEncerrados->setText(tr("Lotes Encerrados"));
    // The first text of each pair is a column alias of lots::Q_PesagemCarcaca and must stay
    // untranslated; the second is the title shown. Their order is the order of the columns on
    // screen.
    DS_PesagemCarcaca->setColumns({
        {QStringLiteral("NUMERO_LOTE"), tr("Lote")},
        {QStringLiteral("Curral"), tr("Local")},
        {QStringLiteral("Ordem Compra"), tr("O. Compra")},
        {QStringLiteral("Assessor_Pecuario"), tr("Assessor Pecuário")},
        {QStringLiteral("Pecuarista"), tr("Pecuarista")},
        {QStringLiteral("Espécie"), tr("Espécie")},
        {QStringLiteral("Cabeças"), tr("Cabeças")},
        {QStringLiteral("Pesadas"), tr("Pesadas")},
        {QStringLiteral("Sequência"), tr("Sequência")},
        {QStringLiteral("OBSERVACAO_OC"), tr("Observação O.C")},
    });
    // Titles changing reset the grid's columns: their widths follow.
    const int larguras[] = {60, 90, 80, 170, 230, 170, 65, 65, 75};
    // Nine widths serve ten columns: the last one, the purchase order's note, takes the remaining
    // space through setStretchLastSection. The nine add up to 1005 pixels in a window first sized
    // at 1024. A column inserted in the middle needs its width at the same position. Widths
    // dragged by the operator are lost when the texts are set again.
    for (int coluna = 0; coluna < int(std::size(larguras)); ++coluna)
        DBGrid1->horizontalHeader()->resizeSection(coluna, larguras[coluna]);
}
