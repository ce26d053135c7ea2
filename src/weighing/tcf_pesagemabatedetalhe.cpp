/*
 * Builds the weighing screen's queries, widgets and grid models in code and gives them their
 * texts. The constructor runs one build method per block, and each block joins mainLayout() as it
 * is finished, so the order of the calls is also the order on screen from top to bottom. The
 * queries come first because the summary and carcass grids wrap them in models. Almost every
 * widget gets an object name, and retranslateUi finds by that name the captions that have no
 * member, so the names in the two places must agree. The code here gives the queries their SQL but
 * does not open them.
 */
#include "weighing/tcf_pesagemabatedetalhe.h"

#include "data/data_base.h"
#include "data/number_format.h"
#include "data/query.h"
#include "data/query_model.h"
#include "screens/base/num_edit.h"
#include "screens/base/toolbar.h"
#include "weighing/core/enderecamento_queries.h"
#include "weighing/core/pesagem_queries.h"
#include "weighing/core/registro_queries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, so a widget can be created, named and stored in one
// expression. The name is copied into a QString, so callers may pass the constData() of a
// temporary QByteArray.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The parent owns the frame, so nobody deletes it by hand. StyledPanel leaves the look of the
// border to the current widget style.
QFrame* panel(QWidget* parent, const char* name)
{
    auto* frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// The label starts without text. A fixed caption gets its words in retranslateUi, so a new caption
// needs a line there as well.
QLabel* label(QWidget* parent, const char* name)
{
    return named(new QLabel(parent), name);
}

// The view has no model yet: the caller must set one before it uses view->model(). Cells cannot be
// edited, and a click selects the whole row.
QTableView* grid(QWidget* parent, const char* name)
{
    auto* view = named(new QTableView(parent), name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    return view;
}

// The list starts empty; in this file only the two printer lists receive items.
QComboBox* combo(QWidget* parent, const char* name)
{
    return named(new QComboBox(parent), name);
}

// With the text-only style an icon set on the button would not be shown.
QToolButton* button(QWidget* parent, const char* name)
{
    auto* b = named(new QToolButton(parent), name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

// The call order is a dependency, not a preference. buildSummaries and buildCarcassGrid pass the
// Q_ pointers on to models, so buildDataSets must run before them, and buildCarcassGrid places
// pnlClassficacaoAntesAbate, which buildClassification creates.
TCF_PesagemAbateDetalhe::TCF_PesagemAbateDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    // The object name differs from the class name, so a lookup by name has to use this string.
    setObjectName(QStringLiteral("F_PesagemAbateDetalhe"));
    // These two buttons are not created here. They are hidden and not deleted, so the pointers
    // stay valid.
    B_Novo->hide();
    B_Grava->hide();
    buildDataSets();
    buildToolbar();
    buildLotHeader();
    buildWeightAndEntry();
    buildClassification();
    buildActionBar();
    buildSummaries();
    buildCarcassGrid();
    resize(1024, 740);
    // It must come last, because it dereferences widgets and models that the build methods create.
    // During construction an override in a derived class would not be reached anyway; such a class
    // has to set its own texts after its own widgets exist.
    TCF_PesagemAbateDetalhe::retranslateUi();
}

// No widget needs deleting by hand: each is created with a parent or gets one when it is added to
// a tab widget.
TCF_PesagemAbateDetalhe::~TCF_PesagemAbateDetalhe() = default;

// Each query receives its name twice, as a constructor argument and as its Qt object name. Only
// the SQL is assigned here; opening the query, and any parameters it needs, are left to the code
// that uses it.
void TCF_PesagemAbateDetalhe::buildDataSets()
{
    auto query = [this](const char* name, const QStringList& sql) {
        auto* q = new db::Query(&Data_Base(), QString::fromLatin1(name), this);
        q->setObjectName(QString::fromLatin1(name));
        q->setSql(sql);
        return q;
    };
    Q_Principal = query("Q_Principal", weighing::Q_Principal());
    Q_Parametro = query("Q_Parametro", weighing::Q_Parametro());
    Q_Especie = query("Q_Especie", weighing::Q_Especie());
    Q_IdEspecie = query("Q_IdEspecie", weighing::Q_IdEspecie());
    Q_RegistroAbate = query("Q_RegistroAbate", weighing::Q_RegistroAbate());
    Q_Balanca = query("Q_Balanca", weighing::Q_Balanca());
    Q_Veri_Permissao = query("Q_Veri_Permissao", weighing::Q_Veri_Permissao());
    qryTaraGrupoEspecie = query("qryTaraGrupoEspecie", weighing::qryTaraGrupoEspecie());
    Q_ProxRegistroAbate = query("Q_ProxRegistroAbate", weighing::Q_ProxRegistroAbate());
    // The one statement written out here, where the others come from the weighing namespace. It
    // gives a row only if the table holds an integration with exactly this name, so whether a row
    // came back is already an answer.
    Q_TestaMetodo =
        query("Q_TestaMetodo", QStringList{QStringLiteral("SELECT id_integracao_api FROM vegra_mat.integracao_api "
                                                          "WHERE nome = 'ECOTRACE'")});
    Q_Tipificacao = query("Q_Tipificacao", weighing::Q_Tipificacao());
    Q_Classificacao = query("Q_Classificacao", weighing::Q_Classificacao());
    Q_Total = query("Q_Total", weighing::Q_Total());
    Q_TotalDia = query("Q_TotalDia", weighing::Q_TotalDia());
    Q_Media = query("Q_Media", weighing::Q_Media());
    Q_MediaSexo = query("Q_MediaSexo", weighing::Q_MediaSexo());
    Q_Nomenclatura = query("Q_Nomenclatura", weighing::Q_Nomenclatura());
    Q_Enderecamento = query("Q_Enderecamento", weighing::Q_Enderecamento());
}

// ToolBar1 is not created in this file and has to exist before this runs. The captions are set
// later by retranslateUi, so no button's width can be settled from its text at this point.
void TCF_PesagemAbateDetalhe::buildToolbar()
{
    station::addDivider(ToolBar1);
    SpeedButton3 = station::addSpeedButton(ToolBar1, "SpeedButton3", station::Glyph::None);
    bSelecionaLote = station::addSpeedButton(ToolBar1, "bSelecionaLote", station::Glyph::Search);
    SpeedButton8 = station::addSpeedButton(ToolBar1, "SpeedButton8", station::Glyph::None);
    bDigitarLote = station::addSpeedButton(ToolBar1, "bDigitarLote", station::Glyph::None);
    btnCarregarGRF = station::addSpeedButton(ToolBar1, "btnCarregarGRF", station::Glyph::None);
    SpeedButton6 = station::addSpeedButton(ToolBar1, "SpeedButton6", station::Glyph::None);
    btnSegundaVia = station::addSpeedButton(ToolBar1, "btnSegundaVia", station::Glyph::Print);
    btnVisualizarEtiqueta = station::addSpeedButton(ToolBar1, "btnVisualizarEtiqueta", station::Glyph::None);
    // These captions are longer than a standard speed button.
    for (QToolButton* b : {SpeedButton3, bSelecionaLote, SpeedButton8, bDigitarLote, btnCarregarGRF, SpeedButton6,
                           btnSegundaVia, btnVisualizarEtiqueta}) {
        // The standard width turns from a limit into a lower bound: a short caption keeps the
        // usual size and a long one may widen its button.
        b->setMinimumWidth(station::kSpeedButtonWidth);
        // QWIDGETSIZE_MAX is Qt's value for no limit. A smaller maximum left in place would cut
        // the long captions.
        b->setMaximumWidth(QWIDGETSIZE_MAX);
        // Only the horizontal policy changes; the vertical one is read back from the button and
        // kept.
        b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
    }
}

// The labels are created in one order and shown in another: the list passed to addWidget decides
// what stands where, so a label is moved there and not at its creation.
void TCF_PesagemAbateDetalhe::buildLotHeader()
{
    Panel12 = panel(this, "Panel12");
    auto* row = new QHBoxLayout(Panel12);
    Label1 = label(Panel12, "Label1");
    DBText1 = label(Panel12, "DBText1");
    Label2 = label(Panel12, "Label2");
    DBText2 = label(Panel12, "DBText2");
    DBText3 = label(Panel12, "DBText3");
    Label4 = label(Panel12, "Label4");
    DBText4 = label(Panel12, "DBText4");
    Label26 = label(Panel12, "Label26");
    DBText8 = label(Panel12, "DBText8");
    Label17 = label(Panel12, "Label17");
    DBText9 = label(Panel12, "DBText9");
    // Only the labels that show values are bold, which sets them apart from the captions. The font
    // is copied, changed and set back because font() gives read-only access; family and size stay
    // as they were.
    for (QLabel* l : {DBText1, DBText2, DBText3, DBText4, DBText8, DBText9}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // Label26 is created eighth but comes first in the row, with DBText8 right after it.
    for (QWidget* w : std::initializer_list<QWidget*>{Label26, DBText8, Label17, DBText9, Label1, DBText1, Label2,
                                                      DBText2, DBText3, Label4, DBText4})
        row->addWidget(w);
    // The stretch takes up the spare width, so the labels stay together at the left.
    row->addStretch();
    mainLayout()->addWidget(Panel12);
}

// Lays the weight panel and the carcass entry side by side in one strip. Their stretch factors are
// 3 and 2, so out of 1000 pixels the panel gets about 600 and the entry about 400, as far as their
// minimum sizes allow.
void TCF_PesagemAbateDetalhe::buildWeightAndEntry()
{
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 4, 4, 4);

    pnlPeso = panel(strip, "pnlPeso");
    auto* weights = new QGridLayout(pnlPeso);
    Label5 = label(pnlPeso, "Label5");
    Label8 = label(pnlPeso, "Label8");
    Label6 = label(pnlPeso, "Label6");
    Label19 = label(pnlPeso, "Label19");
    Label7 = label(pnlPeso, "Label7");
    Label22 = label(pnlPeso, "Label22");
    // Only the three weight figures get the large bold font. Right alignment keeps the last digit
    // in place when a figure grows or shrinks.
    for (QLabel* l : {Label8, Label19, Label22}) {
        QFont f = l->font();
        f.setPointSize(28);
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Row 0 holds the captions and row 1 the figures, and the numbers in the names do not pair up:
    // Label8 stands under Label5, Label19 under Label6 and Label22 under Label7.
    weights->addWidget(Label5, 0, 0);
    weights->addWidget(Label6, 0, 1);
    weights->addWidget(Label7, 0, 2);
    weights->addWidget(Label8, 1, 0);
    weights->addWidget(Label19, 1, 1);
    weights->addWidget(Label22, 1, 2);
    b_Liga = button(pnlPeso, "b_Liga");
    // A checkable button stays down after a click, so it holds an on or off state that code can
    // read with isChecked().
    b_Liga->setCheckable(true);
    LedConfirma = label(pnlPeso, "LedConfirma");
    // The label has no text to give it a size, so the fixed square is what keeps the lamp visible.
    LedConfirma->setFixedSize(16, 16);
    weights->addWidget(b_Liga, 0, 3);
    weights->addWidget(LedConfirma, 1, 3);
    // The scale link's state: the panel is where the operator looks for the scale.
    lblConexaoBalanca = label(pnlPeso, "lblConexaoBalanca");
    // A long message wraps onto more lines and does not force the panel wider.
    lblConexaoBalanca->setWordWrap(true);
    lblConexaoBalanca->setStyleSheet(QStringLiteral("QLabel { color: white; background: #b00000; padding: 2px; }"));
    // It starts hidden, since the padding and red background would show as a strip even without
    // text.
    lblConexaoBalanca->hide();
    // The message spans all four columns, including the one with b_Liga and the lamp.
    weights->addWidget(lblConexaoBalanca, 2, 0, 1, 4);
    row->addWidget(pnlPeso, 3);

    pnlCarcaca = panel(strip, "pnlCarcaca");
    auto* entry = new QGridLayout(pnlCarcaca);
    Label9 = label(pnlCarcaca, "Label9");
    DBEdit1 = named(new QLineEdit(pnlCarcaca), "DBEdit1");
    Label10 = label(pnlCarcaca, "Label10");
    DBEdit2 = named(new QLineEdit(pnlCarcaca), "DBEdit2");
    Label11 = label(pnlCarcaca, "Label11");
    DBEdit3 = named(new QLineEdit(pnlCarcaca), "DBEdit3");
    Label12 = label(pnlCarcaca, "Label12");
    DBEdit4 = named(new QLineEdit(pnlCarcaca), "DBEdit4");
    // Weights come from the scale only.
    DBEdit2->setReadOnly(true);
    // Read-only stops typing, but code can still fill the field with setText.
    DBEdit4->setReadOnly(true);
    // Each row is one carcass: its number on the left and its weight on the right.
    entry->addWidget(Label9, 0, 0);
    entry->addWidget(DBEdit1, 0, 1);
    entry->addWidget(Label10, 0, 2);
    entry->addWidget(DBEdit2, 0, 3);
    entry->addWidget(Label11, 1, 0);
    entry->addWidget(DBEdit3, 1, 1);
    entry->addWidget(Label12, 1, 2);
    entry->addWidget(DBEdit4, 1, 3);
    lblProxSeq = label(pnlCarcaca, "lblProxSeq");
    entry->addWidget(lblProxSeq, 2, 0, 1, 4);
    CheckBox2 = named(new QCheckBox(pnlCarcaca), "CheckBox2");
    // Both boxes start checked, so automatic weighing and one classification for both carcasses
    // are the starting state until other code or the operator changes them.
    CheckBox2->setChecked(true);
    chkManterMesmaClassificacao = named(new QCheckBox(pnlCarcaca), "chkManterMesmaClassificacao");
    chkManterMesmaClassificacao->setChecked(true);
    entry->addWidget(CheckBox2, 3, 0, 1, 2);
    entry->addWidget(chkManterMesmaClassificacao, 3, 2, 1, 2);
    row->addWidget(pnlCarcaca, 2);

    mainLayout()->addWidget(strip);
}

// Builds two tabs with matching fields, one for each carcass. The traceability lists and the
// chamber box come from two local functions called once per tab, so a field added there appears on
// both tabs, while the classification lists are written out separately and must be kept in step by
// hand.
void TCF_PesagemAbateDetalhe::buildClassification()
{
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // The tabs have no parent yet; addTab further down makes the tab widget their owner.
    tabCarcaca1 = named(new QWidget, "tabCarcaca1");
    tabCarcaca2 = named(new QWidget, "tabCarcaca2");

    auto* sideA = new QHBoxLayout(tabCarcaca1);
    auto* lists = new QFormLayout;
    DBLookupComboBox1 = combo(tabCarcaca1, "DBLookupComboBox1");
    DBLookupComboBox2 = combo(tabCarcaca1, "DBLookupComboBox2");
    DBLookupComboBox5 = combo(tabCarcaca1, "DBLookupComboBox5");
    DBLookupComboBox3 = combo(tabCarcaca1, "DBLookupComboBox3");
    DBLookupComboBox4 = combo(tabCarcaca1, "DBLookupComboBox4");
    lblEndereco = label(tabCarcaca1, "lblEndereco");
    // The captions have no member: retranslateUi finds Label13 to Label16 by these names and uses
    // the result without a null check, so a renamed label must be changed there too.
    // DBLookupComboBox5 stands third, between numbers 2 and 3.
    lists->addRow(label(tabCarcaca1, "Label13"), DBLookupComboBox1);
    lists->addRow(label(tabCarcaca1, "Label14"), DBLookupComboBox2);
    lists->addRow(label(tabCarcaca1, "Label15"), DBLookupComboBox5);
    lists->addRow(label(tabCarcaca1, "Label16"), DBLookupComboBox3);
    lists->addRow(lblEndereco, DBLookupComboBox4);
    sideA->addLayout(lists, 2);

    // Breed, age, market and occurrence of one banda (names end with the banda's suffix).
    auto rastreabilidade = [](QWidget* pai, const char* sufixo, QComboBox*& raca, QComboBox*& idade,
                              QComboBox*& mercado, QComboBox*& ocorrencia) {
        // The suffix ends each object name: an empty one gives cmbRaca and lblRaca, while "B"
        // gives cmbRacaB and lblRacaB. retranslateUi builds the label names from the same two
        // suffixes.
        const QByteArray s(sufixo);
        auto* painel = panel(pai, ("pnlControleRastreabilidade" + s).constData());
        auto* linhas = new QFormLayout(painel);
        // The pairs hold the addresses of the caller's pointers, so the loop can fill them in. The
        // order of the entries is the order of the rows.
        const std::pair<QComboBox**, const char*> campos[] = {
            {&raca, "Raca"}, {&idade, "Idade"}, {&mercado, "Mercado"}, {&ocorrencia, "Ocorrencia"}};
        // This writes straight into the caller's member: in the call for the second tab, the first
        // pass sets cmbRacaB to a new list named cmbRacaB.
        for (const auto& [lista, nome] : campos) {
            *lista = combo(painel, ("cmb" + QByteArray(nome) + s).constData());
            linhas->addRow(label(painel, ("lbl" + QByteArray(nome) + s).constData()), *lista);
        }
        return painel;
    };
    pnlControleRastreabilidade = rastreabilidade(tabCarcaca1, "", cmbRaca, cmbIdade, cmbMercado, cmbOcorrencia);
    sideA->addWidget(pnlControleRastreabilidade, 2);

    auto camara = [this](QWidget* pai, const char* nome, const char* sufixo, QLabel*& camaraLbl, QLabel*& cap,
                         QLabel*& end, QLabel*& rest) {
        // The four labels are returned through the reference parameters and stay empty here.
        // retranslateUi sets only the title of the box, so their text has to come from the code
        // that knows the chamber's figures.
        auto* grupo = named(new QGroupBox(pai), nome);
        auto* linhas = new QVBoxLayout(grupo);
        const QByteArray s(sufixo);
        camaraLbl = label(grupo, ("lblCamara" + s).constData());
        cap = label(grupo, ("lblCapacidade" + s).constData());
        end = label(grupo, ("lblEnderecadas" + s).constData());
        rest = label(grupo, ("lblRestantes" + s).constData());
        // The order in this list is the order from top to bottom.
        for (QLabel* l : {camaraLbl, cap, end, rest})
            linhas->addWidget(l);
        return grupo;
    };
    grpCamara = camara(tabCarcaca1, "grpCamara", "", lblCamara, lblCapacidade, lblEnderecadas, lblRestantes);
    // The three parts of the tab have stretch factors 2, 2 and 1, so 1000 pixels divide into about
    // 400, 400 and 200.
    sideA->addWidget(grpCamara, 1);

    auto* sideB = new QHBoxLayout(tabCarcaca2);
    auto* listsB = new QFormLayout;
    cmbGeneroB = combo(tabCarcaca2, "cmbGeneroB");
    cmbDestinoB = combo(tabCarcaca2, "cmbDestinoB");
    cmbTipificacaoB = combo(tabCarcaca2, "cmbTipificacaoB");
    cmbQualidadeB = combo(tabCarcaca2, "cmbQualidadeB");
    listsB->addRow(label(tabCarcaca2, "lblGeneroB"), cmbGeneroB);
    listsB->addRow(label(tabCarcaca2, "lblDestinoB"), cmbDestinoB);
    listsB->addRow(label(tabCarcaca2, "lblTipificacaoB"), cmbTipificacaoB);
    listsB->addRow(label(tabCarcaca2, "lblQualidadeB"), cmbQualidadeB);
    // The address caption and list share a panel of their own, so hiding the panel hides both at
    // once.
    pnlEnderecoB = panel(tabCarcaca2, "pnlEnderecoB");
    auto* enderecoB = new QFormLayout(pnlEnderecoB);
    cmdEnderecoBD2 = combo(pnlEnderecoB, "cmdEnderecoBD2");
    enderecoB->addRow(label(pnlEnderecoB, "lblEnderecoB"), cmdEnderecoBD2);
    // A row added as a single widget spans the caption and field columns of the form.
    listsB->addRow(pnlEnderecoB);
    sideB->addLayout(listsB, 2);

    pnlControleRastreabilidadeB = rastreabilidade(tabCarcaca2, "B", cmbRacaB, cmbIdadeB, cmbMercadoB, cmbOcorrenciaB);
    sideB->addWidget(pnlControleRastreabilidadeB, 2);
    grpCamaraB = camara(tabCarcaca2, "grpCamaraB", "B", lblCamaraB, lblCapacidadeB, lblEnderecadasB, lblRestantesB);
    sideB->addWidget(grpCamaraB, 1);

    // The titles are empty until retranslateUi sets them. It finds each tab with indexOf, so
    // swapping these two lines would not mix up the titles.
    PageControl1->addTab(tabCarcaca1, QString());
    PageControl1->addTab(tabCarcaca2, QString());
    mainLayout()->addWidget(PageControl1);

    // The panel is created here but joins the main layout only in buildCarcassGrid, which puts it
    // below the carcass grid.
    pnlClassficacaoAntesAbate = panel(this, "pnlClassficacaoAntesAbate");
    auto* overlay = new QHBoxLayout(pnlClassficacaoAntesAbate);
    overlay->addWidget(label(pnlClassficacaoAntesAbate, "lblClassficacaoAntesAbate"), 1);
    btnClassficacaoAntesAbate = button(pnlClassficacaoAntesAbate, "btnClassficacaoAntesAbate");
    overlay->addWidget(btnClassficacaoAntesAbate);
    // A layout skips hidden widgets, so the panel takes no room until it is shown.
    pnlClassficacaoAntesAbate->hide();
}

// ToolBar2 is a plain frame with a row layout, not a QToolBar, so a new control has to be added to
// the widget list near the end of this method to get a place.
void TCF_PesagemAbateDetalhe::buildActionBar()
{
    ToolBar2 = panel(this, "ToolBar2");
    auto* row = new QHBoxLayout(ToolBar2);
    SpeedButton1 = button(ToolBar2, "SpeedButton1");
    SpeedButton4 = button(ToolBar2, "SpeedButton4");
    SpeedButton11 = button(ToolBar2, "SpeedButton11");
    SpeedButton2 = button(ToolBar2, "SpeedButton2");
    SpeedButton5 = button(ToolBar2, "SpeedButton5");
    CheckBox1 = named(new QCheckBox(ToolBar2), "CheckBox1");
    SpinEdit1 = named(new QSpinBox(ToolBar2), "SpinEdit1");
    // A QSpinBox stops at 99 by default, so larger intervals need this range.
    SpinEdit1->setRange(0, 9999);
    NumEdit1 = named(new TNumEdit(ToolBar2), "NumEdit1");
    NumEdit1->setDecimals(1);
    // The field is hidden but still gets its place in the row below, so a later show() puts it
    // right after SpinEdit1.
    NumEdit1->hide();
    dbTara = named(new QLineEdit(ToolBar2), "dbTara");
    // The tare is display only for the operator; code can still set it.
    dbTara->setReadOnly(true);
    dbTara->setMaximumWidth(80);
    pnlImpressaoSimultanea = panel(ToolBar2, "pnlImpressaoSimultanea");
    auto* printers = new QHBoxLayout(pnlImpressaoSimultanea);
    printers->addWidget(label(pnlImpressaoSimultanea, "lblPortasImpressora"));
    CbImpressora1 = combo(pnlImpressaoSimultanea, "CbImpressora1");
    CbImpressora2 = combo(pnlImpressaoSimultanea, "CbImpressora2");
    // The usual ports, or any name typed.
    for (QComboBox* c : {CbImpressora1, CbImpressora2}) {
        // Being editable lets setCurrentText take a port that is not in the list; a fixed list
        // would ignore such a name.
        c->setEditable(true);
        // Adding items to an empty list selects the first one, so both boxes start on PRN until a
        // port is set.
        c->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                     QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    }
    printers->addWidget(CbImpressora1);
    printers->addWidget(CbImpressora2);
    // The list type is spelled out because the pointers have different widget types, from which
    // the compiler could not deduce a common one. The tare caption is created in place, just ahead
    // of dbTara.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton4, SpeedButton11, SpeedButton2,
                                                      SpeedButton5, CheckBox1, SpinEdit1, NumEdit1,
                                                      label(ToolBar2, "lblTara"), dbTara, pnlImpressaoSimultanea})
        row->addWidget(w);
    row->addStretch();
    mainLayout()->addWidget(ToolBar2);
}

// Panel2 holds the lot and day totals at the left, in a fixed width, and five summary grids that
// share the rest. The queries must already exist, because every grid gets its model here.
void TCF_PesagemAbateDetalhe::buildSummaries()
{
    Panel2 = panel(this, "Panel2");
    Panel2->setMinimumHeight(150);
    auto* row = new QHBoxLayout(Panel2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    pnlResumoLote = panel(Panel2, "pnlResumoLote");
    auto* totals = new QGridLayout(pnlResumoLote);
    lblResumoLote = label(pnlResumoLote, "lblResumoLote");
    lblResumoDia = label(pnlResumoLote, "lblResumoDia");
    DBTextPesadas = label(pnlResumoLote, "DBTextPesadas");
    DBTextCabecas = label(pnlResumoLote, "DBTextCabecas");
    DBTextRestantes = label(pnlResumoLote, "DBTextRestantes");
    DBTextGraxaria = label(pnlResumoLote, "DBTextGraxaria");
    DBTextPesadasDia = label(pnlResumoLote, "DBTextPesadasDia");
    DBTextCabecasDia = label(pnlResumoLote, "DBTextCabecasDia");
    DBTextRestantesDia = label(pnlResumoLote, "DBTextRestantesDia");
    DBTextGraxariaDia = label(pnlResumoLote, "DBTextGraxariaDia");
    // Each heading spans a pair of columns: 0 and 1 for the lot, 2 and 3 for the day.
    totals->addWidget(lblResumoLote, 0, 0, 1, 2);
    totals->addWidget(lblResumoDia, 0, 2, 1, 2);
    // The three arrays run in parallel: one index means the same figure in each. A new figure
    // needs an entry in all of them, a higher loop bound and a caption in retranslateUi.
    const char* captions[] = {"lblResumoPesadas", "lblResumoCabecas", "lblResumoRestantes", "lblResumoGraxaria"};
    QLabel* lot[] = {DBTextPesadas, DBTextCabecas, DBTextRestantes, DBTextGraxaria};
    QLabel* day[] = {DBTextPesadasDia, DBTextCabecasDia, DBTextRestantesDia, DBTextGraxariaDia};
    for (int i = 0; i < 4; ++i) {
        // Row 0 belongs to the headings, hence i + 1. For i = 0, row 1 receives lblResumoPesadas,
        // DBTextPesadas, lblResumoPesadasDia and DBTextPesadasDia, from left to right.
        totals->addWidget(label(pnlResumoLote, captions[i]), i + 1, 0);
        totals->addWidget(lot[i], i + 1, 1);
        totals->addWidget(label(pnlResumoLote, (QByteArray(captions[i]) + "Dia").constData()), i + 1, 2);
        totals->addWidget(day[i], i + 1, 3);
    }
    pnlResumoLote->setFixedWidth(260);
    row->addWidget(pnlResumoLote);

    // Sets the caller's frame and grid members through references and appends the frame to the
    // row. The capture by reference is fine because the function is called only inside this
    // method, while row still exists.
    auto summary = [&](QFrame*& frame, QTableView*& view, const char* frameName, const char* gridName) {
        frame = panel(Panel2, frameName);
        auto* box = new QVBoxLayout(frame);
        box->setContentsMargins(0, 0, 0, 0);
        view = grid(frame, gridName);
        box->addWidget(view);
        row->addWidget(frame);
    };
    // The order of the panels in Panel2 decides which one fills the remaining width.
    summary(pnlClassificacao, DBGrid2, "pnlClassificacao", "DBGrid2");
    summary(pnlTipificacao, DBGrid3, "pnlTipificacao", "DBGrid3");
    summary(pnlEspecie, DBGrid4, "pnlEspecie", "DBGrid4");
    summary(pnlSexo, grdResumoSexo, "pnlSexo", "grdResumoSexo");
    summary(pnlNomenclatura, grdNomenclatura, "pnlNomenclatura", "grdNomenclatura");

    // Weights of the class and typification summaries as "#######0.0": one decimal, no grouping.
    for (auto [view, query] : {std::pair{DBGrid2, Q_Classificacao}, std::pair{DBGrid3, Q_Tipificacao}}) {
        // The view is passed as the model's parent, so the model lives as long as its grid.
        auto* modelo = new db::QueryModel(query, view);
        modelo->displayText = [](int, const QString& campo, const QVariant& valor) -> QString {
            if (valor.isNull())
                return {};
            // The names are compared untranslated, so a translated title does not affect the
            // format, but a renamed column in the query would lose it. The accented name goes
            // through fromUtf8 because Latin-1 would read its é as two characters and never match.
            if (campo == QLatin1String("Total") || campo == QString::fromUtf8("Média"))
                return station::formatFixed(valor.toDouble(), 1);
            return db::valueText(valor);
        };
        view->setModel(modelo);
    }
    // Their columns and titles are set with the other texts (retranslateUi).
    DBGrid4->setModel(new db::QueryModel(Q_Media, DBGrid4));
    grdResumoSexo->setModel(new db::QueryModel(Q_MediaSexo, grdResumoSexo));
    grdNomenclatura->setModel(new db::QueryModel(Q_Nomenclatura, grdNomenclatura));
    // A count or a weight is never cut: each summary's columns take the width of their titles and
    // values whenever the query is read again, and the grid scrolls when they do not fit.
    for (QTableView* view : {DBGrid2, DBGrid3, DBGrid4, grdResumoSexo, grdNomenclatura})
        connect(view->model(), &QAbstractItemModel::modelReset, view, [view] { view->resizeColumnsToContents(); });
    mainLayout()->addWidget(Panel2);
}

// Adds the header strip, the carcass grid and, below them, the panel that buildClassification left
// without a place.
void TCF_PesagemAbateDetalhe::buildCarcassGrid()
{
    Panel7 = panel(this, "Panel7");
    // The strip leaves room for the two header panels, which are 20 pixels high.
    Panel7->setFixedHeight(22);
    // Header panels placed by hand over the grid's columns (AlinhaCabecalhosCarcaca).
    Panel4 = panel(Panel7, "Panel4");
    // Panel7 has no layout, so these two frames stay at its top left corner until code gives them
    // a position and a width.
    Panel5 = panel(Panel7, "Panel5");
    lblPanel4 = label(Panel4, "lblPanel4");
    lblPanel5 = label(Panel5, "lblPanel5");
    for (QFrame* f : {Panel4, Panel5}) {
        auto* box = new QHBoxLayout(f);
        box->setContentsMargins(0, 0, 0, 0);
        // findChild without a name returns the label just created because each frame holds only
        // one; with a second label this lookup would need a name.
        box->addWidget(f->findChild<QLabel*>(), 0, Qt::AlignCenter);
        f->setFixedHeight(20);
    }
    mainLayout()->addWidget(Panel7);
    DBGrid1 = grid(this, "DBGrid1");
    DS_Principal = new db::QueryModel(Q_Principal, DBGrid1);
    DS_Principal->setObjectName(QStringLiteral("DS_Principal"));
    DBGrid1->setModel(DS_Principal);
    // This is the only widget here added to the main layout with a stretch factor, so extra window
    // height goes to the carcass list.
    mainLayout()->addWidget(DBGrid1, 1);
    mainLayout()->addWidget(pnlClassficacaoAntesAbate);
}

// Holds only texts and column titles, so it can run again when the language changes without
// creating a widget. The findChild results are used without a null check: a caption renamed or
// removed in a build method would crash here.
void TCF_PesagemAbateDetalhe::retranslateUi()
{
    // The base class goes first, so that where both set a text, the one from this class remains.
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes da Pesagem da Carcaça "));
    // An ampersand marks the letter used with Alt, while a key such as <F9> in a caption is plain
    // text and binds nothing by itself.
    SpeedButton3->setText(tr("&Configurar Balança"));
    bSelecionaLote->setText(tr("<F9> S&eleciona Lote"));
    SpeedButton8->setText(tr("<F10> &Próximo Lote"));
    bDigitarLote->setText(tr("<F12> &Digitar Lote"));
    btnCarregarGRF->setText(tr("&Carregar GRF"));
    SpeedButton6->setText(tr("&Configurar &Leitor"));
    btnSegundaVia->setText(tr("<F11> Segunda &Via"));
    btnVisualizarEtiqueta->setText(tr("Ver Etiqueta"));

    Label1->setText(tr("Sequência"));
    Label2->setText(tr("Pecuarista"));
    Label4->setText(tr("Espécie"));
    Label26->setText(tr("Lote"));
    Label17->setText(tr("Lote"));

    Label5->setText(tr("Bruto"));
    Label6->setText(tr("Tara"));
    Label7->setText(tr("Líquido"));
    b_Liga->setText(tr("Liga"));
    Label9->setText(tr("Carcaça #1"));
    Label10->setText(tr("Peso"));
    Label11->setText(tr("Carcaça #2"));
    Label12->setText(tr("Peso"));
    CheckBox2->setText(tr("&Pesagem Automática"));
    chkManterMesmaClassificacao->setText(tr("&Mesma Classificação para Carcaça #2 (ALT+M)"));

    PageControl1->setTabText(PageControl1->indexOf(tabCarcaca1), tr("Carcaça #1"));
    PageControl1->setTabText(PageControl1->indexOf(tabCarcaca2), tr("Carcaça #2"));
    findChild<QLabel*>(QStringLiteral("Label13"))->setText(tr("Gênero"));
    findChild<QLabel*>(QStringLiteral("Label14"))->setText(tr("Destino"));
    findChild<QLabel*>(QStringLiteral("Label15"))->setText(tr("Tipificação"));
    findChild<QLabel*>(QStringLiteral("Label16"))->setText(tr("Qualidade"));
    lblEndereco->setText(tr("Endereçamento <F8>"));
    // These are the two suffixes that buildClassification passes to its traceability function;
    // with "B" the first lookup is lblRacaB.
    for (const char* sufixo : {"", "B"}) {
        const QString s = QString::fromLatin1(sufixo);
        findChild<QLabel*>(QStringLiteral("lblRaca") + s)->setText(tr("Raça"));
        findChild<QLabel*>(QStringLiteral("lblIdade") + s)->setText(tr("Idade"));
        findChild<QLabel*>(QStringLiteral("lblMercado") + s)->setText(tr("Mercado"));
        findChild<QLabel*>(QStringLiteral("lblOcorrencia") + s)->setText(tr("Ocorrência"));
    }
    grpCamara->setTitle(tr("Câmara"));
    grpCamaraB->setTitle(tr("Câmara"));
    findChild<QLabel*>(QStringLiteral("lblGeneroB"))->setText(tr("Gênero"));
    findChild<QLabel*>(QStringLiteral("lblDestinoB"))->setText(tr("Destino"));
    findChild<QLabel*>(QStringLiteral("lblTipificacaoB"))->setText(tr("Tipificação"));
    findChild<QLabel*>(QStringLiteral("lblQualidadeB"))->setText(tr("Qualidade"));
    findChild<QLabel*>(QStringLiteral("lblEnderecoB"))->setText(tr("Endereçamento"));
    btnClassficacaoAntesAbate->setText(tr("Ok"));

    SpeedButton1->setText(tr("&Abrir Pesagem"));
    SpeedButton4->setText(tr("&Totalizar Lote"));
    SpeedButton11->setText(tr("&Imprimir Romaneio"));
    SpeedButton2->setText(tr("&Estornar"));
    SpeedButton5->setText(tr("Gra&xaria"));
    CheckBox1->setText(tr("Subtotalizar a cada"));
    findChild<QLabel*>(QStringLiteral("lblTara"))->setText(tr("Tara"));
    findChild<QLabel*>(QStringLiteral("lblPortasImpressora"))->setText(tr("Impressão Simultânea"));

    lblResumoLote->setText(tr("Resumo do Lote"));
    lblResumoDia->setText(tr("Resumo do Dia"));
    // The names repeat those made in buildSummaries, where the day's captions are the lot's names
    // with "Dia" added.
    for (const char* suffix : {"", "Dia"}) {
        const QString s = QString::fromLatin1(suffix);
        findChild<QLabel*>(QStringLiteral("lblResumoPesadas") + s)->setText(tr("Pesadas"));
        findChild<QLabel*>(QStringLiteral("lblResumoCabecas") + s)->setText(tr("Cabeças"));
        findChild<QLabel*>(QStringLiteral("lblResumoRestantes") + s)->setText(tr("Restantes"));
        findChild<QLabel*>(QStringLiteral("lblResumoGraxaria") + s)->setText(tr("Graxaria"));
    }
    // The two headers stand for column groups in the list below: counting from 0, columns 1 to 4
    // belong to the first carcass and 5 to 8 to the second. A column added or moved there changes
    // what each panel has to cover.
    lblPanel4->setText(tr("Carcaça #1"));
    lblPanel5->setText(tr("Carcaça #2"));
    // The species, then four columns under each half's header, then the carcass's own figures.
    DS_Principal->setColumns({{QStringLiteral("Espécie"), tr("Espécie")},
                              {QStringLiteral("Número Carcaça1"), tr("Número")},
                              {QStringLiteral("Peso"), tr("Peso")},
                              {QStringLiteral("Tipificação"), tr("Destino")},
                              {QStringLiteral("Qualidade"), tr("Qualidade")},
                              {QStringLiteral("Número Carcaça2"), tr("Número")},
                              {QStringLiteral("Peso2"), tr("Peso")},
                              {QStringLiteral("DESCRICAO_DESTINO_B"), tr("Destino")},
                              {QStringLiteral("DESCRICAO_QUALIDADE_B"), tr("Qualidade")},
                              {QStringLiteral("Total"), tr("Total")},
                              {QStringLiteral("Classificação"), tr("Classificação")},
                              {QStringLiteral("Rastreabilidade"), tr("Rastreabilidade")}});

    // The summaries: each query's fields, titled in the station's language.
    const auto colunas = [](QTableView* grade, const QList<db::QueryModel::ColumnSpec>& titulos) {
        // The cast is unchecked and relies on buildSummaries having given these five grids a
        // db::QueryModel. A proxy model placed in between would make it undefined behaviour.
        static_cast<db::QueryModel*>(grade->model())->setColumns(titulos);
    };
    // The first text of each pair is the query's field and must stay untranslated; only the second
    // is shown and goes through tr. "Total" and "Média" are also the names that the number format
    // in buildSummaries looks for.
    colunas(DBGrid2, {{QStringLiteral("Classificação"), tr("Classificação")},
                      {QStringLiteral("Cabeças"), tr("Cabeças")},
                      {QStringLiteral("Total"), tr("Total")},
                      {QStringLiteral("Média"), tr("Média")}});
    colunas(DBGrid3, {{QStringLiteral("Tipificação"), tr("Tipificação")},
                      {QStringLiteral("Cabeças"), tr("Cabeças")},
                      {QStringLiteral("Total"), tr("Total")},
                      {QStringLiteral("Média"), tr("Média")}});
    colunas(DBGrid4, {{QStringLiteral("MEDIA"), tr("MEDIA")},
                      {QStringLiteral("KG"), tr("KG")},
                      {QStringLiteral("ARROBA"), tr("ARROBA")}});
    colunas(grdResumoSexo, {{QStringLiteral("ESPECIE"), tr("ESPECIE")},
                            {QStringLiteral("CABECAS"), tr("CABECAS")},
                            {QStringLiteral("KG"), tr("KG")},
                            {QStringLiteral("MEDIA_KG"), tr("MEDIA_KG")},
                            {QStringLiteral("MEDIA_ARROBA"), tr("MEDIA_ARROBA")}});
    colunas(grdNomenclatura, {{QStringLiteral("NOMENCLATURA"), tr("NOMENCLATURA")},
                              {QStringLiteral("QUANTIDADE"), tr("QUANTIDADE")},
                              {QStringLiteral("PERCENTUAL"), tr("PERCENTUAL")}});
}
