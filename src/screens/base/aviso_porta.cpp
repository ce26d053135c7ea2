/*
 * Runs the station's port routines and hands back their ok unchanged, first showing the warning
 * box when a routine failed and gave a text; without a text, false comes back with no box.
 */
#include "screens/base/aviso_porta.h"

#include "screens/base/dialogs.h"

namespace {

bool avisa(const station::ResultadoPorta& resultado)
{
    if (!resultado.ok && !resultado.aviso.isEmpty())
        dialogs::message(resultado.aviso, dialogs::Icon::Warning, dialogs::Button::Ok,
                         station::tituloAdvertenciaPorta());
    return resultado.ok;
}

} // namespace

bool AbrePortaComunicacao(QObject* componente, const TParametrizacaoPeriferico& parametro)
{
    return avisa(station::abrePortaComunicacao(componente, parametro));
}

bool VerificaConexaoSocket(QTcpSocket& cliente)
{
    return avisa(station::verificaConexaoSocket(cliente));
}
