#pragma once

#include "data/guard.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class TF_PesagemAbate;
class TF_PesagemAbateDetalhe;

// The demo plant of today on a fresh database, the lot list on the demo's first line, the station
// named as the demo's weighing station with its scale switched off (no port, no address) unless a
// test gives it one, a private temporary folder and port map, dialogs answered by a script and
// errors collected.
class WeighingTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The list shown with this lot selected.
    TF_PesagemAbate& showList(const QString& numeroLote);
    // The weighing screen of the lot, shown (its show step ran) as the list would show it.
    TF_PesagemAbateDetalhe& showScreen(const QString& numeroLote = QStringLiteral("103"));
    // The weighing of a lot opened with "&Abrir Pesagem" in manual mode, the species chosen after the
    // opening's suggestion.
    TF_PesagemAbateDetalhe& abrePesagem(const QString& numeroLote, const QString& especie = QStringLiteral("BOI"));
    static void escolheEspecie(TF_PesagemAbateDetalhe& t, const QString& especie);
    // A weight as the scale cycle delivers it: into the record and the edit, read from the scale.
    static void pesa(TF_PesagemAbateDetalhe& t, int banda, double kg);
    int lotId(const QString& numeroLote);
    // An operator who prints weighings, the lot's tape going to a file; and what it holds.
    void imprimeFitaEmArquivo();
    QByteArray fita() const;
    // The same on layout F, its tapes LPT1 and LPT2 going to files too; what a port's file holds
    // ("romaneio.txt", "lpt1.txt", "lpt2.txt").
    void imprimeFitasLayoutF();
    QByteArray impresso(const char* arquivo) const;
    void writePortMap(const QStringList& lines) const;
    QString path(const QString& name) const;
    // The file the demo plant's carcass labels go to (its port ETIQUETA_ABATE), and what it holds.
    QString etiquetas() const;
    QByteArray etiquetasImpressas() const;

    std::unique_ptr<ScriptedDialogs> dialogsScript;
    std::unique_ptr<TF_PesagemAbate> list;
    TF_PesagemAbateDetalhe* screen = nullptr; // owned by the list
    QStringList errors;

private:
    station::ErrorHandler previousHandler_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::optional<QByteArray> previousClientName_, previousTmp_, previousMap_;
};
