// The weighing screen's summaries of the lot and the day, their panels and the carcass grid's
// header panels.
#include "data/number_format.h"
#include "data/query.h"
#include "data/query_model.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/core/weighing_log.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Gives an empty string for a closed or empty query, so a label goes blank instead of reading a
// field where there is no current row.
QString texto(db::Query* query, const char* campo)
{
    if (!query->isOpen() || query->isEmpty())
        return QString();
    return db::valueText(query->field(QString::fromUtf8(campo)).value());
}

// Closes before binding, so the query runs again with the new values instead of keeping the old
// rows. Names pass through fromLatin1 and must stay plain Latin-1.
void reabre(db::Query* query, const std::vector<std::pair<const char*, QVariant>>& parametros)
{
    query->close();
    for (const auto& [nome, valor] : parametros)
        query->setParam(QString::fromLatin1(nome), valor);
    query->open();
}

// Pixel widths that ConfiguraResumos fixes for each panel except the last visible one, which
// stretches instead.
constexpr int kLarguraResumo = 280;
constexpr int kLarguraSexo = 370;

} // namespace

// Every query is reopened before any label is filled, because texto() reads the current row of
// Q_Total and Q_TotalDia. Filling labels earlier would show the figures of the previous lot or
// day.
void TF_PesagemAbateDetalhe::AtualizaGrids()
{
    const qlonglong idDoLote = idLote();
    reabre(Q_Tipificacao,
           {{"id_lote_abate", idDoLote},
            {"utiliza_desclassificacao_banda", parametroInteiro(QStringLiteral("utiliza_desclassificacao_banda"))}});
    reabre(Q_Classificacao, {{"id_lote_abate", idDoLote}});
    reabre(Q_Total, {{"id_lote_abate", idDoLote}, {"QUANTIDADE", this->lote().cabecas}});
    reabre(Q_TotalDia, {{"data_abate", dataAbate()},
                        {"id_linha_producao", this->lote().idLinhaProducao}});
    reabre(Q_Media, {{"id_lote_abate", idDoLote}});
    reabre(Q_MediaSexo, {{"id_lote_abate", idDoLote}});
    // Called by hand after the reopen, to put the one-decimal formatter on the model behind the
    // sex grid.
    Q_MediaSexoAfterOpen();
    reabre(Q_Nomenclatura, {{"id_lote_abate", idDoLote}});

    DBTextPesadas->setText(texto(Q_Total, "Pesadas"));
    // The head count comes from the lot itself, the same number that was bound to Q_Total as
    // QUANTIDADE.
    DBTextCabecas->setText(contexto_ ? QString::number(this->lote().cabecas) : QString());
    DBTextRestantes->setText(texto(Q_Total, "Restantes"));
    DBTextGraxaria->setText(texto(Q_Total, "Graxaria"));
    DBTextPesadasDia->setText(texto(Q_TotalDia, "PESADAS"));
    DBTextCabecasDia->setText(texto(Q_TotalDia, "CABECAS"));
    DBTextRestantesDia->setText(texto(Q_TotalDia, "RESTANTES"));
    DBTextGraxariaDia->setText(texto(Q_TotalDia, "GRAXARIA"));
}

