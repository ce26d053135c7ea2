// Classification of the carcass: the lookup lists, the preload from the slaughter record, the
// banda B copy, the final classification, the weight class and the two gates.
#include "data/data_base.h"
#include "data/guard.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "screens/base/exit_event.h"
#include "screens/base/lookup_combo.h"
#include "screens/base/mensagem_padrao.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/core/classificacao_queries.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/tf_confirmacarcacaforasequencia.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/core/weighing_log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {

// Gives an invalid QVariant when the query is closed, has no rows or lacks the column. Callers
// rely on this: such a value is null, and converts to 0 or false, so they test the value and not
// the query.
QVariant valorDe(db::Query& q, const char* campo)
{
    const QString nome = QString::fromLatin1(campo);
    if (!q.isOpen() || q.isEmpty() || !q.hasField(nome))
        return {};
    return q.field(nome).value();
}

// Window colour when the operator may choose, button-face colour when the lookup only follows banda A.
void pintaLookup(QComboBox* lookup, bool habilitado)
{
    // Both colour roles are set because a style may paint a combo box with either of them; the
    // rest of the lookup's palette is kept.
    const QPalette aplicacao = QApplication::palette();
    const QColor cor = habilitado ? aplicacao.color(QPalette::Base) : aplicacao.color(QPalette::Button);
    QPalette p = lookup->palette();
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Button, cor);
    lookup->setPalette(p);
}

} // namespace

// ---- lists and lookups ----

