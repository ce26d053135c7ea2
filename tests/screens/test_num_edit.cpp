/*
 * Checks a numeric edit at two levels. The first tests call plain functions that decide what a key
 * does to a text, caret and selection, and what number a text stands for; they need no window. The
 * others send real keys, clicks and focus changes to the widget and check the text, the value and
 * where the focus ends up. The widget tests fix the comma as decimal and the point as thousand
 * separator and put the former ones back afterwards.
 */
#include "screens/base/num_edit.h"
#include "screens/base/num_edit_keys.h"
#include "data/number_format.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using station::NumKey;
using station::NumKeyResult;

// One key press: the state before it, the key, and the expected action with the state after it. A
// row without a selection has selLength 0 and selStart at the caret.
struct KeyCase
{
    const char* name;
    int decimals;
    const char* text;
    int cursor;
    int selStart;
    int selLength;
    NumKey key;
    // Read for Character keys; the other keys carry 0 here.
    char typed;
    NumKeyResult::Action action;
    const char* after; // text after the key (Done/PassOn)
    int cursorAfter;   // -1: not checked
};

// Short names for the three outcomes, so each table row fits on a line.
constexpr auto Refuse = NumKeyResult::Refuse;
constexpr auto Done = NumKeyResult::Done;
constexpr auto PassOn = NumKeyResult::PassOn;

TEST(NumEditKeys, TableOfKeys)
{
    // With one decimal allowed, "12,3" is full: a digit at the end is refused, while with the
    // caret at 3 the 5 overwrites the last digit and gives "12,5". A paste at caret 3 of "1,25" is
    // passed on with the text already cut to "1,2". A decimal key over an existing separator only
    // moves the caret behind it. In "12345" at caret 2 it gives "12,345", and the third decimal is
    // dropped to leave "12,34". Minus on zero leaves the text as it is, so no "-0" appears.
    const KeyCase cases[] = {
        // Full decimals: nothing after the end, overwrite from the right before it.
        {"full decimals, caret at end", 1, "12,3", 4, 4, 0, NumKey::Character, '5', Refuse, "12,3", 4},
        {"full decimals, caret before last", 1, "12,3", 3, 3, 0, NumKey::Character, '5', Done, "12,5", 4},
        {"full decimals, backspace at end", 1, "12,3", 4, 4, 0, NumKey::Backspace, 0, PassOn, "12,3", 4},
        {"full decimals, integer part", 1, "12,3", 1, 1, 0, NumKey::Character, '9', Done, "192,3", 2},
        {"full decimals, selection replaced", 1, "12,3", 4, 3, 1, NumKey::Character, '9', Done, "12,9", 4},
        {"full decimals, paste at end", 2, "1,25", 4, 4, 0, NumKey::Paste, 0, Refuse, "1,25", 4},
        {"full decimals, paste before end", 2, "1,25", 3, 3, 0, NumKey::Paste, 0, PassOn, "1,2", 3},
        {"full decimals, copy at end", 2, "1,25", 4, 4, 0, NumKey::Copy, 0, PassOn, "1,25", 4},
        {"room in decimals", 2, "12,3", 4, 4, 0, NumKey::Character, '4', Done, "12,34", 5},
        // The sign toggles.
        {"minus on five", 2, "5", 1, 1, 0, NumKey::Character, '-', Done, "-5", 2},
        {"minus on minus five", 2, "-5", 2, 2, 0, NumKey::Character, '-', Done, "5", 1},
        {"minus on zero", 2, "0", 1, 1, 0, NumKey::Character, '-', Done, "0", 1},
        {"minus on zero with decimals", 2, "0,00", 2, 2, 0, NumKey::Character, '-', Done, "0,00", 2},
        {"minus with everything selected", 2, "12,34", 5, 0, 5, NumKey::Character, '-', Done, "-", 1},
        {"minus in front of the sign", 2, "-5", 0, 0, 0, NumKey::Character, '-', Done, "5", 0},
        // Nothing goes in front of the sign.
        {"digit in front of the sign", 2, "-5", 0, 0, 0, NumKey::Character, '7', Refuse, "-5", 0},
        {"backspace in front of the sign", 2, "-5", 0, 0, 0, NumKey::Backspace, 0, Refuse, "-5", 0},
        {"digit after the sign", 2, "-5", 1, 1, 0, NumKey::Character, '7', Done, "-75", 2},
        // The decimal key.
        {"comma with a separator present", 2, "12,34", 1, 1, 0, NumKey::Character, ',', Done, "12,34", 3},
        {"point with a separator present", 2, "12,34", 0, 0, 0, NumKey::Character, '.', Done, "12,34", 3},
        {"comma without a separator", 2, "123", 3, 3, 0, NumKey::Character, ',', Done, "123,", 4},
        {"point typed as the separator", 2, "123", 1, 1, 0, NumKey::Character, '.', Done, "1,23", 2},
        {"separator cuts what is too long", 2, "12345", 2, 2, 0, NumKey::Character, ',', Done, "12,34", 3},
        {"separator over everything", 2, "12,34", 5, 0, 5, NumKey::Character, ',', Done, ",", 1},
        {"no separator without decimals", 0, "12", 2, 2, 0, NumKey::Character, ',', Refuse, "12", 2},
        // The filter.
        {"letter", 2, "12", 2, 2, 0, NumKey::Character, 'a', Refuse, "12", 2},
        {"blank", 2, "12", 2, 2, 0, NumKey::Character, ' ', Refuse, "12", 2},
        {"plus", 2, "12", 2, 2, 0, NumKey::Character, '+', Refuse, "12", 2},
        {"control character", 2, "12", 2, 2, 0, NumKey::Character, '\x01', Refuse, "12", 2},
        {"digit over everything", 2, "12,34", 5, 0, 5, NumKey::Character, '7', Done, "7", 1},
        {"cut passes", 2, "12,34", 5, 0, 5, NumKey::Cut, 0, PassOn, "12,34", 5},
    };
    for (const KeyCase& c : cases) {
        station::NumEditText in{QString::fromLatin1(c.text), c.cursor, c.selStart, c.selLength};
        // The decimal separator is an argument, so this table does not depend on the global
        // separators.
        const NumKeyResult r = station::numEditKey(in, c.key, QLatin1Char(c.typed), c.decimals, QLatin1Char(','));
        EXPECT_EQ(r.action, c.action) << c.name;
        // A refused key leaves the edit untouched, so there is no resulting text to compare; the
        // after columns of such rows only document the state.
        if (r.action == Refuse)
            continue;
        EXPECT_EQ(r.edit.text, QString::fromLatin1(c.after)) << c.name;
        if (c.cursorAfter >= 0) {
            EXPECT_EQ(r.edit.cursor, c.cursorAfter) << c.name;
        }
    }
}