// Shows or hides each summary panel by its parameter (1 shows it), then shares out the width in
// two passes: the first finds the last panel still shown, the second sizes them all. pnlResumoLote
// is skipped in both and keeps its own size.
void TF_PesagemAbateDetalhe::ConfiguraResumos()
{
    try {
        pnlTipificacao->setVisible(parametroInteiro(QStringLiteral("exibir_resumo_abate_destino")) == 1);
        pnlClassificacao->setVisible(parametroInteiro(QStringLiteral("exibir_resumo_abate_peso")) == 1);
        pnlEspecie->setVisible(parametroInteiro(QStringLiteral("exibir_resumo_abate_especie")) == 1);
        pnlSexo->setVisible(parametroInteiro(QStringLiteral("exibir_resumo_abate_sexo")) == 1);
        pnlNomenclatura->setVisible(parametroInteiro(QStringLiteral("exibir_resumo_abate_classif")) == 1);

        auto* layout = qobject_cast<QHBoxLayout*>(Panel2->layout());
        QFrame* ultimo = nullptr;
        for (int i = 0; layout && i < layout->count(); ++i) {
            auto* painel = qobject_cast<QFrame*>(layout->itemAt(i)->widget());
            // isHidden() tells whether the panel itself was hidden. isVisible() would also be
            // false while the parent window is not yet on screen, and no panel would be found.
            if (painel && painel != pnlResumoLote && !painel->isHidden())
                ultimo = painel;
        }
        for (int i = 0; layout && i < layout->count(); ++i) {
            auto* painel = qobject_cast<QFrame*>(layout->itemAt(i)->widget());
            if (!painel || painel == pnlResumoLote)
                continue;
            if (painel == ultimo) {
                // The last visible panel fills the rest of the width.
                painel->setMinimumWidth(0);
                // setFixedWidth sets both the minimum and the maximum, so a panel fixed by an
                // earlier run can grow again only once both limits are lifted.
                painel->setMaximumWidth(QWIDGETSIZE_MAX);
                layout->setStretchFactor(painel, 1);
            } else {
                painel->setFixedWidth(painel == pnlSexo ? kLarguraSexo : kLarguraResumo);
                layout->setStretchFactor(painel, 0);
            }
        }
    } catch (const std::exception& e) {
        // A summary laid out wrongly must not keep the screen from opening.
        qCWarning(lcWeighing) << "summary panels:" << e.what();
    }
}

// Places the two header panels over grid columns 1-4 and 5-8. With column 0 at 40 pixels and the
// others at 60, Panel4 starts at 55 and is 243 wide, and Panel5 starts at 300. Panel5 is placed
// from Panel4's new geometry, so Panel4 must be set first.
void TF_PesagemAbateDetalhe::AlinhaCabecalhosCarcaca()
{
    auto w = [this](int coluna) { return DBGrid1->columnWidth(coluna); };
    Panel4->move(w(0) + 15, Panel4->y());
    Panel4->setFixedWidth(w(1) + w(2) + w(3) + w(4) + 3);
    Panel5->move(Panel4->x() + Panel4->width() + 2, Panel5->y());
    Panel5->setFixedWidth(w(5) + w(6) + w(7) + w(8) + 3);
}

void TF_PesagemAbateDetalhe::Q_PrincipalAfterOpen()
{
    DS_Principal->displayText = [](int, const QString& campo, const QVariant& valor) -> QString {
        if (valor.isNull())
            return QString();
        if (campo == QLatin1String("Total") || campo == QLatin1String("Peso") || campo == QLatin1String("Peso2"))
            return station::formatNumber(valor.toDouble(), 1);
        // Pads carcass numbers with zeros to four digits: 42 shows as 0042, while 12345 keeps its
        // five digits.
        if (campo == QStringLiteral("Número Carcaça1") || campo == QStringLiteral("Número Carcaça2"))
            return QStringLiteral("%1").arg(valor.toLongLong(), 4, 10, QLatin1Char('0'));
        return db::valueText(valor);
    };
    AlinhaCabecalhosCarcaca();
}

void TF_PesagemAbateDetalhe::Q_MediaSexoAfterOpen()
{
    auto* modelo = qobject_cast<db::QueryModel*>(grdResumoSexo->model());
    if (!modelo)
        return;
    // Null averages skip the number format and go to db::valueText, so they do not appear as 0.0.
    modelo->displayText = [](int, const QString& campo, const QVariant& valor) -> QString {
        if (!valor.isNull() && (campo == QLatin1String("MEDIA_KG") || campo == QLatin1String("KG") ||
                                campo == QLatin1String("MEDIA_ARROBA")))
            return station::formatFixed(valor.toDouble(), 1);
        return db::valueText(valor);
    };
}

void TF_PesagemAbateDetalhe::LiberaMemoria()
{
#ifdef __GLIBC__
    // Hands free heap memory back to the system; the call exists only in glibc, hence the guard.
    malloc_trim(0);
#endif
    // Runs pending events before returning, so slots and timers may fire inside this call and
    // change the screen's state under the caller.
    QCoreApplication::processEvents();
}
