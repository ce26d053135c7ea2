// The operator's keyboard on the weighing screen: the screen's keys, the keyboard-wedge reader's
// commands and the weight edits' handlers.
//
// Keys are dispatched in one place (the base form's filter, then FormKeyPress here): Qt fires no
// shortcut that two controls share and lets a button's mnemonic take an Alt key first, so the
// screen claims its own keys before Qt looks for a shortcut. Qt's focus-out runs after the focus
// has moved and a handler may move the focus itself: the weighing steps run from the weight
// edits' handlers never run inside one another, and an edit entered during a step is entered
// once the step is over.
#include "data/guard.h"
#include "data/number_format.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "screens/base/enter_key.h"
#include "screens/base/exit_event.h"
#include "screens/base/lookup_combo.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <exception>
#include <utility>

using Tela = TF_PesagemAbateDetalhe;

namespace {

bool podeFocar(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

void focaliza(QWidget* w)
{
    if (podeFocar(w))
        w->setFocus(Qt::OtherFocusReason);
}

bool teclaModificadora(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The character a key types, as the reader sends it; empty for keys that type none.
QString caractere(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString texto = e->text();
    if (texto.size() != 1 || !texto.at(0).isPrint())
        return {};
    return texto;
}

// Keypad Enter is Return; the keypad flag plays no part.
QKeySequence sequenciaDe(const QKeyEvent* e)
{
    const int tecla = e->key() == Qt::Key_Enter ? int(Qt::Key_Return) : e->key();
    return QKeySequence(QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, Qt::Key(tecla)));
}

bool ehAtalhoDoMenu(const QMenu* menu, const QKeySequence& tecla)
{
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isEnabled() && a->isVisible() && a->shortcuts().contains(tecla))
            return true;
    return false;
}

// The accelerators of the two check boxes, dispatched with the menu's keys.
const QKeySequence kAltP(Qt::ALT | Qt::Key_P);
const QKeySequence kAltM(Qt::ALT | Qt::Key_M);

// ---- the reader's commands ----

using ComboDaTela = QComboBox* Tela::*;
using ListaDaTela = db::Query* Tela::*;
using LookupDaTela = station::LookupCombo* Tela::*;

struct ComandoLeitor
{
    const char* comando; // after the "X"
    ComboDaTela ladoA;
    ComboDaTela ladoB;
    int inicioValor; // 1-based position of the value in the text
};

constexpr std::array<ComandoLeitor, 8> kComandos{{
    {"F2", &Tela::DBLookupComboBox1, &Tela::cmbGeneroB, 4},
    {"F3", &Tela::DBLookupComboBox2, &Tela::cmbDestinoB, 4},
    {"F4", &Tela::DBLookupComboBox5, &Tela::cmbTipificacaoB, 4},
    {"F5", &Tela::DBLookupComboBox3, &Tela::cmbQualidadeB, 4},
    {"ALTF6", &Tela::cmbRaca, &Tela::cmbRacaB, 7},
    {"ALTF7", &Tela::cmbIdade, &Tela::cmbIdadeB, 7},
    {"ALTF8", &Tela::cmbMercado, &Tela::cmbMercadoB, 7},
    {"ALTF9", &Tela::cmbOcorrencia, &Tela::cmbOcorrenciaB, 7},
}};

// The lookups a reader value may set: the list searched and its key column.
struct ListaLeitor
{
    ComboDaTela combo;
    LookupDaTela lookup;
    ListaDaTela lista;
    const char* chave;
};

const std::array<ListaLeitor, 16> kListas{{
    {&Tela::DBLookupComboBox1, &Tela::lkEspecie, &Tela::Q_Especie, "ID_ESPECIE_GADO"},
    {&Tela::cmbGeneroB, &Tela::lkEspecieB, &Tela::Q_Especie, "ID_ESPECIE_GADO"},
    {&Tela::DBLookupComboBox2, &Tela::lkDestino, &Tela::Q_SiglaTipificacao, "ID_TIPIFICACAO_GADO"},
    {&Tela::cmbDestinoB, &Tela::lkDestinoB, &Tela::Q_SiglaTipificacaoBD2, "ID_TIPIFICACAO_GADO"},
    {&Tela::DBLookupComboBox3, &Tela::lkQualidade, &Tela::Q_QualidadeCarcaca, "ID_QUALIDADE_CARCACA"},
    {&Tela::cmbQualidadeB, &Tela::lkQualidadeB, &Tela::Q_QualidadeCarcacaBD2, "ID_QUALIDADE_CARCACA"},
    {&Tela::DBLookupComboBox5, &Tela::lkTipificacao, &Tela::Q_TipificacaoCarcaca, "ID_TIPIFICACAO_CARCACA"},
    {&Tela::cmbTipificacaoB, &Tela::lkTipificacaoB, &Tela::Q_TipificacaoCarcaca, "ID_TIPIFICACAO_CARCACA"},
    {&Tela::cmbRaca, &Tela::lkRaca, &Tela::Q_Raca, "ID_RACA"},
    {&Tela::cmbRacaB, &Tela::lkRacaB, &Tela::Q_Raca, "ID_RACA"},
    {&Tela::cmbIdade, &Tela::lkIdade, &Tela::Q_Idade, "ID_IDADE"},
    {&Tela::cmbIdadeB, &Tela::lkIdadeB, &Tela::Q_Idade, "ID_IDADE"},
    {&Tela::cmbMercado, &Tela::lkMercado, &Tela::Q_Mercado, "ID_DESTINO_ABATE"},
    {&Tela::cmbMercadoB, &Tela::lkMercadoB, &Tela::Q_Mercado, "ID_DESTINO_ABATE"},
    {&Tela::cmbOcorrencia, &Tela::lkOcorrencia, &Tela::Q_Ocorrencia, "ID_OCORRENCIA_ABATE"},
    {&Tela::cmbOcorrenciaB, &Tela::lkOcorrenciaB, &Tela::Q_Ocorrencia, "ID_OCORRENCIA_ABATE"},
}};

// The row a reader value names: the row whose key is the value, else the first whose key starts
// with it; -1 when none does. A code is read whole, so "1" is key 1 even when key 12 comes first.
int linhaDoValor(const db::Query& lista, const QString& campo, const QString& valor)
{
    if (valor.isEmpty() || !lista.isOpen() || !lista.hasField(campo))
        return -1;
    const int coluna = lista.fieldIndex(campo);
    int comeco = -1;
    for (int linha = 0; linha < lista.recordCount(); ++linha) {
        const QString chave = db::valueText(lista.valueAt(linha, coluna));
        if (chave.compare(valor, Qt::CaseInsensitive) == 0)
            return linha;
        if (comeco < 0 && chave.startsWith(valor, Qt::CaseInsensitive))
            comeco = linha;
    }
    return comeco;
}

// ---- key labels beside the controls ----

QLayout* layoutDe(QWidget* controle)
{
    QWidget* pai = controle->parentWidget();
    if (!pai)
        return nullptr;
    for (QLayout* l : pai->findChildren<QLayout*>())
        if (l->indexOf(controle) >= 0)
            return l;
    return nullptr;
}

void rotuloAoLado(QWidget* controle, const QString& texto)
{
    QLayout* layout = layoutDe(controle);
    if (!layout)
        return;
    auto* rotulo = new QLabel(texto, controle->parentWidget());
    rotulo->setObjectName(QStringLiteral("lblTecla") + controle->objectName());
    if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(controle), &linha, &coluna, &linhas, &colunas);
        grade->addWidget(rotulo, linha, coluna + colunas);
    } else if (auto* formulario = qobject_cast<QFormLayout*>(layout)) {
        int linha = 0;
        QFormLayout::ItemRole papel = QFormLayout::FieldRole;
        formulario->getWidgetPosition(controle, &linha, &papel);
        formulario->removeWidget(controle);
        auto* caixa = new QHBoxLayout;
        caixa->setContentsMargins(0, 0, 0, 0);
        caixa->addWidget(controle, 1);
        caixa->addWidget(rotulo);
        formulario->setLayout(linha, papel, caixa);
    } else if (auto* caixa = qobject_cast<QBoxLayout*>(layout)) {
        caixa->insertWidget(caixa->indexOf(controle) + 1, rotulo);
    }
}

} // namespace

