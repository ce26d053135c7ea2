#pragma once

#include "devices/decimal.h"
#include "devices/scale_number.h"
#include "support/decimal_text.h"
#include "screens/base/num_edit.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/scale/painel_peso.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <ostream>


// The positional frame of the simulator's default layout: STX, status (E stable, I in motion),
// seven digits with one implied decimal, ETX. tenths < 0 gives a weight field that is no number.
inline QByteArray quadro(qint64 tenths, bool estavel)
{
    QByteArray f("\x02");
    f += estavel ? 'E' : 'I';
    f += tenths < 0 ? QByteArray("12A4567") : QByteArray::number(tenths).rightJustified(7, '0');
    f += '\x03';
    return f;
}

// The frame settings that read quadro().
inline TParametrizacaoPeriferico parametroPosicional()
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 7;
    p.NumeroDecimais = 1;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    p.IntervaloPeso = 1;
    p.balancaComunicacao = QStringLiteral("S");
    return p;
}

// The weighing screen's part the cycle sees, with real widgets, and a record in edit.
struct CycleFixture
{
    CycleFixture()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             std::initializer_list<QWidget*>{Label8, Label19, Label22, LedConfirma, Aviso, CheckBox2, DBEdit2, DBEdit4, outro})
            layout->addWidget(w);
        Label8->setObjectName(QStringLiteral("Label8"));
        Label19->setObjectName(QStringLiteral("Label19"));
        Label22->setObjectName(QStringLiteral("Label22"));
        LedConfirma->setObjectName(QStringLiteral("LedConfirma"));
        DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
        DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
        DBEdit2->setDecimals(1);
        DBEdit4->setDecimals(1);
        CheckBox2->setChecked(true);
        window.show();
        QApplication::setActiveWindow(&window);

        TelaPesagem t;
        t.DBEdit2 = DBEdit2;
        t.DBEdit4 = DBEdit4;
        t.CheckBox2 = CheckBox2;
        t.registroEmEdicao = [this] { return emEdicao; };
        t.gravaPeso = [this](int banda, const station::Decimal& peso, const QString& modo) {
            ++escritas;
            (banda == 1 ? Peso : Peso2) = peso;
            (banda == 1 ? DBEdit2 : DBEdit4)->setValue(peso.toDouble());
            if (banda == 1)
                pesagem_unica = modo;
        };
        t.pesoPrimeiraBanda = [this] { return Peso; };
        t.pausaLeitura = [this] { return pausa_leitura; };
        t.ativarBalanca = [this] { return ativarBalanca; };
        t.atualizaParametrosPesagem = [this] { ++recargas; };
        ciclo.setTela(t);
        QObject::connect(&ciclo, &CicloPesagem::focoPedido, &ciclo,
                         [](QWidget* edit) { edit->setFocus(Qt::OtherFocusReason); });
        // As the screen does after a take: on to the edit of the half expected next.
        QObject::connect(&ciclo, &CicloPesagem::pesoTomado, &ciclo, [this](int banda) {
            tomadas << banda;
            if (CheckBox2->isChecked())
                (banda == 1 ? DBEdit4 : DBEdit2)->setFocus(Qt::OtherFocusReason);
        });
        QObject::connect(&ciclo, &CicloPesagem::pesoNaoTomado, &ciclo,
                         [this](const QString& motivo) { naoTomados << motivo; });
        ciclo.ConfiguraBalanca(parametroPosicional(), {});
        ciclo.PesoMinimo = dec("100");
        focus(DBEdit2);
    }

    void focus(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    QColor corLiquido() const { return Label22->palette().color(QPalette::Window); }

    void le(qint64 tenths, bool estavel) { ciclo.ProcessaStringBalanca(quadro(tenths, estavel)); }

    QWidget window;
    QLabel* Label8 = new QLabel;
    QLabel* Label19 = new QLabel;
    QLabel* Label22 = new QLabel;
    QLabel* LedConfirma = new QLabel;
    QLabel* Aviso = new QLabel; // the panel's line for the link's messages and weights not taken
    QCheckBox* CheckBox2 = new QCheckBox(QStringLiteral("&Pesagem Automática"));
    TNumEdit* DBEdit2 = new TNumEdit;
    TNumEdit* DBEdit4 = new TNumEdit;
    QLineEdit* outro = new QLineEdit;

    bool emEdicao = true;
    bool pausa_leitura = false;
    bool ativarBalanca = true;
    station::Decimal Peso;
    station::Decimal Peso2;
    QString pesagem_unica;
    int escritas = 0;
    QList<int> tomadas;      // the halves reported taken, in order
    QStringList naoTomados; // what the panel was told about weights not taken
    int recargas = 0;
    CicloPesagem ciclo;
    PainelPeso painel{ciclo, {Label8, Label19, Label22, LedConfirma, Aviso}};
};
