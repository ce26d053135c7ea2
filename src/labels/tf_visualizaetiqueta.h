#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QStringList>

class QLabel;

// The labels the station would print, drawn as the printer draws them (one pixel a dot), so the
// operator can look at a label without printing it. Commands the drawing does not know are listed
// under the images.
class TF_VisualizaEtiqueta : public QDialog
{
    Q_OBJECT

public:
    // zpl: the labels as they would be sent; dpi: the station's printer resolution.
    TF_VisualizaEtiqueta(const QStringList& zpl, int dpi, QWidget* parent = nullptr);

    const QList<QImage>& imagens() const { return imagens_; }
    const QStringList& avisos() const { return avisos_; }

private:
    QList<QImage> imagens_;
    QStringList avisos_;
};