// ---- focus, keys and re-entry ----

class TF_PesagemAbateDetalhe::Teclado : public QObject
{
public:
    explicit Teclado(Tela* tela) : QObject(tela), tela_(tela) { qApp->installEventFilter(this); }
    ~Teclado() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

    // A weighing step run from a weight edit's handler; a step asked for while one runs is not run.
    template <typename Passo>
    void passo(Passo&& corpo)
    {
        if (passos_ > 0)
            return;
        ++passos_;
        std::exception_ptr erro;
        try {
            corpo();
        } catch (...) {
            erro = std::current_exception();
        }
        --passos_;
        retomaEntradaAdiada();
        if (erro)
            std::rethrow_exception(erro);
    }
    bool emPasso() const { return passos_ > 0; }

    // Puts the focus back in the edit being left; the operator never left it, so it is not entered
    // again.
    void mantemFoco(QLineEdit* edit)
    {
        if (podeFocar(edit))
            station::returnFocus(edit);
    }

    void traduz();

    // A weight the scale took in automatic mode: its half's step runs at once, whichever control
    // has the focus, and the focus goes on to the edit of the half expected next. The focus moves
    // within the step's scope, so leaving an edit runs no second step.
    void tomada(int banda);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void entrou(QLineEdit* edit, Qt::FocusReason motivo);
    void saiu(QLineEdit* edit, Qt::FocusReason motivo);
    void entra(QLineEdit* edit);
    void retomaEntradaAdiada();
    void tomaPrimeira();
    void tomaSegunda();
    // A window that is not active gets no focus events: the weight edits' exit and enter rules run
    // for the focus moves made in it, as if it had.
    void sincronizaFoco();
    // The window is active again (a message closed, the operator came back from another window).
    void reativada();
    bool teclaDaTela(QObject* objeto, const QKeyEvent* tecla) const;

