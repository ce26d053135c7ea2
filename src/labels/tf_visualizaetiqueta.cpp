#include "labels/tf_visualizaetiqueta.h"

#include "labels/zpl_preview.h"

#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QPixmap>
#include <QPromise>
#include <QScrollArea>
#include <QThreadPool>
#include <QVBoxLayout>
#include <memory>

namespace {

using Previas = QList<station::ZplPreview>;

// All the labels on the thread pool within one deadline. The work ends on its own even when the
// dialog is gone first: its watcher goes with the dialog and the result is dropped.
QFuture<Previas> desenhaNoPool(const QStringList& zpl, int dpi)
{
    // The pool takes a copyable task; the promise is not.
    auto promessa = std::make_shared<QPromise<Previas>>();
    QFuture<Previas> futuro = promessa->future();
    promessa->start();
    QThreadPool::globalInstance()->start([promessa, zpl, dpi] {
        const QDeadlineTimer prazo(station::previewBudgetMs);
        Previas previas;
        for (const QString& etiqueta : zpl)
            previas << station::previewZpl(etiqueta.toUtf8(), dpi, {100, 60}, prazo);
        promessa->addResult(previas);
        promessa->finish();
    });
    return futuro;
}

} // namespace

TF_VisualizaEtiqueta::TF_VisualizaEtiqueta(const QStringList& zpl, int dpi, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_VisualizaEtiqueta"));
    setWindowTitle(tr("Visualizar Etiqueta"));
    conteudo_ = new QWidget;
    imagensLayout_ = new QVBoxLayout(conteudo_);
    desenhandoRotulo_ = new QLabel(tr("Desenhando a etiqueta..."));
    desenhandoRotulo_->setObjectName(QStringLiteral("lblDesenhando"));
    imagensLayout_->addWidget(desenhandoRotulo_);
    auto* rolagem = new QScrollArea;
    rolagem->setWidget(conteudo_);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rolagem);
    layout->addWidget(botoes);
    resize(900, 700);

    auto* vigia = new QFutureWatcher<Previas>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia] {
        // No result only if the drawing failed outright; the dialog then shows no image.
        mostra(vigia->future().resultCount() > 0 ? vigia->result() : Previas());
    });
    vigia->setFuture(desenhaNoPool(zpl, dpi));
}

void TF_VisualizaEtiqueta::mostra(const QList<station::ZplPreview>& previas)
{
    desenhandoRotulo_->hide();
    for (const station::ZplPreview& p : previas) {
        imagens_ << p.image;
        for (const QString& aviso : p.warnings)
            if (!avisos_.contains(aviso))
                avisos_ << aviso;
        auto* imagem = new QLabel;
        imagem->setPixmap(QPixmap::fromImage(p.image));
        imagem->setFrameShape(QFrame::Box);
        imagensLayout_->addWidget(imagem);
    }
    if (!avisos_.isEmpty()) {
        auto* avisos = new QLabel(avisos_.join(QLatin1Char('\n')));
        avisos->setObjectName(QStringLiteral("lblAvisos"));
        imagensLayout_->addWidget(avisos);
    }
    conteudo_->adjustSize();
    desenhando_ = false;
    emit desenhada();
}
