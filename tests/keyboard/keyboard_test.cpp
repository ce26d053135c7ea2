// The weighing screen run from the keyboard: the screen's keys, the keyboard-wedge reader's commands
// and the weight edits' keys and focus, with the real screen on the demo plant.
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/lookup_combo.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

namespace {

// The fallback name lets a comparison fail with a readable message when no widget has the focus.
QString nomeDoFoco()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

} // namespace

class KeyboardTest : public WeighingTest
{
protected:
    // The screen of lot 103 shown, active and with its weighing opened.
    TF_PesagemAbateDetalhe& telaAberta()
    {
        // The order matters: QApplication::focusWidget() reports a widget only in the active
        // window, so the screen is shown and activated before anything is typed. The click on
        // SpeedButton1 then opens the weighing, and the events it queues are run before the caller
        // goes on.
        TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
        QApplication::setActiveWindow(&tela);
        QCoreApplication::processEvents();
        tela.SpeedButton1->click();
        QCoreApplication::processEvents();
        // This has to be an EXPECT: the ASSERT macros return without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        return tela;
    }

    void foca(QWidget* w)
    {
        // setFocus() only asks for the focus, and a hidden or disabled widget does not get it.
        // Checking here keeps the later keys from going to another control unnoticed. The ASSERT
        // leaves this helper only; the calling test carries on.
        w->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString() << " did not take the focus; it is in "
                                   << nomeDoFoco().toStdString();
    }

    // A key typed where the focus is, as the keyboard types it.
    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // With nothing focused the key goes to the screen itself, so its shortcuts can still be
        // tried.
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : static_cast<QWidget*>(screen), key, mods);
        QCoreApplication::processEvents();
    }

    // Characters typed one by one, as a keyboard-wedge reader types them.
    void digita(const QString& texto)
    {
        // The target is looked up again for each character, because a key may move the focus in
        // the middle of the text. toLatin1() limits the text to Latin-1 characters, enough for the
        // reader's commands and numeric keys.
        for (const QChar c : texto) {
            QWidget* alvo = QApplication::focusWidget();
            QTest::keyClick(alvo ? alvo : static_cast<QWidget*>(screen), c.toLatin1());
        }
        QCoreApplication::processEvents();
    }

    // Every edit's and drop-down's text, to show that no typed character landed anywhere.
    std::string textos(const TF_PesagemAbateDetalhe& tela) const
    {
        // Only QLineEdit widgets are read, at any depth. A lookup whose combo has no line edit can
        // therefore change its selection without changing this text, which the reader test relies
        // on when it compares the text before and after a command.
        QStringList t;
        for (const QLineEdit* e : tela.findChildren<QLineEdit*>())
            t << e->objectName() + QLatin1Char('=') + e->text();
        return t.join(QLatin1Char(' ')).toStdString();
    }
};

// ---- function keys and Alt keys ----

struct CasoFoco
{
    // It becomes the end of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* nome;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    // Index in PageControl1: 0 is the page shown on opening, 1 the banda B page, which the test
    // has to enable first.
    int pagina;
    // The object name of the control, since the widget itself does not exist yet when the list of
    // cases is built.
    const char* esperado;
};

class KeyboardFocusKeys : public KeyboardTest, public ::testing::WithParamInterface<CasoFoco>
{
};

// Each key is pressed from two starting points, because a combo box and a line edit handle keys
// differently and either could swallow the shortcut. A start that is itself the target is skipped,
// so F7 runs only from cmbOcorrencia and AltF9 only from DBEdit4.
TEST_P(KeyboardFocusKeys, KeyFocusesItsControlFromALookupAndFromAWeightEdit)
{
    const CasoFoco& c = GetParam();
    if (c.pagina == 1) {
        // The banda B page: shown with its own classification.
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET etq_abate_sem_rastreabilidade = 1, "
                           "utiliza_desclassificacao_banda = 1, modo_classificacao_final = 1"));
    }
    TF_PesagemAbateDetalhe& tela = telaAberta();
    if (c.pagina == 1) {
        ASSERT_TRUE(tela.PageControl1->isTabVisible(1));
        // click() also emits clicked(), which setChecked() does not, so the screen reacts as it
        // would to the operator. The banda B controls must end up enabled, which the assertion
        // further down confirms.
        if (tela.chkManterMesmaClassificacao->isChecked())
            tela.chkManterMesmaClassificacao->click();
        tela.PageControl1->setCurrentIndex(1);
    }
    QWidget* esperado = tela.findChild<QWidget*>(QLatin1String(c.esperado));
    ASSERT_NE(esperado, nullptr);
    // This separates a wrong setup from a wrong key: a hidden or disabled control could not take
    // the focus whatever the key did.
    ASSERT_TRUE(esperado->isVisible() && esperado->isEnabled()) << c.esperado << " cannot take the focus here";

    QWidget* lookup = c.pagina == 1 ? static_cast<QWidget*>(tela.cmbOcorrenciaB) : tela.cmbOcorrencia;
    for (QWidget* inicio : {lookup, static_cast<QWidget*>(tela.DBEdit4)}) {
        if (inicio == esperado)
            continue;
        SCOPED_TRACE(inicio->objectName().toStdString());
        foca(inicio);
        tecla(c.tecla, c.mods);
        EXPECT_EQ(nomeDoFoco(), QLatin1String(c.esperado));
        // Having the right control focused is not enough: the case's own page must be the one
        // shown afterwards.
        EXPECT_EQ(tela.PageControl1->currentIndex(), c.pagina);
    }
    // The flag must not stay set once the shortcut has been handled.
    EXPECT_FALSE(tela.AcionouAtalho);
    EXPECT_EQ(dialogsScript->unexpected(), 0) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The same key has a different target on each page: F2 goes to DBLookupComboBox1 on page 0 and to
