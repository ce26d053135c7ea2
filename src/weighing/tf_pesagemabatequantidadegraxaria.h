#pragma once

#include "screens/base/detail_grid5.h"

class QLabel;
class QLineEdit;
class QToolButton;

// "Quantidade Graxaria": the lot's rendering head counts and species, male and female, edited in
// the lot list's current row (opened through AlteraRegistro, saved by "&Grava"). The species are
// chosen among those of that sex received for the lot's purchase order.
class TF_PesagemAbateQuantidadeGraxaria : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_PesagemAbateQuantidadeGraxaria(QWidget* parent = nullptr);
    ~TF_PesagemAbateQuantidadeGraxaria() override;

    QLabel* Label1 = nullptr;              // "Quantidade Macho"
    QLineEdit* EditQtdeMacho = nullptr;    // QTDE_GRAXA_BOI
    QLabel* Label2 = nullptr;              // "Quantidade Fêmea"
    QLineEdit* EditQtdeFemea = nullptr;    // QTDE_GRAXA_VACA
    QLabel* Label3 = nullptr;              // "Espécie Macho"
    QLineEdit* EditEspecieMacho = nullptr; // ID_ESPECIE_GRAXA_MACHO
    QToolButton* BtnEspecieMacho = nullptr;
    QLabel* LblDescEspecieMacho = nullptr; // DESC_ESPECIE_GRAXA_MACHO
    QLabel* Label4 = nullptr;              // "Espécie Fêmea"
    QLineEdit* EditEspecieFemea = nullptr; // ID_ESPECIE_GRAXA_FEMEA
    QToolButton* BtnEspecieFemea = nullptr;
    QLabel* LblDescEspecieFemea = nullptr; // DESC_ESPECIE_GRAXA_FEMEA

    // The species lookup of one sex ('M' or 'F'); a chosen code goes into the record.
    void BtnEspecieClick(const QString& sexo);
    // Leaving a species edit: its description for that id among the species of its sex.
    void EditEspecieExit(const QString& sexo);

protected:
    void FormShow() override;
    bool FormKeyPress(QKeyEvent* event) override;
    void retranslateUi() override;

private:
    struct Especie
    {
        QLineEdit* edit;
        QLabel* descricao;
        const char* campoId;
        const char* campoDescricao;
    };
    Especie especie(const QString& sexo) const;
    void mostraRegistro();
    void gravaCampo(const char* campo, const QString& texto, bool nuloQuandoZero);

    bool mostrando_ = false;
};
