/*
 * Adds the find, details, print and chart buttons of a list screen to the toolbar, and keeps a
 * printer and a print dialog that are made on first use. Only the find button gets a click handler
 * here. Asking for the dialog also creates the printer, because the dialog holds a pointer to it.
 */
#include "screens/base/consult_form5.h"

#include "screens/base/title_sort.h"
#include "screens/base/toolbar.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    station::addDivider(ToolBar1);
    B_Localiza = station::addSpeedButton(ToolBar1, "B_Localiza", station::Glyph::Search);
    b_detalhe = station::addSpeedButton(ToolBar1, "b_detalhe", station::Glyph::Details);
    b_imprime = station::addSpeedButton(ToolBar1, "b_imprime", station::Glyph::Print);
    b_grafico = station::addSpeedButton(ToolBar1, "b_grafico", station::Glyph::Chart);
    // Hidden from the start; a screen that has a chart must show it.
    b_grafico->hide();

    onClick(B_Localiza, [this] { B_LocalizaClick(); });

    // Runs once the buttons exist. A virtual call from a constructor does not reach a derived
    // override, so a derived screen has to set its own texts.
    TF_Consult_Form5::retranslateUi();
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    // As a child of this window the dialog would otherwise be deleted by the QWidget destructor,
    // which runs after printer_ is gone.
    delete printDialog_; // before the printer it points at
}

void TF_Consult_Form5::retranslateUi()
{
    // The base goes first, so the tooltip set below is the one that stays.
    TF_Single_Form5::retranslateUi();
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}

QPrinter& TF_Consult_Form5::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    // Created on demand: building it asks the print system for its printers.
    if (!printDialog_) {
        printDialog_ = new QPrintDialog(&printer(), this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick()
{
    setActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(db::Query& query, const QString& field)
{
    station::sortByTitle(query, field);
}

void TF_Consult_Form5::CliqueTitulo(db::QueryModel& model, int column)
{
    station::sortByTitle(model, column);
}