// cmbGeneroB on page 1. The lambda at the end names each test after its case, so a failure reads
// as AltTSideB and not as a number.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardFocusKeys,
                         ::testing::Values(CasoFoco{"F2", Qt::Key_F2, Qt::NoModifier, 0, "DBLookupComboBox1"},
                                           CasoFoco{"AltG", Qt::Key_G, Qt::AltModifier, 0, "DBLookupComboBox1"},
                                           CasoFoco{"F3", Qt::Key_F3, Qt::NoModifier, 0, "DBLookupComboBox2"},
                                           CasoFoco{"AltD", Qt::Key_D, Qt::AltModifier, 0, "DBLookupComboBox2"},
                                           CasoFoco{"F4", Qt::Key_F4, Qt::NoModifier, 0, "DBLookupComboBox5"},
                                           CasoFoco{"AltT", Qt::Key_T, Qt::AltModifier, 0, "DBLookupComboBox5"},
                                           CasoFoco{"F5", Qt::Key_F5, Qt::NoModifier, 0, "DBLookupComboBox3"},
                                           CasoFoco{"AltQ", Qt::Key_Q, Qt::AltModifier, 0, "DBLookupComboBox3"},
                                           CasoFoco{"F6", Qt::Key_F6, Qt::NoModifier, 0, "DBEdit2"},
                                           CasoFoco{"F7", Qt::Key_F7, Qt::NoModifier, 0, "DBEdit4"},
                                           CasoFoco{"F8", Qt::Key_F8, Qt::NoModifier, 0, "DBLookupComboBox4"},
                                           CasoFoco{"AltE", Qt::Key_E, Qt::AltModifier, 0, "DBLookupComboBox4"},
                                           CasoFoco{"AltF6", Qt::Key_F6, Qt::AltModifier, 0, "cmbRaca"},
                                           CasoFoco{"AltF7", Qt::Key_F7, Qt::AltModifier, 0, "cmbIdade"},
                                           CasoFoco{"AltF8", Qt::Key_F8, Qt::AltModifier, 0, "cmbMercado"},
                                           CasoFoco{"AltF9", Qt::Key_F9, Qt::AltModifier, 0, "cmbOcorrencia"},
                                           CasoFoco{"F2SideB", Qt::Key_F2, Qt::NoModifier, 1, "cmbGeneroB"},
                                           CasoFoco{"F3SideB", Qt::Key_F3, Qt::NoModifier, 1, "cmbDestinoB"},
                                           CasoFoco{"AltTSideB", Qt::Key_T, Qt::AltModifier, 1, "cmbTipificacaoB"},
                                           CasoFoco{"F5SideB", Qt::Key_F5, Qt::NoModifier, 1, "cmbQualidadeB"},
                                           CasoFoco{"AltF8SideB", Qt::Key_F8, Qt::AltModifier, 1, "cmbMercadoB"}),
                         [](const ::testing::TestParamInfo<CasoFoco>& i) { return std::string(i.param.nome); });

