#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace station {

class DeviceLink;

// A Tru-Test indicator answers only when asked: the poller writes "{RW}" on the scale's link at a
// fixed interval while the link is open (a closed or reconnecting link skips the round). The
// answers come back through the link's normal reading path. It runs on a timer of the link's own
// thread, so the port is only ever written where it lives and a stop takes effect at once.
class TTruTest : public QObject
{
    Q_OBJECT
public:
    // SolicitarPesagens: polling starts at once; a negative interval counts as 0 (back to back).
    TTruTest(DeviceLink& link, int tempoMilissegundos, QObject* parent = nullptr);

    static QByteArray requisicao() { return QByteArrayLiteral("{RW}"); }

    // No request is written after this returns.
    void termina();
    bool processoTerminado() const { return m_terminado; }
    int intervalo() const { return m_timer.interval(); }
    // Requests written so far.
    qint64 solicitacoes() const { return m_solicitacoes; }

private:
    void solicita();

    DeviceLink& m_link;
    QTimer m_timer;
    bool m_terminado = false;
    qint64 m_solicitacoes = 0;
};

} // namespace station
