// The weighing screen's label reprint and the graphic packages of its label layouts.
#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "weighing/after/etiquetas_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/tf_pesagemabatedetalhesegundavia.h"

#include <QToolButton>

namespace {

// A layout parameter as a number for the value list; an empty one is 0.
QVariant numeroDoLayout(const QVariant& valor)
{
    return QVariant(valor.isNull() ? 0.0 : valor.toDouble());
}

} // namespace

// The query takes its layouts from vegra.clausula_in under key 33, the key AbreGraficosEtiqueta
// passes when it rewrites that list, so both places must change together. DISTINCT keeps a package
// used by both layouts from appearing twice.
void TF_PesagemAbateDetalhe::criaSegundaViaGraficos()
{
    Q_GRF = new db::Query(&Data_Base(), QStringLiteral("Q_GRF"), this);
    Q_GRF->setSql(QStringLiteral("SELECT DISTINCT p.id_pacote_grf, p.descricao\n"
                                 "  FROM vegra_ven.layout_exp_grf lg\n"
                                 "  JOIN vegra_pcp.pacote_grf p ON p.id_pacote_grf = lg.id_pacote_grf\n"
                                 " WHERE lg.id_layout_exp IN (SELECT numero FROM vegra.clausula_in WHERE chave = 33)\n"
                                 " ORDER BY p.id_pacote_grf"));
    connect(btnSegundaVia, &QToolButton::clicked, this, [this] { station::guard([this] { btnSegundaViaClick(); }); });
    connect(btnCarregarGRF, &QToolButton::clicked, this, [this] { station::guard([this] { btnCarregarGRFClick(); }); });
}

void TF_PesagemAbateDetalhe::btnSegundaViaClick()
{
    // The label's layout and port as the plant has them now.
    recarregaParametros();
    TF_PesagemAbateDetalheSegundaVia dialogo(this);
    dialogo.codigoEmpresa = codigoEmpresa();
    dialogo.dataAbate = QDateTime(dataAbate(), QTime(0, 0));
    // The two callbacks run on this screen when the dialog calls them, while the layout and port
    // are read once here, after the refresh above. They capture this, which is sound because the
    // dialog is a local that ends with this method.
    dialogo.impressao.rastreadaSimultanea = [this] { return ImprimirEtiquetaRastreadaSimultanea(); };
    dialogo.impressao.idLayout = parametro(QStringLiteral("id_layout_etq_abate"));
    dialogo.impressao.porta = parametro(QStringLiteral("porta_impressao_etq_abate")).toString();
    dialogo.impressao.classificacaoFinal = [this](double idCarcaca) {
        return etiquetas_->classificacaoFinal(parametrosEtiquetas(), localEtiquetas(), idCarcaca);
    };
    dialogs::exec(dialogo);
}

void TF_PesagemAbateDetalhe::AbreGraficosEtiqueta()
{
    // The order matters: the key list is emptied and refilled while the query is closed, so that
    // the open below selects by the current two layouts.
    Q_GRF->close();
    ApagaClausulaIn(33);
    GravaClausulaIn(33, numeroDoLayout(parametro(QStringLiteral("id_layout_etq_abate"))));
    GravaClausulaIn(33, numeroDoLayout(parametro(QStringLiteral("layout_etiqueta_classificacao"))));
    Q_GRF->open();
}