// Alt plus a letter can mean both a button's mnemonic and a key of the screen. The test puts both
// in place and requires that the button is not clicked.
TEST_F(KeyboardTest, ScreenKeysWinOverButtonMnemonicsOfTheSameLetter)
{
    TF_PesagemAbateDetalhe& tela = telaAberta();
    // Buttons whose captions hold the same Alt letters as the screen's keys, all clickable.
    const std::pair<QToolButton*, Qt::Key> rivais[] = {{tela.SpeedButton4, Qt::Key_T},
                                                       {tela.SpeedButton2, Qt::Key_E},
                                                       {tela.bDigitarLote, Qt::Key_D},
                                                       {tela.SpeedButton8, Qt::Key_P}};
    for (const auto& [botao, letra] : rivais) {
        SCOPED_TRACE(botao->objectName().toStdString());
        // A disabled button ignores its mnemonic, which would let the test pass for the wrong
        // reason.
        botao->setEnabled(true);
        // Removing the handlers keeps a click from starting the button's real work. It must come
        // before the spy is made, because this call drops every connection of the signal, the
        // spy's included.
        QObject::disconnect(botao, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy cliques(botao, &QAbstractButton::clicked);
        foca(tela.cmbOcorrencia);
        tecla(letra, Qt::AltModifier);
        EXPECT_EQ(cliques.count(), 0);
    }
    // Alt+P is the automatic-weighing switch.
    const bool automatico = tela.CheckBox2->isChecked();
    // The loop has already pressed Alt+P once, for SpeedButton8, so the switch's state is read
    // again after it and compared around this single press.
    tecla(Qt::Key_P, Qt::AltModifier);
    EXPECT_NE(tela.CheckBox2->isChecked(), automatico);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(KeyboardTest, LotKeysClickTheirButtonsUnderTheButtonsRules)
{
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET etq_abate_sem_rastreabilidade = 1"));
    TF_PesagemAbateDetalhe& tela = telaAberta();
    struct Caso
    {
        // `habilitado` and `visivel` are the button's state when the key is pressed, and `clica`
        // tells whether one click has to follow.
        Qt::Key tecla;
        QToolButton* botao;
        bool habilitado;
        bool visivel;
        bool clica;
    };
    // F9, F10 and F11 need the button both shown and enabled. F12 differs: a disabled but shown
    // bDigitarLote must still emit clicked(), while an enabled but hidden one must not. A plain
    // QAbstractButton::click() emits nothing on a disabled button, so it would not satisfy the
    // first F12 row.
    const Caso casos[] = {
        {Qt::Key_F9, tela.bSelecionaLote, true, true, true},
        {Qt::Key_F9, tela.bSelecionaLote, false, true, false},
        {Qt::Key_F10, tela.SpeedButton8, true, true, true},
        {Qt::Key_F10, tela.SpeedButton8, false, true, false},
        {Qt::Key_F11, tela.btnSegundaVia, true, true, true},
        {Qt::Key_F11, tela.btnSegundaVia, true, false, false},
        // Typing a sequence only needs the button shown: the sequence check decides.
        {Qt::Key_F12, tela.bDigitarLote, false, true, true},
        {Qt::Key_F12, tela.bDigitarLote, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao->objectName().toStdString() + (c.habilitado ? " enabled" : " disabled") +
                     (c.visivel ? " shown" : " hidden"));
        // The lot change itself is another feature's; here only the click counts.
        QObject::disconnect(c.botao, &QAbstractButton::clicked, nullptr, nullptr);
        // Both states are set in every row, because a button comes more than once and would
        // otherwise keep the state of the row before.
        c.botao->setEnabled(c.habilitado);
        c.botao->setVisible(c.visivel);
        // The spy lives for one row only, so its count starts at zero, and it is connected after
        // the disconnect above, which would have removed it.
        QSignalSpy cliques(c.botao, &QAbstractButton::clicked);
        // Hiding or disabling a button can move the focus, so each row starts again from the same
        // edit.
        foca(tela.DBEdit4);
        tecla(c.tecla);
        EXPECT_EQ(cliques.count(), c.clica ? 1 : 0);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(KeyboardTest, EscLeavesTheScreen)
{
    TF_PesagemAbateDetalhe& tela = telaAberta();
    // Esc is pressed inside a lookup, which sees the key before the screen does; the key still has
    // to reach the screen.
    foca(tela.DBLookupComboBox1);
    tecla(Qt::Key_Escape);
    // The screen is read after it has closed, so closing must hide it and not destroy it at once.
    EXPECT_FALSE(tela.isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(KeyboardTest, DiscountAndWeightGeneratorKeysDoNothing)
{
    // The settings and the employee's permission are switched on before the screen opens, so that
    // the keys do nothing even where the process is enabled. Otherwise a missing permission alone
    // could explain the result.
    sql(QStringLiteral("UPDATE vegra_pec.parametro_pesagem SET habilita_processo = 1, ativo = 1, fator = 0"));
    sql(QStringLiteral("UPDATE vegra_rh.funcionario SET permite_acompanhar_peso_abate = 1"));
    TF_PesagemAbateDetalhe& tela = telaAberta();
    // Without this the rest would prove little: it confirms that the opened screen has taken over
    // the permission.
    ASSERT_EQ(tela.permite_peso, 1);
    // No action of these names may exist on the screen, which also covers a shortcut that the keys
    // tried below do not include.
    for (const char* nome : {"GeraPeso1", "Atalho1", "Atalho101", "Atalho111", "Atalho121", "Atalho131", "Atalho141"})
        EXPECT_EQ(tela.findChild<QAction*>(QLatin1String(nome)), nullptr) << nome;

    for (QLineEdit* peso : {tela.DBEdit2, tela.DBEdit4}) {
        SCOPED_TRACE(peso->objectName().toStdString());
        foca(peso);
        const std::string antes = textos(tela);
        tecla(Qt::Key_F12, Qt::ShiftModifier);
        // Qt numbers F1 to F12 consecutively, so the loop tries all twelve with Ctrl.
        for (int f = Qt::Key_F1; f <= Qt::Key_F12; ++f)
            tecla(Qt::Key(f), Qt::ControlModifier);
        // Ctrl+A and Ctrl+Z are ordinary editing keys of a line edit, select all and undo. They
        // too must leave the weight as it was.
        tecla(Qt::Key_A, Qt::ControlModifier);
        tecla(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(textos(tela), antes);
        EXPECT_TRUE(peso->hasFocus());
    }
    // The text joins factor and active flag of every row, so "0/1" shows that the single row kept
    // both values and that no row was added.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat(fator, '/', ativo), ',') "
                                    "FROM vegra_pec.parametro_pesagem"))
                  .toString(),
              QStringLiteral("0/1"));
    EXPECT_EQ(dialogsScript->unexpected(), 0) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// ---- the keyboard-wedge reader ----

struct CasoLeitor
{
    // Like the name of a focus case, it ends the test's name and must be unique and plain.
    const char* nome;
    int pagina;
    const char* comando; // what the reader types before the value
    const char* alvo;    // the control focused afterwards; null: the focus stays where it was
    const char* lista;   // the list whose row the value names
    const char* chave;   // its key column
    bool valorExiste;    // the value is the key of the list's last row, else a key nobody has
};

class KeyboardReader : public KeyboardTest, public ::testing::WithParamInterface<CasoLeitor>
{
};

// The reader is a keyboard to the program: it types a command such as XF2, the value and Enter.
// The characters have to be gathered in vCodigoBarraUSB instead of reaching the focused edit, and
// Enter then selects the value in the command's lookup. Each case runs from an ordinary edit and
// from a weight edit.
TEST_P(KeyboardReader, ReaderCommandSelectsTheValueAndTypesNothingIntoAField)
{
    const CasoLeitor& c = GetParam();
    if (c.pagina == 1)
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET etq_abate_sem_rastreabilidade = 1, "
                           "utiliza_desclassificacao_banda = 1, modo_classificacao_final = 1"));
    TF_PesagemAbateDetalhe& tela = telaAberta();
    if (c.pagina == 1 && tela.chkManterMesmaClassificacao->isChecked())
        tela.chkManterMesmaClassificacao->click();
    // The wrapper is found through the object name of its combo, as that is the control that takes
    // the focus. It stays null for a command without a target, and the checks on the selection are
    // then skipped.
    station::LookupCombo* lookup = nullptr;
    for (station::LookupCombo* l : tela.findChildren<station::LookupCombo*>())
        if (c.alvo && l->combo()->objectName() == QLatin1String(c.alvo))
            lookup = l;
    // This value serves the cases without a matching key, so the unknown command types XF9987 in
    // full.
    QString valor = QStringLiteral("987");
    if (c.lista) {
        ASSERT_NE(lookup, nullptr) << c.alvo;
        db::Query* lista = lookup->lista();
        EXPECT_EQ(lista->objectName(), QLatin1String(c.lista));
        EXPECT_EQ(lookup->campoChave().toLower(), QLatin1String(c.chave));
        ASSERT_TRUE(lista->isOpen() && !lista->isEmpty()) << c.alvo;
        // The last row is taken because a lookup that merely fell back to its first row would then
        // be noticed, as long as the list has more than one.
        if (c.valorExiste)
            valor = db::valueText(lista->valueAt(lista->recordCount() - 1, lista->fieldIndex(lookup->campoChave())));
    }
    // The carcass number edit takes typing here, so that a character reaching it would show.
    tela.DBEdit1->setReadOnly(false);
    // The edit must be enabled as well as writable, or it could not take the focus in the loop
    // below.
    tela.DBEdit1->setEnabled(true);

    // From an edit that takes typing, then from the weight edit of the page (entering a weight edit
    // shows its side's page).
    QLineEdit* peso = c.pagina == 1 ? tela.DBEdit4 : tela.DBEdit2;
    for (QLineEdit* inicio : {tela.DBEdit1, peso}) {
        SCOPED_TRACE(inicio->objectName().toStdString());
        // The page is set before the focus and checked after it, because entering a weight edit
        // can turn the page, and the page decides which control a command goes to.
        tela.PageControl1->setCurrentIndex(c.pagina);
        foca(inicio);
        ASSERT_EQ(tela.PageControl1->currentIndex(), c.pagina);
        // No selection before, so that the one the value makes shows.
        if (lookup)
            lookup->limpa();
        // The text is taken after the selection was cleared, so that clearing it does not count as
        // a change.
        const std::string antes = textos(tela);

        digita(QLatin1String(c.comando) + valor);
        // The command stays in the buffer together with the value, and nothing is selected before
        // Enter. With a last key of 3, XF2 leaves XF23 here.
        EXPECT_EQ(tela.vCodigoBarraUSB, QLatin1String(c.comando) + valor);
        tecla(Qt::Key_Return);

        // The buffer must be empty again, or the next reading would be added to this one.
        EXPECT_TRUE(tela.vCodigoBarraUSB.isEmpty());
        EXPECT_EQ(textos(tela), antes);
        // A known command moves the focus even if its value is no key; an unknown one leaves it
        // where it was.
        EXPECT_EQ(nomeDoFoco(), c.alvo ? QString::fromLatin1(c.alvo) : inicio->objectName());
        if (!lookup)
            continue;
        if (c.valorExiste) {
            EXPECT_EQ(db::valueText(lookup->chave()), valor);
            // The key alone could be set without a row behind it; a text in the combo shows that
            // the row was found.
            EXPECT_FALSE(lookup->combo()->currentText().isEmpty());
        } else {
            // The selection was cleared before, so a value that is no key must leave it null and
            // not pick a similar row.
            EXPECT_TRUE(lookup->chave().isNull()) << db::valueText(lookup->chave()).toStdString();
        }
    }
    EXPECT_EQ(dialogsScript->unexpected(), 0) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// XF2 appears for both pages to show that the page chooses the control, and xF5 shows that the
// leading X may be lower case. The last two cases have no target: they must type nothing into the
// edit and leave the focus alone.
INSTANTIATE_TEST_SUITE_P(
    Commands, KeyboardReader,
    ::testing::Values(
        CasoLeitor{"SpeciesOnSideA", 0, "XF2", "DBLookupComboBox1", "Q_Especie", "id_especie_gado", true},
        CasoLeitor{"SpeciesOnSideB", 1, "XF2", "cmbGeneroB", "Q_Especie", "id_especie_gado", true},
        CasoLeitor{"QualityLowerCaseX", 0, "xF5", "DBLookupComboBox3", "Q_QualidadeCarcaca", "id_qualidade_carcaca",
                   true},
        CasoLeitor{"Market", 0, "XALTF8", "cmbMercado", "Q_Mercado", "id_destino_abate", true},
        CasoLeitor{"OccurrenceOnSideB", 1, "XALTF9", "cmbOcorrenciaB", "Q_Ocorrencia", "id_ocorrencia_abate", true},
        CasoLeitor{"ValueThatIsNoKey", 0, "XF2", "DBLookupComboBox1", "Q_Especie", "id_especie_gado", false},
        CasoLeitor{"UnknownCommand", 0, "XF9", nullptr, nullptr, nullptr, false},
        CasoLeitor{"NoCommandAtAll", 0, "x", nullptr, nullptr, nullptr, false}),
    [](const ::testing::TestParamInfo<CasoLeitor>& i) { return std::string(i.param.nome); });

TEST_F(KeyboardTest, ReaderValueIsReadWholeBeforeAsAPrefix)
{
    // Quality 12 is listed before quality 1 ("0 - ..." sorts first): the code "1" still means
    // quality 1, "4" finds 4 and "9" (no key starts with it) changes nothing.
    sql(QStringLiteral("INSERT INTO vegra_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                       "VALUES (12, '0 - Sem gordura')"));
    // The screen opens after the insert, so its list already holds quality 12.
    TF_PesagemAbateDetalhe& tela = telaAberta();
    station::LookupCombo* qualidade = tela.lkQualidade;
    ASSERT_NE(qualidade, nullptr);
    // These two checks establish the trap: quality 12 exists and is the first row, so a search
    // from the top for a key starting with "1" would stop at it.
    ASSERT_TRUE(qualidade->setChave(12));
    ASSERT_EQ(qualidade->combo()->currentIndex(), 0);

    // The order of the cases matters. "9" expects 4 because that is the selection the case before
    // it left.
    const std::pair<const char*, int> casos[] = {{"1", 1}, {"12", 12}, {"4", 4}, {"9", 4}};
    for (const auto& [codigo, esperado] : casos) {
        SCOPED_TRACE(codigo);
        // The previous case ended in the lookup, so the focus is put back in the weight edit
        // before each reading.
        foca(tela.DBEdit2);
        digita(QStringLiteral("XF5") + QLatin1String(codigo));
        tecla(Qt::Key_Return);
        EXPECT_EQ(nomeDoFoco(), QStringLiteral("DBLookupComboBox3"));
        EXPECT_EQ(qualidade->chave().toInt(), esperado);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// ---- the weight edits ----

namespace {
// A frame of the demo station's indicator: STX, status (E stable), seven digits with one decimal,
// blanks up to 25 characters, ETX.
QByteArray quadro(double kg)
{
    // For 245.5 the number is 2455, padded to 0002455. STX, status and digits make 9 bytes; the
    // blanks fill them up to 26, which is STX plus 25 characters, and ETX is the 27th. Rounding
    // avoids losing a tenth to the binary form of the weight. The weight must not be negative or
    // need more than seven digits, since the padding does not shorten a longer number.
    QByteArray f = QByteArray(1, '\x02') + 'E' + QByteArray::number(qRound(kg * 10)).rightJustified(7, '0');
    return f.leftJustified(26, ' ') + "\x03";
}
} // namespace

class KeyboardWeights : public KeyboardTest
{
protected:
    // The station's scale is an indicator on loopback TCP that the test plays.
    void SetUp() override
    {
        // The base fixture prepares the database first. A failed ASSERT there ends only the base's
        // SetUp(), so it has to be checked before going on.
        KeyboardTest::SetUp();
        if (HasFatalFailure())
            return;
        // Port 0 lets the system choose a free port. That port is then written to the settings,
        // before any test opens the screen that connects to it.
        ASSERT_TRUE(indicador.listen(QHostAddress::LocalHost, 0));
        sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'I', ip = '127.0.0.1', "
                           "ip_porta = %1")
                .arg(indicador.serverPort()));
    }

    // The scale shows a carcass of `kg`, steady, for a few readings. The station reconnects when a
    // weight edit is entered: every connection still open hears the indicator.
    void balanca(TF_PesagemAbateDetalhe& tela, double kg)
    {
        // The spy is connected before the first frame goes out, so no reading is missed. Each of
        // the four passes sends one frame per open connection and waits until the count exceeds
        // the pass number: one reading after the first, two after the second.
        QSignalSpy lidas(tela.Ciclo, &CicloPesagem::leituraProcessada);
        for (int i = 0; i < 4; ++i) {
            // Waiting runs the event loop, which lets a reconnecting station reach the server
            // before its connections are collected.
            QTest::qWait(20);
            while (indicador.hasPendingConnections())
                conexoes << indicador.nextPendingConnection();
            // Connections of earlier calls stay in the list, so each is checked first: the pointer
            // is null once the socket is deleted, and a closed socket is passed over.
            for (QTcpSocket* c : conexoes)
                if (c && c->state() == QAbstractSocket::ConnectedState) {
                    c->write(quadro(kg));
                    // flush() sends the frame at once instead of leaving it for a later turn of
                    // the event loop.
                    c->flush();
                }
            // A weighing step pauses the reading: what the scale says meanwhile is dropped.
            [[maybe_unused]] const bool lida = QTest::qWaitFor([&] { return lidas.count() > i; }, 1000);
        }
        QCoreApplication::processEvents();
    }

    // The server owns the sockets it hands out, so the list below only watches them. QPointer
    // turns null when a socket is deleted and never leaves a dangling pointer.
    QTcpServer indicador;
    QList<QPointer<QTcpSocket>> conexoes;

    // Stored carcass rows of the lot: "peso1/peso2" each, oldest first.
    std::string gravadas(const QString& lote = QStringLiteral("103"))
    {
        // Without rows string_agg gives null, which coalesce turns into an empty text, so an
        // unweighed lot compares like any other. A first half alone reads "245.5/0.0".
        return scalar(
                   QStringLiteral("SELECT coalesce(string_agg(concat(peso1, '/', peso2), ' ' ORDER BY "
                                  "id_carcaca_pesagem), '') FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                   {lotId(lote)})
            .toString()
            .toStdString();
    }
    static std::string mais(const std::string& antes, const char* linha)
    {
        // The expected text is the earlier rows plus one, joined with the same blank as in
        // gravadas(). An empty start gets no leading blank: "" and "245.5/0.0" give "245.5/0.0".
        return antes.empty() ? std::string(linha) : antes + ' ' + linha;
    }

    TF_PesagemAbateDetalhe& telaManual()
    {
        TF_PesagemAbateDetalhe& tela = telaAberta();
        // CheckBox2 switches automatic weighing. Its state on opening is not assumed, and it is
        // switched off by a click so that the screen's handlers run as for the operator.
        if (tela.CheckBox2->isChecked())
            tela.CheckBox2->click();
        return tela;
    }
};

// The scale sends nothing here, so Enter meets an edit without a weight.
TEST_F(KeyboardWeights, EnterWithoutAWeightDoesNothing)
{
    TF_PesagemAbateDetalhe& tela = telaManual();
    const std::string antes = gravadas();
    foca(tela.DBEdit2);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(tela.DBEdit2->hasFocus());
    EXPECT_EQ(gravadas(), antes);
    // This is stricter than counting unexpected dialogs: no dialog at all may have been asked for.
    EXPECT_EQ(dialogsScript->requests().size(), 0) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The halves are accepted one at a time into the same row: the first Enter adds "245.5/0.0" and
// the second turns it into "245.5/250.0". Comparing the whole lot's text shows that the second
// half added no row of its own.
TEST_F(KeyboardWeights, ManualModeEnterAcceptsEachHalf)
{
    TF_PesagemAbateDetalhe& tela = telaManual();
    const std::string antes = gravadas();
    foca(tela.DBEdit2);
    balanca(tela, 245.5);
    ASSERT_EQ(tela.DBEdit2->text(), QStringLiteral("245.5"));
    // The weight follows the scale until the operator accepts it.
    EXPECT_EQ(gravadas(), antes);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gravadas(), mais(antes, "245.5/0.0"));

    foca(tela.DBEdit4);
    balanca(tela, 250.0);
    // Compared as a number, so the check does not depend on whether the edit shows 250 or 250.0.
    ASSERT_DOUBLE_EQ(tela.DBEdit4->text().toDouble(), 250.0);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gravadas(), mais(antes, "245.5/250.0"));
    // The pair is complete, so the focus is back in the first edit, ready for the next carcass.
    EXPECT_TRUE(tela.DBEdit2->hasFocus()) << nomeDoFoco().toStdString();
}

// It starts in manual mode so that a weight can be on display without having been accepted; the
// switch to automatic comes only then.
TEST_F(KeyboardWeights, AutomaticModeAcceptsOnLeavingNotOnEnter)
{
    TF_PesagemAbateDetalhe& tela = telaManual();
    const std::string antes = gravadas();
    foca(tela.DBEdit2);
    balanca(tela, 245.5);
    ASSERT_EQ(tela.DBEdit2->text(), QStringLiteral("245.5"));
    // Switched to automatic with the weight shown: Enter accepts nothing and keeps the focus.
    tela.CheckBox2->setChecked(true);
    tecla(Qt::Key_Return);
    EXPECT_EQ(gravadas(), antes);
    EXPECT_TRUE(tela.DBEdit2->hasFocus());

    // The scale's take moves the focus on: leaving the edit accepts the first half, once.
    balanca(tela, 245.5);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tela.DBEdit4->hasFocus()) << nomeDoFoco().toStdString();
    EXPECT_EQ(gravadas(), mais(antes, "245.5/0.0"));
    // The screen remembers the edit that was really left, which the window-change test at the end
    // expects to stay null.
    EXPECT_EQ(tela.ultimoEditComFocu, tela.DBEdit2);
    // One scale log row for the first half: the step ran once.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem_log_balanca l "
                                    "JOIN vegra_pec.carcaca_pesagem c USING (id_carcaca_pesagem) "
                                    "WHERE c.id_lote_abate = $1 AND l.banda = 1"),
                     {lotId(QStringLiteral("103"))})
                  .toInt(),
              1);

    // Enter in the second edit accepts nothing either; the next take does, and the focus returns.
    tecla(Qt::Key_Return);
    EXPECT_EQ(gravadas(), mais(antes, "245.5/0.0"));
    // The scale goes back to zero between the halves before it shows the second weight. The manual
    // test does without this, as Enter accepts the weight there.
    balanca(tela, 0);
    balanca(tela, 250.0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gravadas(), mais(antes, "245.5/250.0"));
    EXPECT_TRUE(tela.DBEdit2->hasFocus()) << nomeDoFoco().toStdString();
}

TEST_F(KeyboardWeights, SingleWeighedSpeciesIsCompleteWithOneWeight)
{
    // Every species is set to single weighing before the screen opens, and the assertion below
    // confirms that the screen has read it.
    sql(QStringLiteral("UPDATE vegra_pec.especie_gado SET pesagem = 'U'"));
    TF_PesagemAbateDetalhe& tela = telaManual();
    ASSERT_EQ(tela.pesagem, QStringLiteral("U"));
    const std::string antes = gravadas();
    foca(tela.DBEdit2);
    balanca(tela, 120.0);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The second weight stays 0.0, yet the row is finished: the focus is in the first edit again
    // and no second half is asked for.
    EXPECT_EQ(gravadas(), mais(antes, "120.0/0.0"));
    EXPECT_EQ(tela.peso, 2);
    EXPECT_TRUE(tela.DBEdit2->hasFocus()) << nomeDoFoco().toStdString();
}

// The lot becomes complete after the weight is already on display, so the refusal has to come when
// the weight is accepted and not when the edit is entered.
TEST_F(KeyboardWeights, CompleteLotRefusesTheWeightAndKeepsTheFocus)
{
    TF_PesagemAbateDetalhe& tela = telaManual();
    const std::string antes = gravadas();
    foca(tela.DBEdit2);
    balanca(tela, 245.5);
    // Every head of the lot accounted for meanwhile (sent to rendering).
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate SET qtde_graxa_boi = 1000 WHERE id_lote_abate = %1")
            .arg(lotId(QStringLiteral("103"))));
    // The row was changed directly in the database, so the screen is brought up to date before
    // Enter.
    tela.AtualizaGrids();
    // The answer is queued before the key, because the message opens while the key is being
    // handled and the test cannot act until it closes.
    dialogsScript->answer(dialogs::Button::Ok);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(dialogsScript->texts().contains(
        QStringLiteral("Pesagem não permitida! Todas as cabeças deste lote foram pesadas!")))
        << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    // Refusing must store nothing, not even a row with a first half.
    EXPECT_EQ(gravadas(), antes);
    EXPECT_TRUE(tela.DBEdit2->hasFocus()) << nomeDoFoco().toStdString();
}

TEST_F(KeyboardWeights, AnotherWindowTakingTheFocusNeitherLeavesNorEntersTheWeightEdit)
{
    TF_PesagemAbateDetalhe& tela = telaManual();
    const std::string antes = gravadas();
    foca(tela.DBEdit2);
    balanca(tela, 245.5);
    ASSERT_EQ(tela.DBEdit2->text(), QStringLiteral("245.5"));
    // In automatic mode leaving the edit would accept the weight.
    tela.CheckBox2->setChecked(true);
    // The number of records is kept as well, since entering a weight edit could add a record on
    // the screen that gravadas() would not see in the database.
    const int registrosAntes = tela.Q_Principal->recordCount();

    // A message or another program's window comes up and goes away.
    QWidget outra;
    outra.setObjectName(QStringLiteral("outra"));
    outra.show();
    // Activating another window takes the focus from the edit, and activating the screen gives it
    // back. Qt sends focus events both times, though the operator never left the edit, and the
    // screen has to tell these apart from a real move.
    QApplication::setActiveWindow(&outra);
    QCoreApplication::processEvents();
    // Without this check the test could pass simply because the window change never happened.
    ASSERT_FALSE(tela.isActiveWindow());
    QApplication::setActiveWindow(&tela);
    QCoreApplication::processEvents();

    EXPECT_TRUE(tela.DBEdit2->hasFocus()) << nomeDoFoco().toStdString();
    EXPECT_EQ(gravadas(), antes);
    EXPECT_EQ(tela.Q_Principal->recordCount(), registrosAntes);
    // Still null, as no edit has been left within the screen; a handled departure would have set
    // it to DBEdit2, as in the automatic test.
    EXPECT_EQ(tela.ultimoEditComFocu, nullptr);
    EXPECT_EQ(dialogsScript->requests().size(), 0) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}
