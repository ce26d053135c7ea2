#pragma once

#include "devices/leitor_codigo_barras.h"
#include "devices/parametrizacao_periferico.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace station {
class LookupCombo;
} // namespace station

// The weighing screen's serial barcode reader: the operator scans classification cards, each of
// which selects one value of the carcass classification before the weight is taken.
// User-interface thread only.
class LeitorCartoes : public QObject
{
    Q_OBJECT
public:
    // What a card acts on.
    struct Alvos
    {
        station::LookupCombo* especie = nullptr;     // DBLookupComboBox1
        station::LookupCombo* destino = nullptr;     // DBLookupComboBox2
        station::LookupCombo* qualidade = nullptr;   // DBLookupComboBox3
        station::LookupCombo* tipificacao = nullptr; // DBLookupComboBox5
        QWidget* pesoPrimeiraBanda = nullptr;        // DBEdit2: the focus goes there after a card
    };

    // The screen shows the setup dialog over itself.
    explicit LeitorCartoes(QWidget* tela);

    void setAlvos(const Alvos& alvos) { alvos_ = alvos; }
    // The reader (ComDataPacket1): its codes come out of its codigoLido.
    station::LeitorCodigoBarras* leitor() const { return leitor_; }

    // Opens the station's reader when it has one whose port can be opened now; nothing is said when
    // it has none or it fails to open. An open reader stays as it is (its port is not free).
    void abre(const TParametrizacaoPeriferico& parametro);
    // "&Configurar &Leitor": the port set up by hand, its settings kept in PORT_LEITOR.INI, the
    // reader opened again; an error when it does not open.
    void configura(const TParametrizacaoPeriferico& parametro);
    // The screen closes: the reader too (its settings kept in PORT.INI, in its own section).
    void fecha();

    // A code read: the card it holds selects its lookup's key and the first weight gets the focus.
    // A card whose key is no number raises db::Error after the line was cleared. A code that comes
    // while a card is being handled (a dialog of the focus change runs the event loop) is dropped,
    // as the line is cleared after every card anyway.
    void trataCodigo(const QString& codigo, const QString& stringFimLeitor);

private:
    QPointer<QWidget> tela_;
    station::LeitorCodigoBarras* leitor_;
    Alvos alvos_;
    bool tratando_ = false;
};
