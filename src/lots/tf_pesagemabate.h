#pragma once

#include "lots/lot_rules.h"
#include "lots/tcf_pesagemabate.h"
#include "weighing/core/lote_contexto.h"

#include <QDate>
#include <QPointer>
#include <exception>
#include <memory>

class tKorbanelApi;

// The slaughter-lot list of a day and a production line: the lots coloured by weighing progress,
// the weighing screen of the selected lot, and the closing and re-opening of a lot's weighing.
// It hands the weighing screen the current lot, company, line, station and date in a lot context.
// There is at most one at a time (F_PesagemAbate).
class TF_PesagemAbate : public TCF_PesagemAbate
{
    Q_OBJECT
public:
    explicit TF_PesagemAbate(QWidget* parent = nullptr);
    ~TF_PesagemAbate() override;

    // The station name (upper case).
    QString ComputerName;
    // The station has a scale-parameter row for the selected line's company.
    bool parametrizado = false;
    // The station parameter TERMINAL_DIF (0 without a parameter row).
    int VerificaEstacaoDIF() const;

    // The selected line's company (0 without a line) and the list's slaughter date.
    int codigoEmpresa() const;
    QDate dataAbate() const;
    // What the weighing screen of the current lot reads of the list.
    LoteContexto contextoLote() const;

    // Events.
    void B_LocalizaClick() override;
    void b_detalheClick();
    void SpeedButton1Click();
    void DBGrid1TitleClick(int column);
    void DBLookupComboBox2CloseUp(int row);
    void AdrockDateTimeEdit1Change();
    void Q_PesagemCarcacaAfterScroll();
    // The cell colours of the grid (text colour by the lot's progress, tinted sequence column).
    QVariant DBGrid1DrawColumnCell(int row, const QString& field, int role) const;

    // Operations.
    void AbreDetalhe();
    void EncerraLote();
    void LiberaLote();
    // False, after telling the operator, when the lot was created by the integration API (it may
    // not be re-opened then).
    bool VerificaLoteIntegracao(long long lote);
    void SolicitaCodigoBarrasLote(long long lote);
    // "Solicitar Códigos": asks the service again for the current lot's sides left without a barcode.
    void SolicitaCodigosFaltantes();

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void FormCreate();
    // The lot row the buttons look at (the current one; an empty one when the list is empty).
    lots::LinhaLote linhaAtual();
    void aplicaBotoes(const lots::EstadoBotoes& estado);
    // Selects a line in the combo box and in Q_Empresa.
    void selecionaLinha(int row);
    // The steps of AbreDetalhe that may stop it.
    void abreDetalhe();
    // Tells the operator why the lot may not be re-opened.
    void mostraRecusa(lots::RecusaReabertura recusa);
    // The barcode request over pedidos' sides; the sides left without one are kept. Throws when the
    // service's address cannot be used.
    bool solicitaCodigos(long long lote, db::Query& pedidos);
    // Runs the search after an action, without letting its own failure hide the action's one.
    void localizaApos(std::exception_ptr falha);

    // Created with the screen on the station's connection (later, for a screen created before the
    // connection existed).
    tKorbanelApi& integracao();

    std::unique_ptr<tKorbanelApi> korbanelAPI;
    bool encerrar_ = true; // SpeedButton1 closes the lot (else it re-opens it)
};

// The single lot list; cleared when it is freed.
extern QPointer<TF_PesagemAbate> F_PesagemAbate;
