// The weighing screen's parameters: tare, weighing-parameter rows, slaughter records and the next
// slaughter sequence.
#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/query.h"
#include "weighing/core/pesagem_queries.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QComboBox>
#include <QLabel>

void TF_PesagemAbateDetalhe::AtualizaParametrosPesagem(bool atualizarTara)
{
    // Without the tare and without a weighing discount there is nothing else to reload.
    if (!atualizarTara)
        return;
    const QVariant grupo = Q_Especie->isOpen() && !Q_Especie->isEmpty()
                               ? Q_Especie->field(QStringLiteral("id_grupo_especie")).value()
                               : QVariant();
    auto leTara = [&] {
        qryTaraGrupoEspecie->close();
        qryTaraGrupoEspecie->setParam(QStringLiteral("id_grupo_especie"),
                                      grupo.isNull() ? QVariant() : QVariant(grupo.toLongLong()));
        qryTaraGrupoEspecie->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa());
        qryTaraGrupoEspecie->open();
    };
    if (Data_Base().inTransaction()) {
        // Inside a transaction (the host's) a failure must not leave it aborted: a savepoint.
        db::TransactionGuard transacao(Data_Base());
        leTara();
        transacao.commit();
    } else {
        // One read on an idle connection needs no transaction of its own.
        leTara();
    }
    // The species group's own tare wins over a typed one.
    if (!qryTaraGrupoEspecie->isEmpty())
        valorTara = regras::pesoDe(qryTaraGrupoEspecie->field(QStringLiteral("tara")).value());
    else if (taraInformada > 0)
        valorTara = regras::pesoDe(taraInformada);
    else
        valorTara = regras::pesoDe(parametro(QStringLiteral("tara_pesagem_carcaca")));
    SincronizaCiclo();
    // No weighing discount: the discount parameters are never read.
}

void TF_PesagemAbateDetalhe::CarregaPesoMinimo()
{
    const bool comEspecie = Q_Especie->isOpen() && !Q_Especie->isEmpty();
    PesoMinimo = comEspecie ? regras::pesoDe(Q_Especie->field(QStringLiteral("peso_minimo")).value()) : station::Decimal();
    pesagem = comEspecie ? Q_Especie->field(QStringLiteral("pesagem")).asString() : QString();
    SincronizaCiclo();
}

void TF_PesagemAbateDetalhe::Evento_AtualizaParametrosPesagem()
{
    // The banda B species shares the list, so it follows by itself.
    AtualizaParametrosPesagem();
    CarregaPesoMinimo();
}

void TF_PesagemAbateDetalhe::armaEventosEspecie()
{
    // The species lookups (lkEspecie and its banda B mirror) follow the list; every open and move of
    // the list reloads the species' weighing parameters. afterScroll also runs after an open with
    // rows, so an empty list alone reloads them on open.
    auto recarrega = [this] { Evento_AtualizaParametrosPesagem(); };
    Q_Especie->afterOpen = [recarrega](db::Query& q) {
        if (q.isEmpty())
            recarrega();
    };
    Q_Especie->afterScroll = [recarrega](db::Query&) { recarrega(); };
}

void TF_PesagemAbateDetalhe::AtualizaDadosPesagem()
{
    Q_RegistroAbate->close();
    Q_RegistroAbate->setParam(QStringLiteral("data_abate"), dataAbate());
    Q_RegistroAbate->setParam(QStringLiteral("id_lote_abate"), idLote());
    Q_RegistroAbate->open();
    existe_registro_abate = Q_RegistroAbate->field(QStringLiteral("QUANTIDADE")).asInteger() > 0;
    atualiza_especie_combo(1);
    PreCarregaClassificacao();
}

void TF_PesagemAbateDetalhe::AtualizaProximoRegistro()
{
    if (!Q_Principal->isOpen() || Q_Principal->isEmpty())
        return;
    Q_ProxRegistroAbate->close();
    Q_ProxRegistroAbate->setParam(QStringLiteral("DATA_ABATE"), dataAbate());
    Q_ProxRegistroAbate->setParam(QStringLiteral("id_lote_abate"), idLote());
    Q_ProxRegistroAbate->setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa());
    Q_ProxRegistroAbate->setParam(QStringLiteral("id_carcaca_pesagem"),
                                  Q_Principal->field(QStringLiteral("id_carcaca_pesagem")).asInteger());
    Q_ProxRegistroAbate->setParam(QStringLiteral("classificado_dif"), VerificaTerminalDIF ? 1 : 0);
    Q_ProxRegistroAbate->open();
    lblProxSeq->setText(Q_ProxRegistroAbate->isEmpty()
                            ? QString()
                            : Q_ProxRegistroAbate->field(QStringLiteral("SEQUENCIA_ABATE")).asString());
}