    Tela* tela_;
    int passos_ = 0;
    QPointer<QLineEdit> entrando_;  // the edit whose enter handler runs
    QPointer<QLineEdit> adiada_;    // entered during a step
    std::array<bool, 2> comFoco_{}; // DBEdit2, DBEdit4 received their focus-in
    bool& comFoco(QLineEdit* edit) { return comFoco_[edit == tela_->DBEdit2 ? 0 : 1]; }
};

bool TF_PesagemAbateDetalhe::Teclado::teclaDaTela(QObject* objeto, const QKeyEvent* tecla) const
{
    if (!objeto->isWidgetType() || static_cast<QWidget*>(objeto)->window() != tela_)
        return false;
    if (!tela_->vCodigoBarraUSB.isEmpty())
        return true;
    const QKeySequence s = sequenciaDe(tecla);
    return s == kAltP || s == kAltM || ehAtalhoDoMenu(tela_->PopupMenu1, s);
}

bool TF_PesagemAbateDetalhe::Teclado::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::ShortcutOverride:
        // Claimed keys reach the form's dispatch as key presses instead of firing a mnemonic.
        if (teclaDaTela(objeto, static_cast<QKeyEvent*>(evento))) {
            evento->accept();
            return true;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (objeto == tela_->DBEdit2 || objeto == tela_->DBEdit4) {
            auto* edit = static_cast<QLineEdit*>(objeto);
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (evento->type() == QEvent::FocusIn)
                entrou(edit, motivo);
            else
                saiu(edit, motivo);
        }
        break;
    case QEvent::LanguageChange:
        if (objeto == tela_)
            traduz();
        break;
    case QEvent::WindowActivate:
        if (objeto == tela_)
            station::guard([this] { reativada(); });
        break;
    default:
        break;
    }
    return false;
}

namespace {
// Another window (a message, a dialog) taking the focus and giving it back is no entering or
// leaving of the edit.
bool trocaDeJanela(Qt::FocusReason motivo)
{
    return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason || motivo == Qt::MenuBarFocusReason;
}
} // namespace

void TF_PesagemAbateDetalhe::Teclado::entrou(QLineEdit* edit, Qt::FocusReason motivo)
{
    comFoco(edit) = true;
    if (trocaDeJanela(motivo) || station::returningFocus() || edit == entrando_)
        return;
    if (passos_ > 0) {
        adiada_ = edit;
        return;
    }
    entra(edit);
}

void TF_PesagemAbateDetalhe::Teclado::entra(QLineEdit* edit)
{
    const QPointer<QLineEdit> anterior = entrando_;
    entrando_ = edit;
    station::guard([this, edit] {
        if (edit == tela_->DBEdit2)
            tela_->DBEdit2Enter();
        else
            tela_->DBEdit4Enter();
    });
    entrando_ = anterior;
}

void TF_PesagemAbateDetalhe::Teclado::saiu(QLineEdit* edit, Qt::FocusReason motivo)
{
    if (trocaDeJanela(motivo))
        return;
    // Qt skips the focus-in of an edit whose focus moved on while it was being given; a focus put
    // back on another control runs no exit rule.
    if (!std::exchange(comFoco(edit), false) || station::returningFocus())
        return;
    if (adiada_ == edit)
        adiada_ = nullptr;
    station::guard([this, edit] {
        if (edit == tela_->DBEdit2)
            tela_->DBEdit2Exit();
        else
            tela_->DBEdit4Exit();
    });
}

void TF_PesagemAbateDetalhe::Teclado::retomaEntradaAdiada()
{
    if (passos_ > 0 || !adiada_)
        return;
    QLineEdit* edit = std::exchange(adiada_, nullptr);
    if (tela_->focusWidget() == edit && comFoco(edit) && edit != entrando_)
        entra(edit);
}

// ---- creation: the menu, its keys and the key labels ----

