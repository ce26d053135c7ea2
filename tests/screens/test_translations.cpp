/*
 * Checks that texts change on screens already open and are right from the start on screens built
 * later. A dispatcher switches the language, and the tests then read captions, hints and messages.
 * Both tests finish in language 1, so that later tests do not inherit another one.
 */
#include "data/language.h"
#include "screen_test_util.h"
#include "screens/base/consult_form5.h"
#include "screens/base/detail_grid5.h"
#include "screens/base/mensagem_padrao.h"
#include "screens/base/pesquisa_global5.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

struct LanguageCase
{
    int language;
    const char* sair;
    const char* sairHint;
    const char* ids1;
    const char* lookupTitle;
    const char* contains;
};

TEST(Translations, OpenScreensFollowTheLanguage)
{
    // Built before the switches, so new texts can come only from the language change. Only detail
    // is shown; the other two cover hidden screens.
    TF_DetailGrid5 detail;
    TF_Consult_Form5 consult;
    TF_PesquisaGlobal5 lookup;
    detail.show();
    const LanguageCase cases[] = {
        {3, "E&xit", "Close the window", "Do you save record?", "Search ", "Contains"},
        {2, "&Salir", "Cerrar la ventana", "Desea gravar el registro?", "Búsqueda ", "Conteniendo"},
        {1, "&Sair", "Fechar a janela", "Dados alterados. Deseja gravar o registro?", "Pesquisa ", "Contendo"},
    };
    station::LanguageDispatcher dispatcher;
    for (const LanguageCase& c : cases) {
        dispatcher.setActiveLanguage(c.language);
        QCoreApplication::processEvents(); // LanguageChange reaches hidden screens too
        EXPECT_EQ(detail.B_Sair->text(), QString::fromUtf8(c.sair)) << c.language;
        EXPECT_EQ(consult.B_Sair->toolTip(), QString::fromUtf8(c.sairHint)) << c.language;
        EXPECT_EQ(TF_DetailGrid5::IDS_1(), QString::fromUtf8(c.ids1)) << c.language;
        EXPECT_EQ(lookup.windowTitle(), QString::fromUtf8(c.lookupTitle)) << c.language;
        // The item is found by its data, which stays "Contendo" in each language while the visible
        // text changes.
        const int contains = lookup.ComboBox2->findData(QStringLiteral("Contendo"));
        EXPECT_EQ(lookup.ComboBox2->itemText(contains), QString::fromUtf8(c.contains)) << c.language;
    }
}

TEST(Translations, ANewScreenStartsInTheActiveLanguage)
{
    station::LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(3);
    TF_DetailGrid5 detail;
    EXPECT_EQ(detail.B_Grava->text(), QStringLiteral("&Save"));
    EXPECT_EQ(TF_DetailGrid5::IDS_0(), QStringLiteral("Do you delete record?"));
    TF_MensagemPadrao message;
    EXPECT_EQ(message.btnSim->text(), QStringLiteral("&Yes"));
    // The active language outlives the local screens, so it is put back by hand.
    dispatcher.setActiveLanguage(1);
}

} // namespace
