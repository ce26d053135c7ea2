// Classification cards scanned on the weighing screen's serial reader.
#include "data/guard.h"
#include "data/query.h"
#include "devices/leitor_codigo_barras.h"
#include "devices/portas.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/lookup_combo.h"
#include "support/run_until.h"
#include "support/pseudo_terminal.h"
#include "support/weighing_fixture.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSerialPort>
#include <QSettings>
#include <QToolButton>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Gives each test a pseudo terminal that plays the card reader on COM4. The reader's parameters
// are stored before a test opens the weighing with abrePesagem; cards then arrive either through
// the terminal, which needs a wait, or by calling the packet handler, which returns when the card
// is done.
class LeitorCartoesTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        // The base runs first because the path, port map and database helpers used below belong to
        // it.
        WeighingTest::SetUp();
        pty = std::make_unique<PseudoTerminal>(path(QStringLiteral("leitor")));
        ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("COM4=") + path(QStringLiteral("leitor"))}));
        // Cards of 7 characters, the last one ending them.
        sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = 'COM4', "
                           "bits_segundos_leitor = 9600, bits_dados_leitor = 8, bits_parada_leitor = 1, "
                           "paridade_leitor = 'Nenhum', controle_fluxo_leitor = 'Nenhum', string_fim_leitor = '7'"));
        // Every species is offered, not only the lot's: a card can pick another.
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET abate_genero_nao_negociado = 1"));
    }
    void TearDown() override
    {
        // Reverse of SetUp: the terminal goes last, so it still exists while the base fixture
        // tears down.
        WeighingTest::TearDown();
        pty.reset();
    }

    // Lot 103's weighing opened by hand, the screen the active window, the focus on the species.
    TF_PesagemAbateDetalhe& abrePesagem()
    {
        TF_PesagemAbateDetalhe& t = showScreen();
        t.CheckBox2->setChecked(false);
        station::guard([&] { t.SpeedButton1Click(); });
        // The window is made active before the species gets the focus, since a widget only has the
        // focus within the active window.
        QApplication::setActiveWindow(&t);
        focaEspecie(t);
        return t;
    }

    static void focaEspecie(TF_PesagemAbateDetalhe& t)
    {
        // A disabled widget cannot take the focus, so the combo is enabled first, whatever the
        // screen had decided.
        t.DBLookupComboBox1->setEnabled(true);
        t.DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    // A key of the list other than the one selected.
    static qlonglong outraChave(const station::LookupCombo& lookup)
    {
        // Reads the list by row index, so its current record does not move. Gives 0 when no other
        // key exists, which is why callers assert a result above 0.
        const db::Query& lista = *lookup.lista();
        const int coluna = lista.fieldIndex(lookup.campoChave());
        for (int i = 0; i < lista.recordCount(); ++i) {
            const qlonglong chave = lista.valueAt(i, coluna).toLongLong();
            if (chave != lookup.chave().toLongLong())
                return chave;
        }
        return 0;
    }

    static QString cartao(char alvo, qlonglong chave)
    {
        // Builds target, "X", the key padded to four digits and the closing "7": target 1 with key
        // 2 gives "1X00027", seven characters. Padding sets only a minimum, so a key above 9999
        // would make the card too long.
        return QLatin1Char(alvo) + QStringLiteral("X%1").arg(chave, 4, 10, QLatin1Char('0')) + QLatin1Char('7');
    }

    // Null until SetUp creates it, since its path comes from the base fixture.
    std::unique_ptr<PseudoTerminal> pty;
};

