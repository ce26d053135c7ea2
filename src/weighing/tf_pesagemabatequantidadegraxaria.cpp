/*
 * Edits one lot's rendering counts and species in the current row of MainTable. Text travels two
 * ways: mostraRegistro fills the edits from the record when the form is shown, and each later
 * change of text goes back through gravaCampo. The flag mostrando_ separates the two, so loading
 * does not count as editing. A species also has a description, which EditEspecieExit looks up and
 * stores beside the id, whether the code was typed or chosen in the lookup. The sex string selects
 * the edit, label and fields that these steps work on.
 */
#include "weighing/tf_pesagemabatequantidadegraxaria.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/query.h"
#include "screens/base/exit_event.h"
#include "screens/base/pesquisa_global5.h"
#include "weighing/core/graxaria_queries.h"

#include <QAction>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>
#include <memory>

namespace {

// These values both choose the side in especie() and go into the species queries as a parameter,
// so they must match what the queries compare with.
const QString kMacho = QStringLiteral("M");
const QString kFemea = QStringLiteral("F");

// The validator limits typing only: setText passes it by, and an edit can still be left empty,
// which gravaCampo has to handle. The upper limit must fit in an int, as 999999999 does.
QLineEdit* edit(QWidget* parent, const char* nome, int maximo)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QIntValidator(0, maximo, e));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaximumWidth(90);
    return e;
}

QLabel* rotulo(QWidget* parent, const char* nome)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

TF_PesagemAbateQuantidadeGraxaria::TF_PesagemAbateQuantidadeGraxaria(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemAbateQuantidadeGraxaria"));
    // One lot row is edited here: nothing to insert.
    B_Novo->hide();
    // The action is disabled along with the button, since hiding the button alone would leave the
    // action's shortcut working.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);

    auto* corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("Panel1"));
    auto* grade = new QGridLayout(corpo);
    Label1 = rotulo(corpo, "Label1");
    EditQtdeMacho = edit(corpo, "EditQtdeMacho", 9999);
    Label2 = rotulo(corpo, "Label2");
    EditQtdeFemea = edit(corpo, "EditQtdeFemea", 9999);
    Label3 = rotulo(corpo, "Label3");
    EditEspecieMacho = edit(corpo, "EditEspecieMacho", 999999999);
    BtnEspecieMacho = new QToolButton(corpo);
    BtnEspecieMacho->setObjectName(QStringLiteral("BtnEspecieMacho"));
    // Without a focus policy, a click on the button leaves the keyboard focus where it was, so
    // opening the lookup does not itself move the operator out of the species edit.
    BtnEspecieMacho->setFocusPolicy(Qt::NoFocus);
    LblDescEspecieMacho = rotulo(corpo, "LblDescEspecieMacho");
    Label4 = rotulo(corpo, "Label4");
    EditEspecieFemea = edit(corpo, "EditEspecieFemea", 999999999);
    BtnEspecieFemea = new QToolButton(corpo);
    BtnEspecieFemea->setObjectName(QStringLiteral("BtnEspecieFemea"));
    BtnEspecieFemea->setFocusPolicy(Qt::NoFocus);
    LblDescEspecieFemea = rotulo(corpo, "LblDescEspecieFemea");
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(EditQtdeMacho, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(EditQtdeFemea, 1, 1);
    grade->addWidget(Label3, 2, 0);
    grade->addWidget(EditEspecieMacho, 2, 1);
    grade->addWidget(BtnEspecieMacho, 2, 2);
    grade->addWidget(LblDescEspecieMacho, 2, 3);
    grade->addWidget(Label4, 3, 0);
    grade->addWidget(EditEspecieFemea, 3, 1);
    grade->addWidget(BtnEspecieFemea, 3, 2);
    grade->addWidget(LblDescEspecieFemea, 3, 3);
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(4, 1);
    mainLayout()->addWidget(corpo, 1);
    FirstTabField = EditQtdeMacho;

    // The edits write into the record as they change, as data-aware edits do.
    connect(EditQtdeMacho, &QLineEdit::textChanged, this,
            [this](const QString& t) { station::guard([&] { gravaCampo("QTDE_GRAXA_BOI", t, false); }); });
    connect(EditQtdeFemea, &QLineEdit::textChanged, this,
            [this](const QString& t) { station::guard([&] { gravaCampo("QTDE_GRAXA_VACA", t, false); }); });
    // textChanged also fires on setText, so a code put in by the lookup reaches the record by this
    // same path. The last argument is true for species, where 0 means none, and false for counts,
    // where 0 is a real value.
    connect(EditEspecieMacho, &QLineEdit::textChanged, this,
            [this](const QString& t) { station::guard([&] { gravaCampo("ID_ESPECIE_GRAXA_MACHO", t, true); }); });
    connect(EditEspecieFemea, &QLineEdit::textChanged, this,
            [this](const QString& t) { station::guard([&] { gravaCampo("ID_ESPECIE_GRAXA_FEMEA", t, true); }); });
    station::ExitEvent::install(EditEspecieMacho, [this] { EditEspecieExit(kMacho); });
    station::ExitEvent::install(EditEspecieFemea, [this] { EditEspecieExit(kFemea); });
    connect(BtnEspecieMacho, &QToolButton::clicked, this,
            [this] { station::guard([this] { BtnEspecieClick(kMacho); }); });
    connect(BtnEspecieFemea, &QToolButton::clicked, this,
            [this] { station::guard([this] { BtnEspecieClick(kFemea); }); });

    resize(460, 260);
    // Comes after the widgets are created, because it dereferences the labels and buttons.
    retranslateUi();
}

