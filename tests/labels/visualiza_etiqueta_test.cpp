// The "Ver Etiqueta" dialog draws its labels off the screen thread: it comes up at once saying it is
// drawing, and shows the images and warnings when they arrive through the event loop.
#include "labels/tf_visualizaetiqueta.h"
#include "support/run_until.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(VisualizaEtiqueta, ShowsDrawingUntilTheLabelsArriveThenTheImagesAndWarnings)
{
    const QStringList zpl = {
        QStringLiteral("^XA^PW200^LL120^FO0,0^GB50,50,50^FS^XZ"),
        QStringLiteral("^XA^PW300^LL100^FO0,0^A0N,20,20^FD") + QString(100'000, u'X') + QStringLiteral("^FS^ZZ^XZ"),
    };
    TF_VisualizaEtiqueta tela(zpl, 203);
    tela.show();
    // Nothing is drawn on the screen thread: until the event loop runs, the dialog is only drawing.
    auto* desenhando = tela.findChild<QLabel*>(QStringLiteral("lblDesenhando"));
    ASSERT_NE(desenhando, nullptr);
    EXPECT_TRUE(tela.desenhando());
    EXPECT_TRUE(desenhando->isVisible());
    EXPECT_TRUE(tela.imagens().isEmpty());

    int sinais = 0;
    QObject::connect(&tela, &TF_VisualizaEtiqueta::desenhada, [&] { ++sinais; });
    ASSERT_TRUE(runUntil([&] { return !tela.desenhando(); }, 30000));
    EXPECT_EQ(sinais, 1);
    EXPECT_FALSE(desenhando->isVisible());
    ASSERT_EQ(tela.imagens().size(), 2);
    EXPECT_EQ(tela.imagens()[0].size(), QSize(200, 120));
    EXPECT_EQ(tela.imagens()[1].size(), QSize(300, 100));
    EXPECT_EQ(qGray(tela.imagens()[0].pixel(10, 10)), 0);
    // The long field's bound and the unknown command are both told, under the images.
    const QString avisos = tela.avisos().join(u'\n');
    EXPECT_TRUE(avisos.contains(QLatin1String("field data longer than"))) << avisos.toStdString();
    EXPECT_TRUE(avisos.contains(QLatin1String("^ZZ not supported"))) << avisos.toStdString();
    auto* rotulo = tela.findChild<QLabel*>(QStringLiteral("lblAvisos"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), avisos);
    int comImagem = 0;
    for (QLabel* l : tela.findChildren<QLabel*>())
        comImagem += !l->pixmap().isNull();
    EXPECT_EQ(comImagem, 2);
}

// Closed before its drawing arrives: the worker ends on its own and its result goes nowhere (under
// the sanitizers a use after free would fail here).
TEST(VisualizaEtiqueta, ClosingBeforeTheDrawingArrivesIsSafe)
{
    const QString longa = QStringLiteral("^XA^FO0,0^A0N,30,30^FB700,50^FD") + QString(50'000, u'W') + QStringLiteral("^FS^XZ");
    for (int i = 0; i < 3; ++i) {
        auto tela = std::make_unique<TF_VisualizaEtiqueta>(QStringList{longa, longa}, 300);
        tela->show();
        tela.reset();
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    // A dialog opened after them still draws.
    TF_VisualizaEtiqueta tela({QStringLiteral("^XA^PW100^LL100^FO0,0^GB10,10,10^FS^XZ")}, 203);
    ASSERT_TRUE(runUntil([&] { return !tela.desenhando(); }, 30000));
    ASSERT_EQ(tela.imagens().size(), 1);
    EXPECT_EQ(tela.imagens()[0].size(), QSize(100, 100));
}

} // namespace