void TF_PesagemAbateDetalhe::criaTeclado()
{
    teclado_ = new Teclado(this);
    teclado_->setObjectName(QStringLiteral("Teclado"));

    struct Item
    {
        const char* nome;
        QKeySequence tecla;
        void (Tela::*acao)();
    };
    const Item itens[] = {
        {"SelecionaLote1", QKeySequence(Qt::Key_F9), &Tela::SelecionaLote1Click},
        {"PrximoLote1", QKeySequence(Qt::Key_F10), &Tela::PrximoLote1Click},
        {"SegundaVia1", QKeySequence(Qt::Key_F11), &Tela::SegundaVia1Click},
        {"DigitarLote1", QKeySequence(Qt::Key_F12), &Tela::DigitarLote1Click},
        {"Gnero1", QKeySequence(Qt::Key_F2), &Tela::Gnero1Click},
        {"Gnero2", QKeySequence(Qt::ALT | Qt::Key_G), &Tela::Gnero1Click},
        {"Destino", QKeySequence(Qt::Key_F3), &Tela::DestinoClick},
        {"Destino1", QKeySequence(Qt::ALT | Qt::Key_D), &Tela::DestinoClick},
        {"Tipificao1", QKeySequence(Qt::Key_F4), &Tela::Tipificao1Click},
        {"Tipificao2", QKeySequence(Qt::ALT | Qt::Key_T), &Tela::Tipificao1Click},
        {"Qualidade1", QKeySequence(Qt::Key_F5), &Tela::Qualidade1Click},
        {"Qualidade2", QKeySequence(Qt::ALT | Qt::Key_Q), &Tela::Qualidade1Click},
        {"Peso11", QKeySequence(Qt::Key_F6), &Tela::Peso11Click},
        {"Peso21", QKeySequence(Qt::Key_F7), &Tela::Peso21Click},
        {"Endereamento1", QKeySequence(Qt::Key_F8), &Tela::Endereamento1Click},
        {"Endereamento2", QKeySequence(Qt::ALT | Qt::Key_E), &Tela::Endereamento1Click},
        {"AltF61", QKeySequence(Qt::ALT | Qt::Key_F6), &Tela::AltF61Click},
        {"Idade1", QKeySequence(Qt::ALT | Qt::Key_F7), &Tela::Idade1Click},
        {"Mercado1", QKeySequence(Qt::ALT | Qt::Key_F8), &Tela::Mercado1Click},
        {"Ocorrencia1", QKeySequence(Qt::ALT | Qt::Key_F9), &Tela::Ocorrencia1Click},
    };
    for (const Item& item : itens) {
        QAction* a = addMenuItem(PopupMenu1, item.nome, item.tecla);
        onTriggered(a, [this, acao = item.acao] { (this->*acao)(); });
    }

    const std::pair<QWidget*, const char*> rotulos[] = {
        {DBLookupComboBox1, "<F2>"},  {DBLookupComboBox2, "<F3>"}, {DBLookupComboBox5, "<F4>"},
        {DBLookupComboBox3, "<F5>"},  {DBEdit2, "<F6>"},           {DBEdit4, "<F7>"},
        {cmbRaca, "<Alt+F6>"},        {cmbIdade, "<Alt+F7>"},      {cmbMercado, "<Alt+F8>"},
        {cmbOcorrencia, "<Alt+F9>"},  {cmbGeneroB, "<F2>"},        {cmbDestinoB, "<F3>"},
        {cmbTipificacaoB, "<F4>"},    {cmbQualidadeB, "<F5>"},     {cmdEnderecoBD2, "<F8>"},
        {cmbRacaB, "<Alt+F6>"},       {cmbIdadeB, "<Alt+F7>"},     {cmbMercadoB, "<Alt+F8>"},
        {cmbOcorrenciaB, "<Alt+F9>"},
    };
    for (const auto& [controle, texto] : rotulos)
        rotuloAoLado(controle, QString::fromLatin1(texto));

    teclado_->traduz();
}