void TF_PesagemAbateDetalhe::criaListasClassificacao()
{
    // Creates a list without opening it; AbreListasClassificacao and the methods that set
    // parameters do that later. The screen is the parent and so deletes the query.
    auto lista = [this](const char* nome, const QStringList& sql) {
        auto* q = new db::Query(&Data_Base(), QString::fromLatin1(nome), this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };
    Q_SiglaTipificacao = lista("Q_SiglaTipificacao", weighing::Q_SiglaTipificacao());
    // Destination and quality get a second query on the same SQL for banda B, so that its current
    // row can differ from banda A's. The other lookups share one query between both sides.
    Q_SiglaTipificacaoBD2 = lista("Q_SiglaTipificacaoBD2", weighing::Q_SiglaTipificacao());
    Q_TipificacaoCarcaca = lista("Q_TipificacaoCarcaca", weighing::Q_TipificacaoCarcaca());
    Q_QualidadeCarcaca = lista("Q_QualidadeCarcaca", weighing::Q_QualidadeCarcaca());
    Q_QualidadeCarcacaBD2 = lista("Q_QualidadeCarcacaBD2", weighing::Q_QualidadeCarcaca());
    Q_Raca = lista("Q_Raca", weighing::Q_Raca());
    Q_Idade = lista("Q_Idade", weighing::Q_Idade());
    Q_Mercado = lista("Q_Mercado", weighing::Q_Mercado());
    Q_Ocorrencia = lista("Q_Ocorrencia", weighing::Q_Ocorrencia());
    Q_ClassifPeso = lista("Q_ClassifPeso", weighing::Q_ClassifPeso());
    Q_ClassificacaoPesagem = lista("Q_ClassificacaoPesagem", weighing::Q_ClassificacaoPesagem());

    // The query pointer is copied into the lookup, so the lists above must be created first.
    // Q_Especie is not one of them and has to exist before this method runs.
    auto lookup = [this](QComboBox* combo, db::Query* q, const char* chave) {
        return new station::LookupCombo(combo, q, QString::fromLatin1(chave), QStringLiteral("descricao"), this);
    };
    lkEspecie = lookup(DBLookupComboBox1, Q_Especie, "id_especie_gado");
    lkDestino = lookup(DBLookupComboBox2, Q_SiglaTipificacao, "id_tipificacao_gado");
    lkTipificacao = lookup(DBLookupComboBox5, Q_TipificacaoCarcaca, "id_tipificacao_carcaca");
    lkQualidade = lookup(DBLookupComboBox3, Q_QualidadeCarcaca, "id_qualidade_carcaca");
    lkRaca = lookup(cmbRaca, Q_Raca, "id_raca");
    lkIdade = lookup(cmbIdade, Q_Idade, "id_idade");
    lkMercado = lookup(cmbMercado, Q_Mercado, "id_destino_abate");
    lkOcorrencia = lookup(cmbOcorrencia, Q_Ocorrencia, "id_ocorrencia_abate");
    lkDestinoB = lookup(cmbDestinoB, Q_SiglaTipificacaoBD2, "id_tipificacao_gado");
    lkQualidadeB = lookup(cmbQualidadeB, Q_QualidadeCarcacaBD2, "id_qualidade_carcaca");
    lkEspecieB = lookup(cmbGeneroB, Q_Especie, "id_especie_gado");
    lkTipificacaoB = lookup(cmbTipificacaoB, Q_TipificacaoCarcaca, "id_tipificacao_carcaca");
    lkRacaB = lookup(cmbRacaB, Q_Raca, "id_raca");
    lkIdadeB = lookup(cmbIdadeB, Q_Idade, "id_idade");
    lkMercadoB = lookup(cmbMercadoB, Q_Mercado, "id_destino_abate");
    lkOcorrenciaB = lookup(cmbOcorrenciaB, Q_Ocorrencia, "id_ocorrencia_abate");

    // A mirror shares banda A's list, so it follows every move of it; a key set on a lookup whose list
    // already stands on that row does not move the list, so the keys are passed on as well.
    const std::pair<station::LookupCombo*, station::LookupCombo*> espelhos[] = {
        {lkEspecie, lkEspecieB}, {lkTipificacao, lkTipificacaoB}, {lkRaca, lkRacaB},
        {lkIdade, lkIdadeB},     {lkMercado, lkMercadoB},         {lkOcorrencia, lkOcorrenciaB},
    };
    // Destination and quality are left out of the mirrored pairs, because banda B may hold values
    // of its own there.
    for (const auto& par : espelhos) {
        // Plain pointers: older compilers cannot capture a structured binding.
        station::LookupCombo* a = par.first;
        station::LookupCombo* b = par.second;
        connect(a, &station::LookupCombo::selecionado, b, [a, b] { b->setChave(a->chave()); });
        connect(b, &station::LookupCombo::selecionado, a, [a, b] { a->setChave(b->chave()); });
    }

    station::ExitEvent::install(DBLookupComboBox1, [this] { DBLookupComboBox1Exit(); });
    // Banda B's species uses banda A's exit: the two lookups mirror each other, so the handler can
    // read the key from lkEspecie whichever side was left.
    station::ExitEvent::install(cmbGeneroB, [this] { DBLookupComboBox1Exit(); });
    station::ExitEvent::install(DBLookupComboBox2, [this] { DBLookupComboBox2Exit(); });
    station::ExitEvent::install(DBLookupComboBox3, [this] { DBLookupComboBox3Exit(); });
    station::ExitEvent::install(DBLookupComboBox4, [this] { DBLookupComboBox4Exit(); });

    // The handler runs inside station::guard because an exception must not escape from a slot into
    // Qt's event loop.
    connect(btnClassficacaoAntesAbate, &QToolButton::clicked, this,
            [this] { station::guard([this] { btnClassficacaoAntesAbateClick(); }); });
    TimerRegistroSemClassificacao->setInterval(2000);
    connect(TimerRegistroSemClassificacao, &QTimer::timeout, this,
            [this] { station::guard([this] { TimerRegistroSemClassificacaoTimer(); }); });
}

void TF_PesagemAbateDetalhe::atualiza_especie_combo(int p_atualiza)
{
    // Mode 0 reloads the lot's species, mode 1 moves the lookup to the suggested next species, and
    // any other value does nothing.
    if (p_atualiza == 0) {
        Q_Especie->close();
        Q_Especie->setParam(QStringLiteral("id_lote_abate"), idLote());
        Q_Especie->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa());
        Q_Especie->open();
        // The lookup shows the species whose tare and minimum weight are in force.
        if (!lkEspecie->temSelecao())
            lkEspecie->selecionaPrimeiro();
        return;
    }
    // The suggestion is made only when the loaded species list has rows and its
    // abate_genero_nao_negociado is zero; a null there reads as zero and lets it through.
    if (p_atualiza != 1 || !Q_Especie->isOpen() || Q_Especie->isEmpty() ||
        valorDe(*Q_Especie, "abate_genero_nao_negociado").toLongLong() != 0)
        return;
    db::Query sugestao(&Data_Base());
    sugestao.setSql(weighing::ProximaEspecie());
    sugestao.setParam(QStringLiteral("p_id_lote_abate"), idLote());
    sugestao.open();
    const QVariant proxima = valorDe(sugestao, "prox_especie");
    // No suggestion (every species weighed) keeps the operator's species.
    if (proxima.isNull())
        return;
    // Remembered because the suggested species may not be in the list: setChave then returns false
    // and the earlier choice is put back, unless there was none.
    const QVariant atual = lkEspecie->chave();
    if (!lkEspecie->setChave(proxima) && !atual.isNull())
        lkEspecie->setChave(atual);
}

