#include "labels/tf_visualizaetiqueta.h"

#include "labels/zpl_preview.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

TF_VisualizaEtiqueta::TF_VisualizaEtiqueta(const QStringList& zpl, int dpi, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_VisualizaEtiqueta"));
    setWindowTitle(tr("Visualizar Etiqueta"));
    auto* conteudo = new QWidget;
    auto* imagens = new QVBoxLayout(conteudo);
    for (const QString& etiqueta : zpl) {
        const station::ZplPreview p = station::previewZpl(etiqueta.toUtf8(), dpi);
        imagens_ << p.image;
        for (const QString& aviso : p.warnings)
            if (!avisos_.contains(aviso))
                avisos_ << aviso;
        auto* imagem = new QLabel;
        imagem->setPixmap(QPixmap::fromImage(p.image));
        imagem->setFrameShape(QFrame::Box);
        imagens->addWidget(imagem);
    }
    if (!avisos_.isEmpty()) {
        auto* avisos = new QLabel(avisos_.join(QLatin1Char('\n')));
        avisos->setObjectName(QStringLiteral("lblAvisos"));
        imagens->addWidget(avisos);
    }
    auto* rolagem = new QScrollArea;
    rolagem->setWidget(conteudo);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rolagem);
    layout->addWidget(botoes);
    resize(900, 700);
}