void TF_PesagemAbateDetalhe::Teclado::traduz()
{
    const std::pair<const char*, QString> textos[] = {
        {"SelecionaLote1", TF_PesagemAbateDetalhe::tr("S&eleciona Lote")},
        {"PrximoLote1", TF_PesagemAbateDetalhe::tr("&Próximo Lote")},
        {"SegundaVia1", TF_PesagemAbateDetalhe::tr("Segunda Via")},
        {"DigitarLote1", TF_PesagemAbateDetalhe::tr("Digitar Lote")},
        {"Gnero1", TF_PesagemAbateDetalhe::tr("Gênero")},
        {"Gnero2", TF_PesagemAbateDetalhe::tr("&Gênero")},
        {"Destino", TF_PesagemAbateDetalhe::tr("Destino")},
        {"Destino1", TF_PesagemAbateDetalhe::tr("&Destino")},
        {"Tipificao1", TF_PesagemAbateDetalhe::tr("Tipificação")},
        {"Tipificao2", TF_PesagemAbateDetalhe::tr("&Tipificação")},
        {"Qualidade1", TF_PesagemAbateDetalhe::tr("Qualidade")},
        {"Qualidade2", TF_PesagemAbateDetalhe::tr("&Qualidade")},
        {"Peso11", TF_PesagemAbateDetalhe::tr("Peso1")},
        {"Peso21", TF_PesagemAbateDetalhe::tr("Peso2")},
        {"Endereamento1", TF_PesagemAbateDetalhe::tr("Endereçamento")},
        {"Endereamento2", TF_PesagemAbateDetalhe::tr("&Endereçamento")},
        {"AltF61", TF_PesagemAbateDetalhe::tr("Raça")},
        {"Idade1", TF_PesagemAbateDetalhe::tr("Idade")},
        {"Mercado1", TF_PesagemAbateDetalhe::tr("Mercado")},
        {"Ocorrencia1", TF_PesagemAbateDetalhe::tr("Ocorrencia")},
    };
    for (const auto& [nome, texto] : textos)
        if (QAction* a = tela_->PopupMenu1->findChild<QAction*>(QLatin1String(nome)))
            a->setText(texto);
}

// ---- the screen's keys ----

bool TF_PesagemAbateDetalhe::FormKeyPress(QKeyEvent* event)
{
    // The reader: "X" starts a command, Enter ends it; none of its keys reaches a control.
    const QString c = caractere(event);
    if (c.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
        vCodigoBarraUSB = c;
        return true;
    }
    if (!vCodigoBarraUSB.isEmpty()) {
        if (station::isEnterKey(event)) {
            const QString texto = std::exchange(vCodigoBarraUSB, QString()).toUpper();
            ProcessaCodigoBarrasTeclado(texto);
        } else {
            vCodigoBarraUSB += c;
        }
        return true;
    }

    const QKeySequence tecla = sequenciaDe(event);
    if (tecla == kAltP || tecla == kAltM) {
        QCheckBox* caixa = tecla == kAltP ? CheckBox2 : chkManterMesmaClassificacao;
        if (caixa->isVisible() && caixa->isEnabled())
            caixa->click();
        return true;
    }

    QWidget* foco = ActiveControl();
    if (foco == DBEdit2 && DBEdit2KeyDown(event))
        return true;
    if (foco == DBEdit4 && DBEdit4KeyDown(event))
        return true;
    return TCF_PesagemAbateDetalhe::FormKeyPress(event);
}

void TF_PesagemAbateDetalhe::ProcessaCodigoBarrasTeclado(const QString& texto)
{
    QString t = texto;
    const int pagina = PageControl1->currentIndex();
    const bool ladoB = pagina != 0;
    if (!ladoB || PageControl1->isTabVisible(PageControl1->indexOf(tabCarcaca2))) {
        for (const ComandoLeitor& comando : kComandos) {
            const QLatin1String nome(comando.comando);
            if (t.mid(1, nome.size()) != nome)
                continue;
            QComboBox* alvo = this->*(ladoB ? comando.ladoB : comando.ladoA);
            alvo->show();
            if (podeFocar(alvo)) {
                alvo->setFocus(Qt::OtherFocusReason);
                t = t.mid(comando.inicioValor - 1);
            }
            break;
        }
    }
    t.remove(QLatin1Char('X'));
    t.remove(QStringLiteral("\r\n"));

    QWidget* foco = focusWidget();
    for (const ListaLeitor& l : kListas) {
        if (foco != this->*l.combo)
            continue;
        station::LookupCombo* lookup = this->*l.lookup;
        db::Query* lista = lookup ? lookup->lista() : this->*l.lista;
        const QString chave = lookup ? lookup->campoChave() : QString::fromLatin1(l.chave);
        // A value that names no row leaves the selection as it was.
        const int linha = lista ? linhaDoValor(*lista, chave, t) : -1;
        if (linha < 0)
            break;
        if (lookup)
            lookup->setChave(lista->valueAt(linha, lista->fieldIndex(chave)));
        else
            lista->moveTo(linha);
        break;
    }
    vCodigoBarraUSB.clear();
}

// ---- shortcuts ----

namespace {
// F2 to F5 and F8: the side-B lookup on the second page, else (the scale file paused) side A's.
void atalhoClassificacao(Tela& tela, QComboBox* ladoA, QComboBox* ladoB)
{
    const QScopedValueRollback<bool> atalho(tela.AcionouAtalho, true);
    if (tela.PageControl1->currentIndex() != 0) {
        focaliza(ladoB);
        return;
    }
    if (!tela.arquivo_balanca.isEmpty())
        tela.b_Liga->setChecked(false);
    // The address lookup, too, only when it is shown.
    focaliza(ladoA);
}

void atalhoRastreabilidade(Tela& tela, QComboBox* ladoA, QComboBox* ladoB)
{
    focaliza(tela.PageControl1->currentIndex() != 0 ? ladoB : ladoA);
}
} // namespace

