/*
 * Feeds the weighing screen's data to the printed slips. Lot, operator and carcass range are read
 * from the screen at each call and handed either to the tape object fita_, whose bytes go out
 * through impressora_, or to the page reports of layouts A and J. selecionaPorta() has to run
 * first, because it gives fita_ the parameters that romaneio() later reads back. The line and
 * total methods do nothing when imprime() is false.
 */
#include "weighing/romaneio_pesagem.h"

#include "data/globals.h"
#include "data/query.h"
#include "reports/romaneio_paginas.h"
#include "screens/base/dialogs.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/tf_pesagemabatedetalheparametro.h"

#include <QCheckBox>

RomaneioPesagem::RomaneioPesagem(TF_PesagemAbateDetalhe& tela) : tela_(tela), impressora_(&tela)
{
    // The lambda captures this, so the object must stay at the same address for as long as fita_
    // may call the writer.
    fita_.setEscritor([this](const QString& porta, const QByteArray& bytes, bool reimpressao) {
        impressora_.escreve(porta, bytes, reimpressao);
    });
}

void RomaneioPesagem::selecionaPorta()
{
    reports::ParametrosRomaneio p;
    p.layout = tela_.layout_pesagem;
    p.imprimirPesagemCarcaca = tela_.usuarioImprimePesagem() ? 1 : 0;
    p.imprimeRomaneioFinal = tela_.parametroInteiro(QStringLiteral("imprime_romaneio_final"));
    p.nomeTerminal = tela_.nomeEstacao();
    // An operator who does not print needs no port (nor the warning that no printer is installed).
    if (p.imprimirPesagemCarcaca == 1)
        p.porta = reports::RelatorioFita::selecionaPorta(
            tela_.parametro(QStringLiteral("porta_impressao_romaneio_abate")).toString());
    // For an operator who does not print, porta keeps its default value here.
    fita_.setParametros(p);
    fita_.abreLote();
}

reports::CabecalhoLote RomaneioPesagem::cabecalhoLote() const
{
    const LoteContexto::Lote& l = tela_.lote();
    reports::CabecalhoLote c;
    c.idLote = tela_.idLote();
    c.razaoSocialEmpresa = l.razaoSocialEmpresa;
    c.pecuarista = l.pecuarista;
    c.numeroLote = l.numero;
    c.propriedadeRural = l.propriedadeRural;
    c.cidade = l.cidade;
    c.uf = l.uf;
    c.cabecas = QString::number(l.cabecas);
    // Qt formats are case-sensitive: MM is the month and mm the minutes. "05/03/2024" becomes 5
    // March; text that does not match gives an invalid date without raising an error.
    c.dataInicio = QDate::fromString(l.dataInicio, QStringLiteral("dd/MM/yyyy"));
    c.horaInicio = QTime::fromString(l.horaInicio, QStringLiteral("HH:mm"));
    c.especie = l.especie;
    c.descricaoDestino = l.descricaoDestino;
    c.observacoes = l.observacoes;
    // An absent sequence becomes a null string, while a present zero is still printed as "0".
    c.sequencia = l.sequencia ? QString::number(*l.sequencia) : QString();
    c.linhaProducao = tela_.linhaProducao().descricao;
    c.usuario = UsuarioBanco();
    c.dataHoraServidor = DataHoraServidor();
    return c;
}

reports::FaixaCabecas RomaneioPesagem::faixa() const
{
    // The casts turn the screen's counters into whole numbers, so 12.0 becomes 12.
    return {tela_.idLote(), qlonglong(tela_.primeira_cabeca), qlonglong(tela_.ultima_cabeca)};
}

void RomaneioPesagem::cabecalho()
{
    if (!imprime())
        return;
    fita_.imprimeCabecalho(cabecalhoLote());
}

void RomaneioPesagem::romaneioEmPaginas()
{
    const bool layoutA = tela_.layout_pesagem == QLatin1String("LAYOUT_A");
    // Any layout other than A takes the J branch, so the caller must filter layouts first. Only J
    // uses the tape's port.
    const reports::ResultadoRomaneio r =
        layoutA ? reports::imprimeRomaneioLayoutA(cabecalhoLote(), tela_.nomeEstacao())
                : reports::imprimeRomaneioLayoutJ(tela_.idLote(), fita_.parametros().porta);
    if (layoutA) {
        // The report's summaries covered the whole lot: the screen's range follows.
        tela_.primeira_cabeca = double(r.faixa.primeira);
        // faixa() reads these fields, so later subtotals and totals use the new range.
        tela_.ultima_cabeca = double(r.faixa.ultima);
    }
    tela_.romaneio = true;
    for (const QString& aviso : r.avisos)
        dialogs::warning(aviso);
}

void RomaneioPesagem::romaneio()
{
    // The page report of layout A prints for any operator; layout J's, like the tape, only for one
    // who prints weighings.
    if (tela_.layout_pesagem == QLatin1String("LAYOUT_A") ||
        (tela_.layout_pesagem == QLatin1String("LAYOUT_J") && imprime())) {
        romaneioEmPaginas();
        return;
    }
    if (!imprime())
        return;
    // Stays empty when the question is skipped, that is for LAYOUT_F or a nonzero
    // imprimeRomaneioFinal.
    std::optional<int> quantas;
    if (fita_.parametros().imprimeRomaneioFinal == 0 && tela_.layout_pesagem != QLatin1String("LAYOUT_F")) {
        // The operator says how many of the lot's last carcasses to print again; the dialog's
        // number stands however it is closed.
        TF_PesagemAbateDetalheParametro pergunta(
            tela_.Q_Principal->isOpen() ? int(tela_.Q_Principal->recordCount()) : 0, &tela_);
        dialogs::exec(pergunta);
        const int n = pergunta.quantidade();
        // Both counters change before the check: an answer of 5 stores 5 and prints, while 0
        // stores 0 and prints nothing.
        tela_.qde_cabeca = n;
        tela_.conta_cabeca = n;
        if (n <= 0)
            return;
        quantas = n;
    }
    fita_.reiniciaColuna();
    fita_.imprimeRomaneio(cabecalhoLote(), quantas);
}

void RomaneioPesagem::linha(int banda)
{
    if (!imprime())
        return;
    // The carcass comes from Q_Principal as it stands now, so the caller must position it
    // beforehand.
    fita_.imprimeLinha(banda, reports::linhaCarcacaDe(*tela_.Q_Principal));
}

void RomaneioPesagem::novaCarcaca()
{
    if (!imprime())
        return;
    fita_.imprimeNovaCarcaca(reports::linhaCarcacaDe(*tela_.Q_Principal), true);
}

void RomaneioPesagem::linhasGraxaria()
{
    if (!imprime())
        return;
    fita_.imprimeCarcacaGraxaria(reports::linhaCarcacaDe(*tela_.Q_Principal));
}

void RomaneioPesagem::subTotal(int modo)
{
    if (!imprime())
        return;
    // Any nonzero modo counts as true, so 1 and 2 act alike.
    fita_.subTotal(modo != 0, faixa());
}

void RomaneioPesagem::totalizacao()
{
    if (!imprime())
        return;
    fita_.imprimeTotalizacao(faixa(), tela_.CheckBox1->isChecked());
}

// Has no imprime() check, so it also runs for operators who do not print.
void RomaneioPesagem::para()
{
    // The screen closes: the reprint in flight is finished first (no worker outlives it).
    impressora_.aguarda();
    fita_.para();
}