TEST_F(LeitorCartoesTest, ACardOnTheReaderSelectsTheSpeciesAndMovesTheFocusToTheFirstWeight)
{
    TF_PesagemAbateDetalhe& t = abrePesagem();
    ASSERT_TRUE(t.ComPortLeitor->isOpen());
    ASSERT_TRUE(t.DBLookupComboBox1->hasFocus());
    const qlonglong especie = outraChave(*t.lkEspecie);
    ASSERT_GT(especie, 0);
    // With key 17 the card would be "1X00177" and be cut after "1X0017", one character short.
    ASSERT_NE(especie % 10, 7) << "a 7 ends the card";

    // The card and the start of another that the reader never finished.
    pty->send(cartao('1', especie).toLatin1() + "2X00");
    // The terminal delivers asynchronously, so the test waits for the selection instead of
    // checking it at once.
    ASSERT_TRUE(runUntil([&] { return t.lkEspecie->chave().toLongLong() == especie; }, 5000));
    EXPECT_TRUE(t.DBEdit2->hasFocus());

    // The line was cleared after the card: the unfinished one is not completed by what follows.
    const QVariant destino = t.lkDestino->chave();
    // Differs from the current typification, so the wait below cannot end before the card has been
    // read.
    const qlonglong tipificacao = outraChave(*t.lkTipificacao);
    ASSERT_GT(tipificacao, 0);
    // "037" is chosen to complete the leftover: "2X00" and "037" would join into "2X00037", a
    // valid destination card for key 3. The unchanged destination shows that the leftover was
    // thrown away.
    pty->send("037" + cartao('4', tipificacao).toLatin1());
    ASSERT_TRUE(runUntil([&] { return t.lkTipificacao->chave().toLongLong() == tipificacao; }, 5000));
    EXPECT_EQ(t.lkDestino->chave(), destino);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogsScript->unexpected(), 0) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LeitorCartoesTest, ACardWhoseKeyIsNoNumberIsReportedAndTheNextCardStillReads)
{
    TF_PesagemAbateDetalhe& t = abrePesagem();
    const QVariant antes = t.lkEspecie->chave();
    // Has the right length and end, but its four key characters are "00A2".
    pty->send("1X00A27");
    // The error is the only visible effect of this card, so it is what the test waits for.
    ASSERT_TRUE(runUntil([&] { return !errors.isEmpty(); }, 5000));
    EXPECT_EQ(errors,
              QStringList{QStringLiteral("Cartão de classificação 1X00A27: '00A2' não é um valor inteiro válido")});
    EXPECT_EQ(t.lkEspecie->chave(), antes);
    EXPECT_TRUE(t.DBLookupComboBox1->hasFocus()) << "the focus stays";

    // A good card straight afterwards shows that the failed one did not leave the screen busy,
    // since cards that arrive while it is busy are dropped.
    const qlonglong especie = outraChave(*t.lkEspecie);
    ASSERT_GT(especie, 0);
    pty->send(cartao('1', especie).toLatin1());
    ASSERT_TRUE(runUntil([&] { return t.lkEspecie->chave().toLongLong() == especie; }, 5000));
    EXPECT_TRUE(t.DBEdit2->hasFocus());
}

TEST_F(LeitorCartoesTest, EachCardSetsItsLookupOnlyAtItsLength)
{
    TF_PesagemAbateDetalhe& t = abrePesagem();
    struct Caso
    {
        const char* nome;
        char alvo;
        // A pointer to member, because the table names a lookup without an object; t.*c.lookup
        // finds it on the open screen.
        station::LookupCombo* TF_PesagemAbateDetalhe::*lookup; // the lookup the card sets; null: none
        bool qualidadeHabilitada;
        bool tamanhoCerto;
    } casos[] = {
        {"destination", '2', &TF_PesagemAbateDetalhe::lkDestino, false, true},
        {"typification", '4', &TF_PesagemAbateDetalhe::lkTipificacao, false, true},
        {"quality", '3', &TF_PesagemAbateDetalhe::lkQualidade, true, true},
        // Nothing selected; the focus still moves.
        {"quality_disabled", '3', nullptr, false, true},
        {"other_first_character", '9', nullptr, false, true},
        // Ignored altogether.
        {"wrong_length", '1', nullptr, false, false},
    };
    // Same order as the values saved in antes, so one index serves both.
    station::LookupCombo* todas[] = {t.lkEspecie, t.lkDestino, t.lkTipificacao, t.lkQualidade};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.DBLookupComboBox3->setEnabled(c.qualidadeHabilitada);
        // The card before may have moved the focus to the weight, so it returns to the species
        // each time; otherwise the final focus check would prove nothing.
        focaEspecie(t);
        QVariantList antes;
        for (const station::LookupCombo* l : todas)
            antes << l->chave();
        // Cases that select nothing still need a well-formed key, so they borrow one from the
        // species.
        station::LookupCombo* alvo = c.lookup ? t.*c.lookup : t.lkEspecie;
        const qlonglong chave = outraChave(*alvo);
        ASSERT_GT(chave, 0);
        // The added "0" makes eight characters. It goes straight to the handler, so the port's end
        // character does not cut it off first.
        const QString codigo = c.tamanhoCerto ? cartao(c.alvo, chave) : cartao(c.alvo, chave) + QLatin1Char('0');

        t.ComDataPacket1Packet(codigo);
        for (int i = 0; i < 4; ++i) {
            // The card's own lookup takes the key and the others keep theirs; with no lookup in
            // the case, all four must stay as they were.
            if (c.lookup && todas[i] == alvo) {
                EXPECT_EQ(todas[i]->chave().toLongLong(), chave) << i;
            } else {
                EXPECT_EQ(todas[i]->chave(), antes[i]) << i;
            }
        }
        // The focus follows the length alone: it moves even when nothing was selected, and stays
        // for the wrong length.
        EXPECT_EQ(t.DBEdit2->hasFocus(), c.tamanhoCerto);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LeitorCartoesTest, ACodeArrivingWhileACardIsHandledIsDropped)
{
    TF_PesagemAbateDetalhe& t = abrePesagem();
    const qlonglong especie = outraChave(*t.lkEspecie);
    const QVariant destino = t.lkDestino->chave();
    // Differs from the current destination, so accepting the second card would be visible.
    const qlonglong outroDestino = outraChave(*t.lkDestino);
    ASSERT_GT(especie, 0);
    ASSERT_GT(outroDestino, 0);
    // Another card comes while the first is handled, as it would through a dialog's event loop.
    QObject::connect(t.lkEspecie, &station::LookupCombo::selecionado, &t,
                     [&] { t.ComDataPacket1Packet(cartao('2', outroDestino)); });
    // Selecting the species emits the signal, so the second card arrives inside this call, before
    // the first has finished.
    t.ComDataPacket1Packet(cartao('1', especie));
    EXPECT_EQ(t.lkEspecie->chave().toLongLong(), especie);
    EXPECT_EQ(t.lkDestino->chave(), destino);
    EXPECT_TRUE(t.DBEdit2->hasFocus());
}