void TF_PesagemAbateDetalhe::AbreListasClassificacao()
{
    auto reabre = [](db::Query* q) {
        q->close();
        q->open();
    };
    reabre(Q_SiglaTipificacao);
    reabre(Q_QualidadeCarcaca);
    reabre(Q_TipificacaoCarcaca);
    reabre(Q_Raca);
    Q_Idade->close();
    // The ages depend on the species, so this list needs its parameter between close and open. The
    // species comes from Q_IdEspecie, not from the lookup, and is null when that query has no row.
    Q_Idade->setParam(QStringLiteral("id_especie_gado"), valorDe(*Q_IdEspecie, "id_especie_gado"));
    Q_Idade->open();
    reabre(Q_Mercado);
    reabre(Q_Ocorrencia);
    reabre(Q_SiglaTipificacaoBD2);
    reabre(Q_QualidadeCarcacaBD2);
    // Every carcass carries a typification (the default ones come first) and a quality; breed, age,
    // market and occurrence stay empty until the slaughter record or the operator gives them.
    for (station::LookupCombo* lk : {lkDestino, lkTipificacao, lkQualidade, lkDestinoB, lkQualidadeB})
        if (!lk->temSelecao())
            lk->selecionaPrimeiro();
}

// ---- preload from the next slaughter record ----

