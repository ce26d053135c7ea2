/*
 * Tests the message, input and modal-screen helpers in two ways. The first tests open real boxes
 * and act on them from a timer, since the call under test blocks until the box closes. The others
 * install ScriptedDialogs, which answers from queues and records each request. The last test
 * covers messages held back by nested DeferMessages scopes.
 */
#include "screen_test_util.h"
#include "screens/base/dialogs.h"
#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace {

// Acts on the real modal box once its loop runs; the test never waits on it.
void onModal(std::function<void(QWidget*)> act)
{
    // Must be queued before the blocking call: the timer fires once the box's event loop runs. The
    // action is captured by copy because onModal() has returned by then.
    QTimer::singleShot(0, [act] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

// Compares the whole text, including the "&" of the shortcut, and gives null when no button
// matches.
QAbstractButton* buttonWithText(QWidget* box, const QString& text)
{
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST(Dialogs, RealQuestionShowsTheStationsButtons)
{
    // With a responder installed, the question would be answered by it and no real box would open.
    ASSERT_FALSE(dialogs::hasResponder());
    QStringList captions;
    onModal([&](QWidget* box) {
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            captions << b->text();
        QAbstractButton* no = buttonWithText(box, QStringLiteral("&Não"));
        ASSERT_NE(no, nullptr);
        // The click ends the modal loop, which lets question() return with the answer.
        no->click();
    });
    const dialogs::Button answer =
        dialogs::question(QStringLiteral("Gravar?"),
                          dialogs::Buttons(dialogs::Button::Yes) | dialogs::Button::No | dialogs::Button::Cancel);
    EXPECT_EQ(answer, dialogs::Button::No);
    // The order of buttons in a box depends on the platform's style, so the captions are sorted
    // before comparing.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Não", "&Sim", "Cancelar"}));
}

TEST(Dialogs, RealBoxClosedWithEscapeAnswersCancel)
{
    onModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs::question(QStringLiteral("Gravar?"),
                                dialogs::Buttons(dialogs::Button::Yes) | dialogs::Button::No | dialogs::Button::Cancel),
              dialogs::Button::Cancel);
}

TEST(Dialogs, RealInputBoxGivesTheTypedValue)
{
    onModal([](QWidget* box) {
        auto* input = qobject_cast<QInputDialog*>(box);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("123"));
        input->accept();
    });
    EXPECT_EQ(dialogs::input(QStringLiteral("Carcaça"), QStringLiteral("Número:")), std::optional<QString>("123"));
    // Each onModal() call acts once, so the second box needs its own. Rejecting it must give no
    // value at all, which differs from an empty text.
    onModal([](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
    EXPECT_EQ(dialogs::input(QStringLiteral("Carcaça"), QStringLiteral("Número:")), std::nullopt);
}

TEST(Dialogs, TheResponderReadsEveryRequest)
{
    ScriptedDialogs scripted;
    scripted.answer(dialogs::Button::Yes);
    scripted.answerInput(QStringLiteral("42"));
    scripted.answerScreen([](QDialog&) { return int(QDialog::Accepted); });
    // No buttons are passed here; the recorded request below shows that Yes and No are the
    // default.
    EXPECT_EQ(dialogs::question(QStringLiteral("Excluir?")), dialogs::Button::Yes);
    EXPECT_EQ(dialogs::input(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("1")),
              std::optional<QString>("42"));
    QDialog screen;
    screen.setWindowTitle(QStringLiteral("Tela"));
    EXPECT_EQ(dialogs::exec(screen), QDialog::Accepted);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // No answer was queued for this message, so it is recorded and also counted as the one
    // unexpected request.
    dialogs::warning(QStringLiteral("Sem resposta"));

    // Asserted because the lines below index into the list.
    ASSERT_EQ(scripted.requests().size(), 4);
    EXPECT_EQ(scripted.requests()[0].icon, dialogs::Icon::Question);
    EXPECT_EQ(scripted.requests()[0].buttons, dialogs::Buttons(dialogs::Button::Yes) | dialogs::Button::No);
    EXPECT_EQ(scripted.requests()[1].value, QStringLiteral("1"));
    EXPECT_EQ(scripted.requests()[2].kind, dialogs::Kind::ModalScreen);
    EXPECT_EQ(scripted.requests()[2].title, QStringLiteral("Tela"));
    EXPECT_EQ(scripted.requests()[3].icon, dialogs::Icon::Warning);
    EXPECT_EQ(scripted.unexpected(), 1);
}

} // namespace

TEST(Dialogs, DeferredMessagesWaitForTheLastScopeAndKeepTheirOrder)
{
    ScriptedDialogs script;
    // Only the question needs an answer queued; the two messages are simply recorded.
    script.answer(dialogs::Button::Yes);
    {
        dialogs::DeferMessages fora;
        dialogs::error(QStringLiteral("primeira"));
        {
            dialogs::DeferMessages dentro;
            dialogs::information(QStringLiteral("segunda"));
            // A question needs its answer now.
            EXPECT_EQ(dialogs::question(QStringLiteral("pergunta?")), dialogs::Button::Yes);
        }
        // The inner scope has ended, but "segunda" must wait as well, or it would overtake
        // "primeira".
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("pergunta?")}) << "still waiting for the outer scope";
    }
    EXPECT_EQ(script.texts(),
              (QStringList{QStringLiteral("pergunta?"), QStringLiteral("primeira"), QStringLiteral("segunda")}));
    // Entry 0 is the question, so entry 1 is "primeira", which must keep its error icon although
    // it was shown late.
    EXPECT_EQ(script.requests().at(1).icon, dialogs::Icon::Error);
}
