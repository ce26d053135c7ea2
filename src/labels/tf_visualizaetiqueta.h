#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QStringList>

class QLabel;
class QVBoxLayout;
namespace station {
struct ZplPreview;
}

// The labels the station would print, drawn as the printer draws them (one pixel a dot), so the
// operator can look at a label without printing it. Commands the drawing does not know are listed
// under the images. The drawing runs on a worker thread with a deadline, so a long or malformed
// label never holds the screen: the dialog says it is drawing until the images arrive.
class TF_VisualizaEtiqueta : public QDialog
{
    Q_OBJECT

public:
    // zpl: the labels as they would be sent; dpi: the station's printer resolution.
    TF_VisualizaEtiqueta(const QStringList& zpl, int dpi, QWidget* parent = nullptr);

    bool desenhando() const { return desenhando_; }
    // Empty while drawing.
    const QList<QImage>& imagens() const { return imagens_; }
    const QStringList& avisos() const { return avisos_; }

signals:
    // The images and warnings are on the screen.
    void desenhada();

private:
    void mostra(const QList<station::ZplPreview>& previas);

    QLabel* desenhandoRotulo_ = nullptr;
    QVBoxLayout* imagensLayout_ = nullptr;
    QWidget* conteudo_ = nullptr;
    bool desenhando_ = true;
    QList<QImage> imagens_;
    QStringList avisos_;
};