void TF_PesagemAbateDetalhe::PreCarregaClassificacao()
{
    // A banda B value of the previous animal must never reach this one.
    vIdtipificacaoGadoB = 0;
    vIdEnderecoAlmoxarifadoB = 0;

    db::Query proximo(&Data_Base());
    proximo.setSql(weighing::ProximoRegistroClassificado());
    proximo.setParam(QStringLiteral("id_lote_abate"), idLote());
    proximo.setParam(QStringLiteral("classificado_dif"), VerificaTerminalDIF ? 1 : 0);
    proximo.open();
    // The slaughter record decides the address only when the plant tracks addresses and a
    // slaughter record exists; both flags are needed.
    const bool enderecoDoRegistro = utiliza_endereco_rastr && existe_registro_abate;

    if (proximo.isEmpty()) {
        // With no next record the lookups keep the keys they show. Only the address lists are
        // loaded again, since no record will choose the address.
        if (enderecoDoRegistro)
            AbreListasEnderecamento();
        return;
    }

    vIdtipificacaoGadoB = valorDe(proximo, "id_tipificacao_b").toDouble();
    // The species first: its ages are the ones the record's age is looked up in.
    const QVariant especie = valorDe(proximo, "id_especie");
    // The age list is reloaded only for a species above zero that the lookup accepts. Otherwise it
    // keeps the ages it already holds, and the record's age is looked up among those.
    if (especie.toLongLong() > 0 && lkEspecie->setChave(especie)) {
        Q_Idade->close();
        Q_Idade->setParam(QStringLiteral("id_especie_gado"), especie);
        Q_Idade->open();
    }
    lkQualidade->setChave(valorDe(proximo, "id_qualidade"));
    lkDestino->setChave(valorDe(proximo, "id_tipificacao"));
    lkRaca->setChave(valorDe(proximo, "id_raca"));
    lkIdade->setChave(valorDe(proximo, "id_idade"));
    lkMercado->setChave(valorDe(proximo, "id_destino_abate"));
    lkOcorrencia->setChave(valorDe(proximo, "id_ocorrencia_abate"));
    lkTipificacao->setChave(valorDe(proximo, "id_tipificacao_carcaca"));

    if (!enderecoDoRegistro)
        return;
    const QVariant almoxarifado = valorDe(proximo, "codigo_almoxarifado");
    // A record without a warehouse leaves the address list as it stands; with one, the list is
    // narrowed to that warehouse before the key is set below, so the address can be found in it.
    if (!almoxarifado.isNull()) {
        Q_Enderecamento->close();
        Q_Enderecamento->setParam(QStringLiteral("codigo_almoxarifado"), almoxarifado);
        Q_Enderecamento->setParam(QStringLiteral("data_abate"), dataAbate());
        Q_Enderecamento->setParam(QStringLiteral("utiliza_endereco_class_final"), utiliza_endereco_rastr ? 1 : 0);
        Q_Enderecamento->open();
    }
    // The address lookup is not created with the others and can be null, so it is tested before
    // use.
    if (lkEndereco)
        lkEndereco->setChave(valorDe(proximo, "id_endereco_almoxarifado"));
    // Banda B's address is only remembered as a number here, 0 when null; the banda B lookup is
    // not moved.
    vIdEnderecoAlmoxarifadoB = valorDe(proximo, "id_endereco_almoxarifado_b").toDouble();
}

// ---- banda B ----

bool TF_PesagemAbateDetalhe::copiaBandaBDevida() const
{
    // isHidden() reads the check box's own flag, so a box on a tab that is not showing still
    // counts as present. isVisible() would be false there and would change the answer with the
    // open tab.
    return regras::copiaBandaB(chkManterMesmaClassificacao->isHidden(), chkManterMesmaClassificacao->isChecked());
}

void TF_PesagemAbateDetalhe::CopiaClassificacaoBandaB()
{
    // One-way copy from A to B of all nine lookups, mirrored ones included. The address pair may
    // be null on either side and is then skipped.
    const std::pair<station::LookupCombo*, station::LookupCombo*> pares[] = {
        {lkDestino, lkDestinoB}, {lkQualidade, lkQualidadeB},     {lkEndereco, lkEnderecoB},
        {lkEspecie, lkEspecieB}, {lkTipificacao, lkTipificacaoB}, {lkRaca, lkRacaB},
        {lkIdade, lkIdadeB},     {lkMercado, lkMercadoB},         {lkOcorrencia, lkOcorrenciaB},
    };
    for (const auto& [a, b] : pares)
        if (a && b)
            b->setChave(a->chave());
}

void TF_PesagemAbateDetalhe::PageControl1Change()
{
    // The tab can change before a record is open, and then there is no classification to complete.
    if (!Q_Principal->isOpen())
        return;
    // Entering side B with no typification of cattle or no quality yet: side A's, whatever the
    // option says; then the copy whenever the option asks for it.
    const auto vazia = [](const station::LookupCombo* lookup) { return !lookup || lookup->chave().toDouble() == 0; };
    // A missing lookup, a null key and a key of 0 all count as empty, so a banda B that already
    // has both values is not overwritten by this first test.
    if (regras::copiaBandaBAoEntrar(PageControl1->currentWidget() == tabCarcaca2, vazia(lkDestinoB),
                                    vazia(lkQualidadeB)))
        CopiaClassificacaoBandaB();
    if (copiaBandaBDevida())
        CopiaClassificacaoBandaB();
}