TEST(NumEditKeys, TextToValue)
{
    // Characters that are neither digits, a leading minus nor the first comma are skipped:
    // "1.234,56" loses its point, "12,3,4" reads as 12.34 and "a1b2" as 12. A text without digits
    // counts as 0, and so does the empty one.
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"1.234,56", 1234.56}, {"-12,5", -12.5}, {"12,3,4", 12.34}, {"-", 0},    {"", 0},
        {"-abc", 0},           {"a1b2", 12},     {",5", 0.5},       {"-0,0", 0}, {"007", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(station::numEditValue(QString::fromLatin1(c.text), QLatin1Char(',')), c.value) << c.text;
}

// ---- the widget ----

struct SeparatorsGuard
{
    // The member initialisers run before the constructor body, so they save the old separators
    // before these are replaced.
    QChar dec = station::decimalSeparator();
    QChar thou = station::thousandSeparator();
    SeparatorsGuard() { station::setSeparators(QLatin1Char(','), QLatin1Char('.')); }
    ~SeparatorsGuard() { station::setSeparators(dec, thou); }
};

// Fixture with two numeric edits and a plain one in a shown window. The plain edit gives the focus
// somewhere to go that has no range of its own.
class NumEditWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layout and the edits are children of the window, which deletes them. The window is
        // declared after the separators, so it is destroyed while they are still in force.
        auto* layout = new QVBoxLayout(&window);
        first = new TNumEdit(&window);
        second = new TNumEdit(&window);
        plain = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(plain);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus changes reach the widgets reliably only in an active window, so the test stops
        // here if the window does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    SeparatorsGuard separators;
    QDialog window;
    TNumEdit* first = nullptr;
    TNumEdit* second = nullptr;
    QLineEdit* plain = nullptr;
};

