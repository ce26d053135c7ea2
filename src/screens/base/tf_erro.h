#pragma once

#include <QDialog>
#include <QString>
#include <exception>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The error dialog (F_Erro): every error that ends an action of the station's screens arrives at
// Translate, which shows the database's wording of it and keeps the technical text for copying.
// An accounting failure (a message naming CTB_ONLINE) shows the accounting inconsistencies instead.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The handler of every unhandled error. A silent abort shows nothing.
    void Translate(QObject* sender, const std::exception& error);

    const QString& mensagemTecnica() const { return sMensagemTecnica; }
    // The clipboard text of "Copiar informações técnicas".
    static QString textoInformacoesTecnicas(const QString& mensagemExibida, const QString& mensagemTecnica);
    // The operator's wording when the error is the database connection lost; empty otherwise.
    static QString textoConexaoPerdida(const std::exception& error);

    QPlainTextEdit* const Memo1;
    QPushButton* const SpeedButton1;
    QMenu* const PopupMenu1;
    QAction* const Copiarinformaestcnicas1;
    QAction* const Fechar1;

public slots:
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslateUi();
    // The operator's wording from the database; the raw text when the database cannot answer.
    QString mensagemParaOperador(const QString& mensagem);
    void mostra(const QString& exibida, const QString& tecnica);
    // The accounting inconsistencies: stored, listed (when there are any), then cleared.
    void processaInconsistenciaContabil();

    QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;

// The text of an error as the station reports it (the technical text for database errors).
QString textoDoErro(const std::exception& error);