void TF_PesagemAbateDetalhe::chkManterMesmaClassificacaoClick()
{
    // The copy comes before the lookups are locked, so banda B already shows banda A's values when
    // it turns grey.
    if (copiaBandaBDevida())
        CopiaClassificacaoBandaB();
    const bool propria = !chkManterMesmaClassificacao->isChecked();
    // Only the lookups that may differ between the sides are locked or freed; the mirrored ones
    // follow banda A whether the box is ticked or not.
    for (QComboBox* lookup : {cmbQualidadeB, cmbDestinoB, cmdEnderecoBD2}) {
        lookup->setEnabled(propria);
        pintaLookup(lookup, propria);
    }
}

// ---- exits ----

void TF_PesagemAbateDetalhe::DBLookupComboBox1Exit()
{
    const QVariant especie = lkEspecie->chave();
    // The check is skipped when the species lookup is disabled or empty, as the operator could not
    // correct the choice there.
    if (DBLookupComboBox1->isEnabled() && !especie.isNull()) {
        db::Query faixa(&Data_Base());
        faixa.setSql(weighing::ExisteFaixaEspecie());
        faixa.setParam(QStringLiteral("id_especie_gado"), especie);
        faixa.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa());
        faixa.open();
        // A result without a row reads as false, so it warns in the same way as a plain "no". The
        // focus goes back to the species, but the method still runs on to the ages.
        if (!valorDe(faixa, "existe").toBool()) {
            dialogs::information(tr("Não existe faixa cadastrada para a espécie selecinada! Cadastre antes de dar "
                                    "continuidade ao processo!"));
            station::returnFocus(DBLookupComboBox1);
        }
    }
    // The ages are reloaded on each exit, whatever the check said, so the list matches the species
    // now shown; with no species the parameter is null.
    Q_Idade->close();
    Q_Idade->setParam(QStringLiteral("id_especie_gado"), especie);
    Q_Idade->open();
}

void TF_PesagemAbateDetalhe::DBLookupComboBox2Exit()
{
    // Leaving any one of the destination, quality or address lookups copies the whole
    // classification to banda B, not just the field that was left.
    if (copiaBandaBDevida())
        CopiaClassificacaoBandaB();
}

void TF_PesagemAbateDetalhe::DBLookupComboBox3Exit()
{
    if (copiaBandaBDevida())
        CopiaClassificacaoBandaB();
}

void TF_PesagemAbateDetalhe::DBLookupComboBox4Exit()
{
    if (copiaBandaBDevida())
        CopiaClassificacaoBandaB();
}

// ---- the record ----

void TF_PesagemAbateDetalhe::Q_PrincipalAfterEdit()
{
    auto campo = [this](const char* nome) { return valorDe(*Q_Principal, nome); };
    // A lookup that does not exist or a column the record lacks is passed over, and the lookup
    // keeps its key. A column that exists but is null is still handed on as null.
    auto mostra = [this](station::LookupCombo* lk, const char* nome) {
        if (lk && Q_Principal->hasField(QString::fromLatin1(nome)))
            lk->setChave(valorDe(*Q_Principal, nome));
    };
    const QVariant especie = campo("ID_ESPECIE_GADO");
    // A null or zero species in the record keeps the one selected, so a record not yet filled in
    // does not clear the operator's choice.
    if (especie.toLongLong() > 0) {
        lkEspecie->setChave(especie);
        lkEspecieB->setChave(especie);
    }
    mostra(lkQualidade, "ID_QUALIDADE_CARCACA");
    mostra(lkDestino, "ID_TIPIFICACAO_GADO");
    mostra(lkTipificacao, "ID_TIPIFICACAO_CARCACA");
    mostra(lkRaca, "ID_RACA");
    mostra(lkIdade, "ID_IDADE");
    mostra(lkMercado, "ID_DESTINO_ABATE");
    mostra(lkOcorrencia, "ID_OCORRENCIA_ABATE");
    // isVisibleTo() asks whether the combo would show if its tab did, so the address is loaded
    // even while the other tab is open.
    if (DBLookupComboBox4->isVisibleTo(tabCarcaca1))
        mostra(lkEndereco, "ID_ENDERECO_ALMOXARIFADO");
    mostra(lkQualidadeB, "ID_QUALIDADE_CARCACA_B");
    mostra(lkDestinoB, "ID_TIPIFICACAO_GADO_B");
    // Carcass typification, breed, age, market and occurrence have one column for the whole
    // carcass, so banda B reads the same fields as banda A. Quality, cattle typification and
    // address have a "_B" column.
    mostra(lkTipificacaoB, "ID_TIPIFICACAO_CARCACA");
    mostra(lkRacaB, "ID_RACA");
    mostra(lkIdadeB, "ID_IDADE");
    mostra(lkMercadoB, "ID_DESTINO_ABATE");
    mostra(lkOcorrenciaB, "ID_OCORRENCIA_ABATE");
    if (cmdEnderecoBD2->isVisibleTo(tabCarcaca2))
        mostra(lkEnderecoB, "ID_ENDERECO_ALMOXARIFADO_B");
}