void TF_PesagemAbateDetalhe::Gnero1Click()
{
    atalhoClassificacao(*this, DBLookupComboBox1, cmbGeneroB);
}

void TF_PesagemAbateDetalhe::DestinoClick()
{
    atalhoClassificacao(*this, DBLookupComboBox2, cmbDestinoB);
}

void TF_PesagemAbateDetalhe::Tipificao1Click()
{
    atalhoClassificacao(*this, DBLookupComboBox5, cmbTipificacaoB);
}

void TF_PesagemAbateDetalhe::Qualidade1Click()
{
    atalhoClassificacao(*this, DBLookupComboBox3, cmbQualidadeB);
}

void TF_PesagemAbateDetalhe::Endereamento1Click()
{
    atalhoClassificacao(*this, DBLookupComboBox4, cmdEnderecoBD2);
}

void TF_PesagemAbateDetalhe::AltF61Click()
{
    atalhoRastreabilidade(*this, cmbRaca, cmbRacaB);
}

void TF_PesagemAbateDetalhe::Idade1Click()
{
    atalhoRastreabilidade(*this, cmbIdade, cmbIdadeB);
}

void TF_PesagemAbateDetalhe::Mercado1Click()
{
    atalhoRastreabilidade(*this, cmbMercado, cmbMercadoB);
}

void TF_PesagemAbateDetalhe::Ocorrencia1Click()
{
    atalhoRastreabilidade(*this, cmbOcorrencia, cmbOcorrenciaB);
}

void TF_PesagemAbateDetalhe::Peso11Click()
{
    focaliza(DBEdit2);
}

void TF_PesagemAbateDetalhe::Peso21Click()
{
    focaliza(DBEdit4);
}

void TF_PesagemAbateDetalhe::SelecionaLote1Click()
{
    if (bSelecionaLote->isEnabled())
        bSelecionaLote->click();
}

void TF_PesagemAbateDetalhe::PrximoLote1Click()
{
    if (SpeedButton8->isEnabled())
        SpeedButton8->click();
}

void TF_PesagemAbateDetalhe::SegundaVia1Click()
{
    if (btnSegundaVia->isVisibleTo(this))
        btnSegundaVia->click();
}

void TF_PesagemAbateDetalhe::DigitarLote1Click()
{
    // The key asks for a sequence whenever the button is shown: the sequence check decides.
    if (!bDigitarLote->isVisibleTo(this))
        return;
    if (bDigitarLote->isEnabled())
        bDigitarLote->click();
    else
        emit bDigitarLote->clicked(false);
}

// ---- the weight edits ----

namespace {
// The weight an edit shows (the scale writes the edit and the record), else the record's.
double pesoNaTela(const Tela& tela, const QLineEdit* edit, const QString& campo)
{
    const QString texto = edit->text().trimmed();
    bool ok = false;
    const double valor = texto.isEmpty() ? 0.0 : station::parseNumber(texto, &ok);
    if (ok)
        return valor;
    db::Query* q = tela.Q_Principal;
    if (q->isOpen() && !q->isEmpty() && q->hasField(campo))
        return q->field(campo).asFloat();
    return 0;
}
} // namespace

namespace {
bool automatico(const Tela& tela)
{
    return tela.Ciclo ? tela.Ciclo->automatico() : tela.CheckBox2->isChecked();
}

bool pesagemUnica(const Tela& tela)
{
    return tela.pesagem == QLatin1String("U");
}

// A weight the scale wrote into the edit is accepted only while the scale's reading is fresh: a
// line that went quiet leaves the last weight in the edit, which may be another carcass's. A
// weight the operator typed (no scale read it) is not the scale's to judge.
bool leituraAceita(const Tela& tela, bool lidoDaBalanca)
{
    if (!tela.Ciclo || !lidoDaBalanca || !tela.ativarBalanca || !tela.arquivo_balanca.isEmpty() ||
        tela.Ciclo->leituraRecente())
        return true;
    const qint64 idade = tela.Ciclo->idadeLeituraMs();
    const QString quando = idade < 0 ? QCoreApplication::translate("TF_PesagemAbateDetalhe", "nenhuma leitura recebida")
                                     : QCoreApplication::translate("TF_PesagemAbateDetalhe", "última leitura há %1 s")
                                           .arg(QString::number(double(idade) / 1000.0, 'f', 1));
    dialogs::message(QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                                 "Peso da balança desatualizado (%1). Verifique a comunicação com a "
                                                 "balança e aguarde uma nova leitura. Nada foi gravado.")
                         .arg(quando),
                     dialogs::Icon::Warning);
    return false;
}

