#pragma once

#include <QDialog>

class QLabel;
class QPrinter;
class QPushButton;
class QTableView;

namespace db {
class Query;
class QueryModel;
} // namespace db

// The accounting inconsistencies of this connection (vegra_fis.inconsistencia_contabilizacao),
// read-only, with their count and a printed list. Shown by the error dialog after an accounting
// failure.
class TF_ProcessarContabilizacaoInconsistencia : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // (Re)reads the list.
    void abreLista();
    // The page report of the list, on any printer (a PDF file included).
    void imprime(QPrinter& printer);

    db::Query* const Q_Inconsistencias;
    db::QueryModel* const modelo;
    QTableView* const Grid;
    QLabel* const Label_Total;
    QPushButton* const B_Imprime;

public slots:
    void B_ImprimeClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void atualizaTotal();
};