void TF_PesagemAbateDetalhe::AplicaClassificacaoFinal()
{
    // Field values can be changed only while the record is being edited or inserted; in any other
    // state the method leaves without a query.
    if (!Q_Principal->isOpen() ||
        (Q_Principal->state() != db::RecordState::Edit && Q_Principal->state() != db::RecordState::Insert))
        return;
    db::Query registro(&Data_Base());
    registro.setSql(weighing::ClassificacaoFinalDaCarcaca());
    registro.setParam(QStringLiteral("id_carcaca_pesagem"), valorDe(*Q_Principal, "ID_CARCACA_PESAGEM"));
    registro.open();
    // The slaughter record's classification takes over only in mode 0, the same mode in which gate
    // 1 demands classified records. A null mode reads as 0 too.
    if (registro.isEmpty() || valorDe(registro, "modo_classificacao_final").toLongLong() != 0)
        return;
    // Copies a null as well: a value the slaughter record does not have clears the field in the
    // weighing record.
    auto define = [this, &registro](const char* campo, const char* coluna) {
        const QString nome = QString::fromLatin1(campo);
        if (Q_Principal->hasField(nome))
            Q_Principal->field(nome).setValue(valorDe(registro, coluna));
    };
    define("ID_TIPIFICACAO_GADO", "id_tipificacao");
    define("ID_TIPIFICACAO_GADO_B", "id_tipificacao_b");
    define("ID_QUALIDADE_CARCACA", "id_qualidade");
    define("ID_QUALIDADE_CARCACA_B", "id_qualidade_b");
    // The addresses are replaced only when the plant assigns them at final classification;
    // otherwise the ones in the weighing record stay.
    if (valorDe(registro, "utiliza_end_class_final").toLongLong() == 1) {
        define("ID_ENDERECO_ALMOXARIFADO", "id_endereco_almoxarifado");
        define("ID_ENDERECO_ALMOXARIFADO_B", "id_endereco_almoxarifado_b");
    }
}

std::optional<ClassePeso> TF_PesagemAbateDetalhe::ClassificacaoPorPeso(const station::Decimal& pesoTotal,
                                                                       qlonglong idEspecie, int codigoEmpresa)
{
    Q_ClassifPeso->close();
    Q_ClassifPeso->setParam(QStringLiteral("PESO_TOTAL"), regras::parametroPeso(pesoTotal));
    Q_ClassifPeso->setParam(QStringLiteral("ID_ESPECIE_GADO"), idEspecie);
    Q_ClassifPeso->setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    Q_ClassifPeso->open();
    // A weight outside the registered classes gives no value at all, so the caller can tell it
    // from a class with an empty description.
    if (Q_ClassifPeso->isEmpty())
        return std::nullopt;
    ClassePeso classe;
    classe.id = Q_ClassifPeso->field(QStringLiteral("id_classificacao_pesagem")).asInteger();
    classe.descricao = Q_ClassifPeso->field(QStringLiteral("descricao")).asString();
    return classe;
}

