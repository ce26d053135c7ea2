#include "weighing/modo_arquivo.h"

#include "data/guard.h"
#include "data/query.h"
#include "devices/arredonda_peso.h"
#include "screens/base/dialogs.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

ModoArquivoBalanca::ModoArquivoBalanca(TF_PesagemAbateDetalhe& tela) : tela_(tela) {}

void ModoArquivoBalanca::liga()
{
    TF_PesagemAbateDetalhe& t = tela_;
    CicloPesagem& c = *t.Ciclo;
    t.Timer2->start(1000);
    ligou_ = true;
    par_.reinicia();
    erroMostrado_.clear();
    db::Query& q = *t.Q_Principal;
    const bool segunda = t.registroEmEdicao() && q.field(QStringLiteral("Peso2")).asFloat() == 0 &&
                         q.field(QStringLiteral("Peso")).asFloat() > 0;
    c.xleu_peso1 = segunda;
    c.xleu_peso2 = !segunda;
    (segunda ? t.DBEdit4 : t.DBEdit2)->setFocus(Qt::OtherFocusReason);
    t.gravou = false;
    t.SpeedButton4->setEnabled(false);
    t.SpeedButton11->setEnabled(false);
    c.Nova_Pesagem = true;
    // A reading left from before the switch was on is not this carcass's.
    const QFileInfo info(t.arquivo_balanca);
    if (info.isFile() && !info.isSymLink())
        QFile::remove(t.arquivo_balanca);
}

void ModoArquivoBalanca::desliga()
{
    TF_PesagemAbateDetalhe& t = tela_;
    t.Timer2->stop();
    emit t.Ciclo->painelAtualizado(t.Label8->text(), TaraDescontada(t.valorTara),
                                   TaraDescontada(t.valorTara));
    emit t.Ciclo->estadoAtualizado(EstadoPeso::Abaixo, false);
    t.DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
    t.Ciclo->Nova_Pesagem = false;
    const bool imprime = t.usuarioImprimePesagem();
    t.SpeedButton4->setEnabled(imprime && t.parametroInteiro(QStringLiteral("imprime_romaneio_final")) == 0);
    t.SpeedButton11->setEnabled(imprime);
}

station::Decimal ModoArquivoBalanca::pesoInicial() const
{
    db::Query& q = *tela_.Q_ClassificacaoPesagem;
    q.close();
    q.setParam(QStringLiteral("codigo_empresa"), tela_.codigoEmpresa());
    q.setParam(QStringLiteral("id_especie_gado"), tela_.especieAtual());
    q.open();
    return q.isEmpty() ? station::Decimal() : regras::pesoDe(q.field(QStringLiteral("peso_inicial")).value());
}

// The scale seen empty: the pair starts again, and the flags say which half comes next.
void ModoArquivoBalanca::vazia()
{
    CicloPesagem& c = *tela_.Ciclo;
    par_.reinicia();
    if (c.xleu_peso1 && c.xleu_peso2) {
        if (tela_.gravou) {
            c.xleu_peso1 = false;
            tela_.gravou = false;
        } else {
            c.xleu_peso2 = false;
        }
    }
}

void ModoArquivoBalanca::le()
{
    TF_PesagemAbateDetalhe& t = tela_;
    CicloPesagem& c = *t.Ciclo;
    // A species weighed whole has no second half to read.
    if (t.DBEdit4->hasFocus() && t.pesagem == QLatin1String("U")) {
        c.xleu_peso2 = true;
        return;
    }
    const station::LeituraArquivo leitura = station::leArquivoBalanca(t.arquivo_balanca);
    if (leitura.estado == station::LeituraArquivo::Estado::Erro) {
        // Said once; the switch goes off until the path is mended.
        if (leitura.erro != erroMostrado_) {
            erroMostrado_ = leitura.erro;
            t.b_Liga->setChecked(false);
            dialogs::message(leitura.erro, dialogs::Icon::Error);
        }
        return;
    }
    if (leitura.estado != station::LeituraArquivo::Estado::Lida)
        return;

    // The reading with the scale's interval rounding; nothing is discounted from it.
    const LinhaParametroBalanca linha = t.linhaBalanca();
    const station::Decimal bruto = ArredondaPeso(linha.NumeroDecimais, linha.IntervaloPeso, *leitura.peso);
    const station::Decimal inicial = pesoInicial();
    // Below the lightest class, or nothing at all (a class may start at 0 kg): no carcass hangs.
    const bool vaziaAgora = bruto < inicial || bruto <= station::Decimal();
    // Just switched on: a carcass already on the scale is shown but not taken until the scale
    // has once been seen at most the lightest class.
    if (ligou_ && bruto <= inicial)
        ligou_ = false;

    const station::Decimal liquido = subtract(bruto, t.valorTara).value_or(bruto);
    emit c.painelAtualizado(FormataPeso(bruto), TaraDescontada(t.valorTara),
                            FormataPeso(bruto > station::Decimal() ? liquido
                                                                   : subtract(station::Decimal(), t.valorTara)
                                                                         .value_or(station::Decimal())));
    if (vaziaAgora) {
        vazia();
        emit c.estadoAtualizado(EstadoPeso::Abaixo, false);
        return;
    }
    const std::optional<station::Decimal> tomada = ligou_ ? std::nullopt : par_.adiciona(bruto);
    if (!tomada) {
        emit c.estadoAtualizado(EstadoPeso::Instavel, false);
        return;
    }
    emit c.estadoAtualizado((c.xleu_peso1 || c.xleu_peso2) ? EstadoPeso::Estavel : EstadoPeso::Instavel, true);
    preencheCampo(*tomada);
}

void ModoArquivoBalanca::preencheCampo(const station::Decimal& peso)
{
    TF_PesagemAbateDetalhe& t = tela_;
    CicloPesagem& c = *t.Ciclo;
    db::Query& q = *t.Q_Principal;
    if (!t.registroEmEdicao())
        return;
    const double peso1 = q.field(QStringLiteral("Peso")).asFloat();
    const double peso2 = q.field(QStringLiteral("Peso2")).asFloat();
    if (peso1 != 0 && peso2 != 0)
        return;
    const station::Decimal liquido = subtract(peso, t.valorTara).value_or(peso);
    if (peso1 == 0 && !c.xleu_peso1) {
        c.tela().gravaPeso(1, liquido, t.pesagem);
        c.leu_peso1 = true;
        c.xleu_peso1 = true;
        // As from the scale: in automatic mode the half's step runs now.
        if (c.automatico())
            emit c.pesoTomado(1, liquido, station::DeviceLink::now());
    } else if (peso1 != 0 && !c.xleu_peso2) {
        c.tela().gravaPeso(2, liquido, t.pesagem);
        c.leu_peso2 = true;
        c.xleu_peso2 = true;
        if (c.automatico())
            emit c.pesoTomado(2, liquido, station::DeviceLink::now());
    }
}