TF_PesagemAbateQuantidadeGraxaria::~TF_PesagemAbateQuantidadeGraxaria() = default;

void TF_PesagemAbateQuantidadeGraxaria::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Quantidade Graxaria"));
    Label1->setText(tr("Quantidade Macho"));
    Label2->setText(tr("Quantidade Fêmea"));
    Label3->setText(tr("Espécie Macho"));
    Label4->setText(tr("Espécie Fêmea"));
    BtnEspecieMacho->setText(QStringLiteral("..."));
    BtnEspecieFemea->setText(QStringLiteral("..."));
}

// Any value other than "M" gives the female side. The pointers are borrowed: the widgets belong to
// the form and the field names are literals.
TF_PesagemAbateQuantidadeGraxaria::Especie TF_PesagemAbateQuantidadeGraxaria::especie(const QString& sexo) const
{
    if (sexo == kMacho)
        return {EditEspecieMacho, LblDescEspecieMacho, "ID_ESPECIE_GRAXA_MACHO", "DESC_ESPECIE_GRAXA_MACHO"};
    return {EditEspecieFemea, LblDescEspecieFemea, "ID_ESPECIE_GRAXA_FEMEA", "DESC_ESPECIE_GRAXA_FEMEA"};
}

void TF_PesagemAbateQuantidadeGraxaria::FormShow()
{
    mostraRegistro();
    TF_DetailGrid5::FormShow();
}

// The record's values into the edits, without writing them back.
void TF_PesagemAbateQuantidadeGraxaria::mostraRegistro()
{
    // setText emits textChanged at once. Without this flag, going from a shown "12" to a null
    // count would send "" to gravaCampo and store 0 in a record nobody edited. The rollback
    // restores the flag on every way out.
    const QScopedValueRollback<bool> mostrando(mostrando_, true);
    const bool temLinha = MainTable && MainTable->isOpen() && !MainTable->isEmpty();
    auto texto = [&](const char* campo) {
        const QString nome = QString::fromLatin1(campo);
        // With no row, or a query lacking the column, the edit is simply blank.
        return temLinha && MainTable->hasField(nome) ? MainTable->field(nome).asString() : QString();
    };
    EditQtdeMacho->setText(texto("QTDE_GRAXA_BOI"));
    EditQtdeFemea->setText(texto("QTDE_GRAXA_VACA"));
    EditEspecieMacho->setText(texto("ID_ESPECIE_GRAXA_MACHO"));
    EditEspecieFemea->setText(texto("ID_ESPECIE_GRAXA_FEMEA"));
    LblDescEspecieMacho->setText(texto("DESC_ESPECIE_GRAXA_MACHO"));
    LblDescEspecieFemea->setText(texto("DESC_ESPECIE_GRAXA_FEMEA"));
}