// ---- gate 1: the slaughter records are classified ----

bool TF_PesagemAbateDetalhe::VerificaRegistrosClassificados()
{
    // What an earlier failure left behind is undone first, so a call that passes ends with reading
    // resumed and the panel hidden.
    pausa_leitura = false;
    pnlClassficacaoAntesAbate->hide();
    // Any mode other than 0 passes at once, before the refreshes and the query.
    if (parametroInteiro(QStringLiteral("modo_classificacao_final")) != 0)
        return true;

    AtualizaProximoRegistro();
    AtualizaCabecalhoLote();
    AtualizaDadosPesagem();
    db::Query classificados(&Data_Base());
    classificados.setSql(weighing::ExisteRegistroClassificado());
    classificados.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa());
    classificados.setParam(QStringLiteral("data_abate"), dataAbate());
    classificados.setParam(QStringLiteral("classificado_dif"), VerificaTerminalDIF ? 1 : 0);
    classificados.open();
    if (valorDe(classificados, "existe").toBool())
        return true;

    // The text is looked up by object name; if the label is not found, the panel still appears and
    // the gate still holds.
    if (auto* texto = pnlClassficacaoAntesAbate->findChild<QLabel*>(QStringLiteral("lblClassficacaoAntesAbate"))) {
        texto->setAlignment(Qt::AlignCenter);
        texto->setText(QStringList{tr("Atenção!"), tr("Foi identificado que existem Registros de "),
                                   tr("Rastreabilidade não classificados para "),
                                   tr("este Lote. Por Favor, execute a "), tr("Classificação Final e tecle < F6 > "),
                                   tr("para reiniciar a pesagem.")}
                           .join(QLatin1Char('\n')));
    }
    pnlClassficacaoAntesAbate->show();
    // Reading stays paused after this method returns false; the next run of this gate lifts the
    // pause at its start.
    pausa_leitura = true;
    LiberaMemoria();
    if (Ciclo) {
        // What the scale said meanwhile is stale once the gate lets the weighing go on.
        Ciclo->link()->clearInput();
        Ciclo->vIgnorarInteracoesBufferBalanca = 0;
    }
    btnClassficacaoAntesAbate->setFocus(Qt::OtherFocusReason);
    // Starting a timer that is already running restarts its count, so the next tick comes two
    // seconds after the latest failure.
    TimerRegistroSemClassificacao->start(2000);
    return false;
}

void TF_PesagemAbateDetalhe::btnClassficacaoAntesAbateClick()
{
    // Puts away the panel and stops the ticks, but leaves pausa_leitura as it is: only another run
    // of the gate decides whether reading goes on.
    pnlClassficacaoAntesAbate->hide();
    TimerRegistroSemClassificacao->stop();
}

// Entering the first-weight edit runs gate 1 again: the panel comes back every tick until a record
// is classified.
void TF_PesagemAbateDetalhe::TimerRegistroSemClassificacaoTimer()
{
    AtualizaProximoRegistro();
    // Goes through the button's own slot, so the panel is hidden and the timer stopped before the
    // focus moves below.
    btnClassficacaoAntesAbate->click();
    // Once the events the click started have run (a timer, never a nested loop or a sleep).
    QTimer::singleShot(0, this, [this] {
        // Focus goes to another edit first because setFocus on a widget that already has it sends
        // no focus event, and DBEdit2 must really be entered for the gate to run again.
        DBEdit4->setFocus(Qt::OtherFocusReason);
        DBEdit2->setFocus(Qt::OtherFocusReason);
    });
}

// ---- gate 2: the carcass on the scale is the one expected ----