TEST_F(LeitorCartoesTest, ConfigurarLeitorSetsTheReaderUpByHandAndKeepsItsSettings)
{
    TF_PesagemAbateDetalhe& t = abrePesagem();
    ASSERT_TRUE(t.ComPortLeitor->isOpen());
    EXPECT_EQ(t.SpeedButton6->text(), QStringLiteral("&Configurar &Leitor"));

    // A port that cannot open: the reader is left closed and the operator told.
    QStringList velocidades;
    // The controls are found by object name. COM9 is not in the port map, which names only COM4,
    // so opening it fails.
    dialogsScript->answerScreen([&](QDialog& d) {
        auto* velocidade = d.findChild<QComboBox*>(QStringLiteral("cbVelocidade"));
        for (int i = 0; i < velocidade->count(); ++i)
            velocidades << velocidade->itemText(i);
        d.findChild<QComboBox*>(QStringLiteral("cbPorta"))->setCurrentText(QStringLiteral("COM9"));
        return int(QDialog::Accepted);
    });
    t.SpeedButton6->click();
    EXPECT_EQ(velocidades, (QStringList{QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                                        QStringLiteral("14400"), QStringLiteral("19200"), QStringLiteral("38400")}));
    EXPECT_EQ(dialogsScript->texts().last(), QStringLiteral("Não foi possível abrir a porta de comunicação: COM9"));
    EXPECT_EQ(dialogsScript->requests().last().icon, dialogs::Icon::Error);
    EXPECT_FALSE(t.ComPortLeitor->isOpen());
    EXPECT_EQ(t.LinkLeitor->state(), station::LinkState::Closed);
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("COM4"))) << "the old port is free";
    // The choice is stored even though the port did not open.
    EXPECT_EQ(station::configuracaoLeitorArquivo().port, QStringLiteral("COM9"));

    // Back on the reader's port at 4800: stored, opened, reading.
    dialogsScript->answerScreen([](QDialog& d) {
        d.findChild<QComboBox*>(QStringLiteral("cbPorta"))->setCurrentText(QStringLiteral("COM4"));
        auto* velocidade = d.findChild<QComboBox*>(QStringLiteral("cbVelocidade"));
        velocidade->setCurrentIndex(velocidade->findText(QStringLiteral("4800")));
        return int(QDialog::Accepted);
    });
    // Counted beforehand, so the check after the click shows that this second set-up gave no new
    // message.
    const qsizetype mensagens = dialogsScript->texts().size();
    t.SpeedButton6->click();
    EXPECT_EQ(dialogsScript->texts().size(), mensagens);
    ASSERT_TRUE(t.ComPortLeitor->isOpen());
    EXPECT_EQ(t.ComPortLeitor->baudRate(), 4800);
    const station::SerialSettings guardadas = station::configuracaoLeitorArquivo();
    EXPECT_EQ(guardadas.port, QStringLiteral("COM4"));
    EXPECT_EQ(guardadas.baudRate, 4800);
    // The set-up dialog took the focus, so it is put back on the species before a card is sent
    // through the reopened port.
    focaEspecie(t);
    const qlonglong especie = outraChave(*t.lkEspecie);
    ASSERT_GT(especie, 0);
    pty->send(cartao('1', especie).toLatin1());
    ASSERT_TRUE(runUntil([&] { return t.lkEspecie->chave().toLongLong() == especie; }, 5000));

    // Leaving keeps the reader's settings in PORT.INI under its own name, never as the scale's.
    t.B_Sair->click();
    EXPECT_FALSE(t.ComPortLeitor->isOpen());
    // The file is read directly, apart from the program's own reader settings. A group for the
    // scale would appear as a second entry in the list below.
    const QSettings ini(PastaPadrao() + station::kPortIni, QSettings::IniFormat);
    EXPECT_EQ(ini.childGroups(), QStringList{QStringLiteral("ComPortLeitor")});
    EXPECT_EQ(ini.value(QStringLiteral("ComPortLeitor/Port")).toString(), QStringLiteral("COM4"));
    EXPECT_EQ(ini.value(QStringLiteral("ComPortLeitor/BaudRate")).toInt(), 4800);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