double peso1(const Tela& tela)
{
    return pesoNaTela(tela, tela.DBEdit2, QStringLiteral("Peso"));
}

double peso2(const Tela& tela)
{
    return pesoNaTela(tela, tela.DBEdit4, QStringLiteral("Peso2"));
}
} // namespace

void TF_PesagemAbateDetalhe::DBEdit2Enter()
{
    if (PageControl1->isTabVisible(PageControl1->indexOf(tabCarcaca2)))
        PageControl1->setCurrentIndex(0);
    const QPointer<TF_PesagemAbateDetalhe> self(this);
    struct Sempre
    {
        const QPointer<TF_PesagemAbateDetalhe>& tela;
        ~Sempre()
        {
            // The network scale is reconnected whatever the gates said.
            if (tela && tela->parametroPeriferico.balancaComunicacao == QLatin1String("I"))
                station::guard([this] { tela->ConectaDispositivos(); });
        }
    } sempre{self};

    if (!registroEmEdicao() && !SpeedButton1->isEnabled())
        IniciaRegistro();
    AtualizaGrids();
    if (!VerificaRegistrosClassificados() || !self)
        return;
    if (!VerificaSequenciaCarcaca() || !self)
        return;
    CarregaPesoMinimo();
    if (!arquivo_balanca.isEmpty()) {
        b_Liga->setEnabled(true);
        if (!b_Liga->isChecked())
            b_Liga->setChecked(true);
    }
}

void TF_PesagemAbateDetalhe::DBEdit4Enter()
{
    const QPointer<TF_PesagemAbateDetalhe> self(this);
    if (PageControl1->isTabVisible(PageControl1->indexOf(tabCarcaca2))) {
        PageControl1->setCurrentIndex(PageControl1->indexOf(tabCarcaca2));
        // Side B starts from side A's typification, quality and address.
        const std::pair<station::LookupCombo*, station::LookupCombo*> pares[] = {
            {lkDestinoB, lkDestino}, {lkQualidadeB, lkQualidade}, {lkEnderecoB, lkEndereco}};
        for (const auto& [ladoB, ladoA] : pares)
            if (ladoB && ladoA && ladoB->chave().toDouble() == 0)
                ladoB->setChave(ladoA->chave());
    }
    if (copiaBandaBDevida())
        CopiaClassificacaoBandaB();
    AtualizaGrids();
    CarregaPesoMinimo();
    if (!automatico(*this) && peso1(*this) == 0)
        focaliza(DBEdit2);
    if (pesagemUnica(*this))
        focaliza(DBEdit2);
    if (self && parametroPeriferico.balancaComunicacao == QLatin1String("I"))
        ConectaDispositivos();
}

bool TF_PesagemAbateDetalhe::DBEdit2KeyDown(QKeyEvent* event)
{
    if (!teclado_ || teclaModificadora(event))
        return false;
    const bool enter = station::isEnterKey(event);
    if (automatico(*this))
        return true;
    // Enter before the scale gave a weight does nothing.
    if (peso1(*this) <= 0)
        return enter;
    if (enter && !LoteCompleto()) {
        if (!leituraAceita(*this, Ciclo && Ciclo->leu_peso1))
            return true;
        teclado_->passo([this] {
            RegistraPrimeiroPeso();
            if (pesagemUnica(*this) && peso1(*this) > 0) {
                RegistraSegundoPeso();
                focaliza(DBEdit2);
            }
        });
        return true;
    }
    focaliza(DBEdit2);
    return true;
}

bool TF_PesagemAbateDetalhe::DBEdit4KeyDown(QKeyEvent* event)
{
    if (!teclado_ || teclaModificadora(event))
        return false;
    const bool enter = station::isEnterKey(event);
    if (automatico(*this))
        return true;
    bool engolida = false;
    if (enter && peso2(*this) > 0 && !pesagemUnica(*this) && !LoteCompleto() &&
        !leituraAceita(*this, Ciclo && Ciclo->leu_peso2))
        return true;
    if (pesagemUnica(*this) && peso1(*this) > 0) {
        teclado_->passo([this] { RegistraSegundoPeso(); });
    } else if (enter && peso2(*this) > 0 && !LoteCompleto()) {
        teclado_->passo([this] {
            RegistraSegundoPeso();
            focaliza(DBEdit2);
        });
        // The Enter that accepted the weight goes no further.
        engolida = true;
    }
    if (enter && peso2(*this) == 0) {
        focaliza(DBEdit2);
        engolida = true;
    }
    return engolida;
}