bool TF_PesagemAbateDetalhe::VerificaSequenciaCarcaca()
{
    // The sequence is compared only when the parameter is exactly 1; any other value lets each
    // carcass through.
    if (parametroInteiro(QStringLiteral("exibir_carcaca_fora_sequencia")) != 1)
        return true;

    // Refreshed here even before the lot's first record, so the check never reads an old list.
    Q_ProxRegistroAbate->close();
    Q_ProxRegistroAbate->setParam(QStringLiteral("DATA_ABATE"), dataAbate());
    Q_ProxRegistroAbate->setParam(QStringLiteral("id_lote_abate"), idLote());
    Q_ProxRegistroAbate->setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa());
    Q_ProxRegistroAbate->setParam(QStringLiteral("id_carcaca_pesagem"), valorDe(*Q_Principal, "ID_CARCACA_PESAGEM"));
    Q_ProxRegistroAbate->setParam(QStringLiteral("classificado_dif"), VerificaTerminalDIF ? 1 : 0);
    Q_ProxRegistroAbate->open();
    lblProxSeq->setText(db::valueText(valorDe(*Q_ProxRegistroAbate, "SEQUENCIA_ABATE")));
    // Without a next slaughter record there is no sequence to compare, so the weighing goes on.
    if (Q_ProxRegistroAbate->isEmpty())
        return true;

    // Reads the first row by position, so the answer does not depend on where the query's current
    // row stands.
    auto primeira = [this](const char* campo) {
        return Q_ProxRegistroAbate->valueAt(0, Q_ProxRegistroAbate->fieldIndex(QString::fromLatin1(campo)));
    };
    // A null last sequence reads as 0; the rule below is given the lot's first sequence as well to
    // work out the expected one.
    const qlonglong ultima = primeira("ultima_sequencia_abate_pesada").toLongLong();
    const qlonglong esperada = regras::sequenciaEsperada(ultima, primeira("primeira_sequencia_lote").toLongLong());
    const qlonglong sequencia = primeira("SEQUENCIA_ABATE").toLongLong();

    const QVariant linha = primeira("linha_producao_registro_abate");
    const regras::Sequencia conferida = regras::confereSequencia(
        linha.toLongLong(), linhaProducao().id, sequencia, esperada);
    if (conferida == regras::Sequencia::OutraLinha) {
        // The weighing is switched off before the message is shown, and the screen closes only
        // after it. Ciclo can be null, so it is tested first.
        if (Ciclo)
            Ciclo->Nova_Pesagem = false;
        ativarBalanca = false;
        MostraMensagemPadrao(
            tr("Atenção! O Animal Sequência %1 não pertence à Linha de Produção Selecionada.").arg(sequencia) +
                QLatin1Char('\n') +
                tr("Informe a Linha de Produção %1 - %2")
                    .arg(linha.toLongLong())
                    .arg(primeira("descricao_linha_registro_abate").toString()),
            15, true);
        close();
        return false;
    }

    // Past this point the animal belongs to the selected line but is out of order, and the
    // operator decides.
    if (conferida == regras::Sequencia::Esperada)
        return true;
    // Starts as a refusal, so only an answer read from the dialog after it has run can let the
    // carcass through.
    bool pesar = false;
    try {
        TF_ConfirmaCarcacaForaSequencia confirma(this);
        confirma.setCarcacas(esperada, sequencia);
        dialogs::exec(confirma);
        pesar = confirma.pesarForaDeSequencia;
    } catch (const std::exception& e) {
        // A dialog that failed did not confirm anything.
        qCWarning(lcWeighing) << "out-of-sequence confirmation failed:" << e.what();
    }
    if (pesar)
        return true;
    // On a refusal, reading is paused and the focus moved before the message opens. The pause
    // outlasts the message, and VerificaRegistrosClassificados clears it when it next runs.
    pausa_leitura = true;
    DBEdit4->setFocus(Qt::OtherFocusReason);
    dialogs::information(
        tr("Corrija a Sequência no porgrama Classificação Final, bipando as etiquetas na Ordem Correta."));
    return false;
}
