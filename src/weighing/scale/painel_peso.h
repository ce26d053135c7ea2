#pragma once

#include "weighing/scale/ciclo_pesagem.h"

#include <QObject>

class QLabel;
class QTimer;
class QWidget;

// The weight panel of the weighing screen: gross, tare and net weight, the net coloured by the
// weight state (red below the minimum, yellow moving, green stable), the lamp that says a weight
// can be taken, and the scale link's message while it is lost, or while it is open but no reading
// has come for the cycle's reading limit (a converter that answers in front of a dead indicator),
// and why a stable weight was not taken.
// It paints what the scale cycle reports and keeps no reading of its own.
class PainelPeso : public QObject
{
    Q_OBJECT
public:
    struct Controles
    {
        QLabel* bruto = nullptr;    // Label8
        QLabel* tara = nullptr;     // Label19
        QLabel* liquido = nullptr;  // Label22
        QWidget* lampada = nullptr; // LedConfirma: property "aceso" and its colour
        QLabel* conexao = nullptr;  // the lost link's message, hidden while the link is fine
    };

    PainelPeso(CicloPesagem& ciclo, const Controles& controles, QObject* parent = nullptr);

private:
    void mostra(const QString& bruto, const QString& tara, const QString& liquido);
    void colore(EstadoPeso estado, bool lampada);
    void repinta();
    void avisa(const QString& mensagem);
    void limpaAviso();
    void esqueceNaoTomado();

    Controles m_c;
    QTimer* m_silencio; // runs while the link is open; each arrival restarts it
    bool m_avisoSilencio = false;
    bool m_avisoNaoTomado = false; // the label says a stable weight was not taken
};