// An empty count is 0 heads; an empty (or 0) species is none.
void TF_PesagemAbateQuantidadeGraxaria::gravaCampo(const char* campo, const QString& texto, bool nuloQuandoZero)
{
    if (mostrando_ || !MainTable)
        return;
    // A field is written only while the record is being edited or inserted; in other states the
    // text stays on screen alone.
    const db::RecordState estado = MainTable->state();
    if (estado != db::RecordState::Edit && estado != db::RecordState::Insert)
        return;
    bool ok = false;
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    // Stays invalid, and so clears the field, unless a branch below fills it. For a count, "12"
    // gives 12 and "" gives 0; for a species, "7" gives 7 while "" and "0" both leave it invalid.
    QVariant v;
    if (ok && !(nuloQuandoZero && valor == 0))
        v = valor;
    else if (!nuloQuandoZero)
        v = qlonglong(0);
    MainTable->field(QString::fromLatin1(campo)).setValue(v);
}

// Plain F3 opens the lookup of the species edit that has the focus; anywhere else the key goes on
// to the base form.
bool TF_PesagemAbateQuantidadeGraxaria::FormKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        if (EditEspecieMacho->hasFocus()) {
            BtnEspecieClick(kMacho);
            return true;
        }
        if (EditEspecieFemea->hasFocus()) {
            BtnEspecieClick(kFemea);
            return true;
        }
    }
    return TF_DetailGrid5::FormKeyPress(event);
}

void TF_PesagemAbateQuantidadeGraxaria::BtnEspecieClick(const QString& sexo)
{
    // The lookup is filtered by the row's purchase order, so it needs a current row.
    if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty())
        return;
    const QVariantMap parametros{
        {QStringLiteral("ID_ORDEM_COMPRA_GADO"), MainTable->field(QStringLiteral("Ordem Compra")).value()},
        {QStringLiteral("SEXO"), sexo},
    };
    // The process's lookup when the library made one; a lookup of its own otherwise.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    // A lookup made here is deleted on return by propria, which also detaches it from this form,
    // so the parent does not delete it again.
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(this);
        pesquisa = propria.get();
    }
    // Searched by description ("Iniciado"); the code comes back.
    const QVariant codigo = pesquisa->Open(weighing::EspeciesGraxaria(), parametros, 1, pgWordSearch, 2, 1);
    // No code came back: the edit and the record keep what they had.
    if (!codigo.isValid() || codigo.isNull())
        return;
    const Especie e = especie(sexo);
    // Changing the text writes the id into the record. It does not count as leaving the edit, so
    // the exit step is called by hand to bring the description along.
    e.edit->setText(QString::number(codigo.toLongLong()));
    EditEspecieExit(sexo);
}

void TF_PesagemAbateQuantidadeGraxaria::EditEspecieExit(const QString& sexo)
{
    const Especie e = especie(sexo);
    bool ok = false;
    const qlonglong id = e.edit->text().trimmed().toLongLong(&ok);
    // Stays invalid for an empty or 0 id and when the query finds no row for that id and sex; the
    // label is then blanked and the stored description cleared, so neither keeps the previous
    // species' text.
    QVariant descricao;
    if (ok && id != 0) {
        const db::Result r = Data_Base().exec(weighing::DescricaoEspecieGraxaria(), {id, sexo});
        if (r.rowCount() > 0)
            descricao = r.value(0, 0);
    }
    e.descricao->setText(descricao.toString());
    // The label follows the edit in any state, the record only while it is open for editing.
    if (MainTable && (MainTable->state() == db::RecordState::Edit || MainTable->state() == db::RecordState::Insert))
        MainTable->field(QString::fromLatin1(e.campoDescricao)).setValue(descricao);
}