void TF_PesagemAbateDetalhe::DBEdit2Exit()
{
    // No key handling any more: the screen is going away.
    if (!teclado_ || !Q_Principal->isOpen())
        return;
    // Left during a weighing step (the step moved the focus): that step is the one running.
    if (!teclado_->emPasso() && automatico(*this) && peso1(*this) > 0) {
        if (LoteCompleto()) {
            descartaLeituraNaoGravada();
            teclado_->mantemFoco(DBEdit2);
        } else {
            teclado_->passo([this] { RegistraPrimeiroPeso(); });
        }
    }
    gerando_Estorno = false;
    ultimoEditComFocu = DBEdit2;
}

void TF_PesagemAbateDetalhe::DBEdit4Exit()
{
    if (!teclado_ || !Q_Principal->isOpen())
        return;
    if (!teclado_->emPasso() && automatico(*this)) {
        if (pesagemUnica(*this) && peso1(*this) > 0 && !LoteCompleto()) {
            teclado_->passo([this] { RegistraSegundoPeso(); });
        } else if (!pesagemUnica(*this) && peso2(*this) > 0) {
            if (LoteCompleto())
                teclado_->mantemFoco(DBEdit4);
            else
                teclado_->passo([this] { RegistraSegundoPeso(); });
        }
    }
    gerando_Estorno = false;
    AtualizaProximoRegistro();
    ultimoEditComFocu = DBEdit4;
}

void TF_PesagemAbateDetalhe::pesoTomado(int banda)
{
    if (teclado_)
        teclado_->tomada(banda);
}

void TF_PesagemAbateDetalhe::Teclado::tomada(int banda)
{
    if (!tela_->Q_Principal->isOpen())
        return;
    station::guard([this, banda] {
        passo([this, banda] {
            banda == 1 ? tomaPrimeira() : tomaSegunda();
            sincronizaFoco();
        });
    });
}

void TF_PesagemAbateDetalhe::Teclado::sincronizaFoco()
{
    if (tela_->isActiveWindow())
        return;
    QWidget* foco = tela_->window()->focusWidget();
    for (QLineEdit* edit : {tela_->DBEdit2, tela_->DBEdit4})
        if (edit != foco && comFoco(edit))
            saiu(edit, Qt::OtherFocusReason);
    for (QLineEdit* edit : {tela_->DBEdit2, tela_->DBEdit4})
        if (edit == foco && !comFoco(edit))
            entrou(edit, Qt::OtherFocusReason);
}

void TF_PesagemAbateDetalhe::Teclado::tomaPrimeira()
{
    // A weight the lot has no head left for is dropped after the warning; the operator stays.
    if (tela_->LoteCompleto()) {
        tela_->descartaLeituraNaoGravada();
        return;
    }
    if (automatico(*tela_))
        focaliza(tela_->DBEdit4);
    tela_->RegistraPrimeiroPeso();
}

void TF_PesagemAbateDetalhe::Teclado::tomaSegunda()
{
    QWidget* antes = tela_->window()->focusWidget();
    if (pesagemUnica(*tela_)) {
        if (peso1(*tela_) > 0 && !tela_->LoteCompleto())
            tela_->RegistraSegundoPeso();
    } else {
        if (peso2(*tela_) <= 0 || tela_->LoteCompleto())
            return;
        tela_->RegistraSegundoPeso();
    }
    // The step may have sent the operator elsewhere (a failure, a full chamber): that stands.
    QWidget* depois = tela_->window()->focusWidget();
    if (automatico(*tela_) && depois == antes && depois != tela_->DBEdit2)
        focaliza(tela_->DBEdit2);
}

void TF_PesagemAbateDetalhe::Teclado::reativada()
{
    if (emPasso() || !automatico(*tela_) || !tela_->registroEmEdicao())
        return;
    // Back to the edit of the half the carcass expects, unless the operator was in another control.
    QWidget* foco = tela_->focusWidget();
    if (foco && foco != tela_->DBEdit2 && foco != tela_->DBEdit4)
        return;
    QLineEdit* esperado = tela_->Ciclo && tela_->Ciclo->leu_peso1 ? tela_->DBEdit4 : tela_->DBEdit2;
    if (foco != esperado)
        focaliza(esperado);
}

// A first weight the scale put in a new record that the lot has no head left for: it was never
// stored, so it goes without a reversal, and the lot can be left (F9, F10, F12) at once.
void TF_PesagemAbateDetalhe::descartaLeituraNaoGravada()
{
    if (!Q_Principal->isOpen() || Q_Principal->state() != db::RecordState::Insert)
        return;
    Q_Principal->field(QStringLiteral("Peso")).setValue(0.0);
    Ciclo->leu_peso1 = false;
    DBEdit2->clear();
}

void TF_PesagemAbateDetalhe::destroiTeclado()
{
    // The focus leaves the edits while they are destroyed: nothing may handle it then.
    delete teclado_;
    teclado_ = nullptr;
}