TEST_F(NumEditWidget, ShowsFixedWhileFocusedAndSeparatorsOtherwise)
{
    first->setValue(1234.5);
    // text() holds the form used for editing, with two decimals by default and no thousand
    // separator; displayText() is the form with the separator.
    EXPECT_EQ(first->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(first->displayText(), QStringLiteral("1.234,50"));
    first->setShowSeparator(false);
    EXPECT_EQ(first->displayText(), QStringLiteral("1234,50"));
    first->setDecimals(0);
    // 1234.5 rounds up to 1235; rounding halves to the even digit would give 1234.
    EXPECT_EQ(first->text(), QStringLiteral("1235"));
}

TEST_F(NumEditWidget, EnteringSelectsAllAndTypingReplaces)
{
    first->setValue(7);
    // setText leaves the single decimal as typed, so the "7,50" found later must come from the
    // rewrite on entering.
    first->setText(QStringLiteral("7,5")); // typed earlier, not yet rewritten
    // Moves the focus away first. If the edit already had it, setFocus would cause no entry and
    // nothing would be selected.
    plain->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(first->text(), QStringLiteral("7,50"));
    EXPECT_EQ(first->selectedText(), QStringLiteral("7,50"));
    // The first digit replaces the selected text, and the typed point becomes the comma in use.
    QTest::keyClicks(first, QStringLiteral("12.3"));
    EXPECT_EQ(first->text(), QStringLiteral("12,3"));
    EXPECT_DOUBLE_EQ(first->Value(), 12.3);
}

// Clicking normally places the caret and would undo a selection made on entry, so the first click
// has to be treated apart from later ones.
TEST_F(NumEditWidget, AClickIntoTheUnfocusedEditSelectsAll)
{
    first->setValue(42);
    plain->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(first->selectedText(), QStringLiteral("42,00"));
    // A second click, now focused, places the caret.
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    EXPECT_TRUE(first->selectedText().isEmpty());
}

TEST_F(NumEditWidget, RefusedKeysChangeNothing)
{
    first->setDecimals(1);
    first->setValue(12.3);
    first->setFocus(Qt::TabFocusReason);
    // Caret at the end with the one decimal used up: the 5 is refused. From position 3, before the
    // last digit, the same key overwrites the 3.
    first->setCursorPosition(4);
    QTest::keyClick(first, Qt::Key_5);
    EXPECT_EQ(first->text(), QStringLiteral("12,3"));
    first->setCursorPosition(3);
    QTest::keyClick(first, Qt::Key_5);
    EXPECT_EQ(first->text(), QStringLiteral("12,5"));
    QTest::keyClick(first, Qt::Key_A);
    EXPECT_EQ(first->text(), QStringLiteral("12,5"));
}

TEST_F(NumEditWidget, MinusTogglesTheSign)
{
    first->setDecimals(0);
    first->setValue(5);
    first->setFocus(Qt::TabFocusReason);
    // Clears the selection made on entering. With everything selected a minus would replace the
    // text by a lone "-" instead of toggling the sign.
    first->setCursorPosition(1);
    QTest::keyClick(first, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(first->Value(), -5);
    QTest::keyClick(first, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(first->Value(), 5);
    first->setValue(0);
    first->setCursorPosition(1);
    QTest::keyClick(first, Qt::Key_Minus);
    EXPECT_EQ(first->text(), QStringLiteral("0"));
}

// No minimum or maximum is set, so even a large negative value must let the focus go without a
// call to the handler.
TEST_F(NumEditWidget, NoRangeNeverRefusesTheExit)
{
    first->setValue(-99999);
    first->setFocus(Qt::TabFocusReason);
    int calls = 0;
    first->OnOutOfRange = [&](TNumEdit&) { ++calls; };
    plain->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(plain->hasFocus());
    EXPECT_EQ(calls, 0);
}

TEST_F(NumEditWidget, OutOfRangeKeepsTheFocus)
{
    first->setMinValue(1);
    first->setMaxValue(10);
    first->setValue(5);
    first->setFocus(Qt::TabFocusReason);
    int calls = 0;
    first->OnOutOfRange = [&](TNumEdit&) { ++calls; };
    // Leaving with 5, inside 1 to 10, shows that setting a range alone does not hold the focus.
    plain->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(plain->hasFocus()) << "in range";

    first->setFocus(Qt::TabFocusReason);
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("11"));
    // The typed 11 is above the maximum. The handler is called once, the focus comes back and the
    // text is selected, so the next digit typed replaces it.
    plain->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(first->selectedText(), first->text());
}

// Both edits hold 0, outside 1 to 10. Taking the focus back to the first makes the second lose it
// too; were that counted as an exit, the second would refuse in turn and the two would keep
// calling each other.
TEST_F(NumEditWidget, TwoRefusingEditsDoNotPullTheFocusBackAndForth)
{
    int firstCalls = 0, secondCalls = 0;
    for (TNumEdit* e : {first, second}) {
        e->setMinValue(1);
        e->setMaxValue(10);
        // Setting a value by code does not enforce the range; it is checked on leaving the edit.
        e->setValue(0);
    }
    first->OnOutOfRange = [&](TNumEdit&) { ++firstCalls; };
    second->OnOutOfRange = [&](TNumEdit&) { ++secondCalls; };
    first->setFocus(Qt::TabFocusReason);
    second->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

// Switching windows also takes the focus from the edit, but the user has not left the field within
// its own window. The value 0 is out of range, so a range check here would show up in calls.
TEST_F(NumEditWidget, AnotherWindowTakingTheFocusIsNotAnExit)
{
    first->setMinValue(1);
    first->setMaxValue(10);
    first->setValue(0);
    int calls = 0;
    first->OnOutOfRange = [&](TNumEdit&) { ++calls; };
    first->setFocus(Qt::TabFocusReason);
    QDialog other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(calls, 0);
}

} // namespace
