/*
 * Checks that the language chosen for the station reaches the texts on screen. A
 * LanguageDispatcher installs translations for the whole application, so lookups through
 * QCoreApplication and screens that are already open change together, and its end restores
 * Portuguese. The last test covers the grid texts, which come from a separate ini file that the
 * data module loads and station::gridText reads, falling back to a default given by the caller.
 */
#include "data/datamodule.h"
#include "data/language.h"
#include "lots/tf_pesagemabate.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Asks the installed translators directly, independently of any widget. When none has an entry, Qt
// returns the source text, which is Portuguese.
QString titleOfTheList()
{
    return QCoreApplication::translate("TF_PesagemAbate", "Pesagem da Carcaça");
}

TEST(LanguageDispatcher, SwitchesTheTranslationsOfOpenScreens)
{
    station::LanguageDispatcher dispatcher;
    EXPECT_EQ(station::LanguageDispatcher::languageNames(), (QStringList{"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    // Never shown: its window title has to follow the language even so.
    TF_PesagemAbate open;
    int changed = 0;
    QObject::connect(&dispatcher, &station::LanguageDispatcher::activeLanguageChanged, [&] { ++changed; });

    dispatcher.setActiveLanguage(1); // the same value: nothing happens
    EXPECT_EQ(changed, 0);

    const struct
    {
        // The number asked for, next to the one that must result. Numbers outside 1 to 3, such as
        // 7, 0 and -1, end up as 1.
        int language;
        int active;
        const char* title;
    } steps[] = {
        {3, 3, "Carcass Weighing"}, {2, 2, "Pesaje de la Canal"}, {7, 1, "Pesagem da Carcaça"},
        {3, 3, "Carcass Weighing"}, {0, 1, "Pesagem da Carcaça"}, {-1, 1, "Pesagem da Carcaça"},
    };
    for (const auto& s : steps) {
        dispatcher.setActiveLanguage(s.language);
        EXPECT_EQ(dispatcher.activeLanguage(), s.active) << s.language;
        EXPECT_EQ(titleOfTheList(), QString::fromUtf8(s.title)) << s.language;
        EXPECT_EQ(open.windowTitle(), QString::fromUtf8(s.title)) << s.language;
    }
    // The changes are 1 to 3, 3 to 2, 2 to 1 (asked as 7), 1 to 3 and 3 to 1 (asked as 0).
    EXPECT_EQ(changed, 5); // -1 while already Portuguese changes nothing
}

// Qt's own texts (the standard buttons of a dialog) follow the station's language, Portuguese
// included.
TEST(LanguageDispatcher, QtsOwnTextsFollowTheLanguage)
{
    station::LanguageDispatcher dispatcher;
    // Qt's source texts are English, so unlike the station's own screens, Portuguese needs a
    // loaded translation here too.
    const auto fechar = [] { return QCoreApplication::translate("QPlatformTheme", "Close"); };
    EXPECT_EQ(fechar(), QStringLiteral("Fechar"));
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(fechar(), QStringLiteral("Cerrar"));
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(fechar(), QStringLiteral("Close"));
    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(fechar(), QStringLiteral("Fechar"));
}

TEST(LanguageDispatcher, GoingAwayLeavesPortuguese)
{
    {
        // The inner block destroys the dispatcher while English is active, which must take its
        // translations away.
        station::LanguageDispatcher dispatcher;
        dispatcher.setActiveLanguage(3);
        EXPECT_EQ(titleOfTheList(), QStringLiteral("Carcass Weighing"));
    }
    EXPECT_EQ(titleOfTheList(), QStringLiteral("Pesagem da Carcaça"));
}

TEST(GridTexts, TheSecondLanguageOfTheFileIsUsed)
{
    const QByteArray ini = "; DevExpress\n[1033]\nscxGridNoDataInfoText=<No data to display>\n"
                           "[1046]\nscxGridNoDataInfoText=<Nenhum registro>\nscxGridFooterCount=Registros:\n"
                           "[1034]\nscxGridNoDataInfoText=<Sin datos>\n";
    const auto sections = station::GridTexts::parseSections(ini);
    // Sections keep the order of the file, and the comment line ahead of them adds none. Order
    // matters because the second section is the one used.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].first, QStringLiteral("1033"));
    EXPECT_EQ(sections[1].first, QStringLiteral("1046"));
    EXPECT_EQ(sections[1].second.value("scxGridNoDataInfoText"), QStringLiteral("<Nenhum registro>"));

    // Written by a Windows editor: UTF-16 with its mark.
    const QString path = station::gridTextsFilePath();
    QFile file(path);
    file.remove(); // left by an interrupted run
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // The replacement adds an accented letter, so the later comparison also fails if the file is
    // decoded wrongly.
    file.write(toUtf16(QString::fromUtf8(ini).replace("<Nenhum registro>", "<Não há registros>")));
    file.close();

    EXPECT_EQ(station::gridText("scxGridNoDataInfoText", "<vazio>"), QStringLiteral("<vazio>")); // no data module
    {
        TDataModule_Library module;
        EXPECT_EQ(station::gridText("scxGridNoDataInfoText", "<vazio>"), QStringLiteral("<Não há registros>"));
        EXPECT_EQ(station::gridText("scxGridFooterCount", "Total:"), QStringLiteral("Registros:"));
        // A key missing from the section gives the caller's default.
        EXPECT_EQ(station::gridText("scxOutra", "padrão"), QStringLiteral("padrão"));
    }
    file.remove();
    // The earlier module is already gone, so this one starts afresh, finds no file and must cope
    // with that.
    TDataModule_Library withoutFile;
    EXPECT_TRUE(withoutFile.cxLocalizer.isEmpty());
}

} // namespace
