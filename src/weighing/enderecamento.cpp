// Chamber addressing of the carcass: the address lists, the chamber figures, the capacity check
// after a stored carcass and the rules an address must pass before a new carcass is written.
#include "data/data_base.h"
#include "data/errors.h"
#include "data/guard.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "screens/base/lookup_combo.h"
#include "weighing/core/enderecamento_queries.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <memory>

namespace {

// The banda B tab shows with these three parameters (the show step decides the tab after the
// addressing is configured, so the tab itself cannot be asked yet).
bool abaBandaBVisivel(const TF_PesagemAbateDetalhe& tela)
{
    // Reads the parameters directly, so the answer does not depend on the tab widget's current
    // state.
    return regras::abaBandaBVisivel(tela.parametroInteiro(QStringLiteral("etq_abate_sem_rastreabilidade")),
                                    tela.parametroInteiro(QStringLiteral("utiliza_desclassificacao_banda")),
                                    tela.parametroInteiro(QStringLiteral("modo_classificacao_final")));
}

// A line without a production warehouse gives an invalid QVariant, which reabreListas tests before
// it touches either list.
QVariant almoxarifadoProducao(const TF_PesagemAbateDetalhe& tela)
{
    const std::optional<qint64> almoxarifado = tela.linhaProducao().almoxarifadoProducao;
    return almoxarifado ? QVariant(*almoxarifado) : QVariant();
}

// Runs one address list again for a warehouse and a slaughter date. Both lists go through here, so
// they are filtered by the same three values.
void abreLista(db::Query& lista, const QVariant& almoxarifado, const QDate& data, bool classificacaoFinal)
{
    lista.close();
    lista.setParam(QStringLiteral("codigo_almoxarifado"), almoxarifado);
    lista.setParam(QStringLiteral("data_abate"), data);
    // In the address statement 0 keeps only addresses with room on the date: capacity 80 with 79
    // carcasses passes (80 - 79 = 1), with 80 it drops out. 1 skips that test and asks only for a
    // capacity above zero.
    lista.setParam(QStringLiteral("utiliza_endereco_class_final"), classificacaoFinal ? 1 : 0);
    lista.open();
}

// Both lists for the production warehouse and the lot date, first rows selected; false when the
// line has no production warehouse.
bool reabreListas(TF_PesagemAbateDetalhe& tela)
{
    // Checked before anything is closed: on false both lists, their selections and the chamber
    // boxes stay as they were.
    const QVariant almoxarifado = almoxarifadoProducao(tela);
    if (!almoxarifado.isValid() || almoxarifado.isNull())
        return false;
    abreLista(*tela.Q_Enderecamento, almoxarifado, tela.dataAbate(), tela.utiliza_endereco_rastr);
    abreLista(*tela.Q_EnderecamentoBD2, almoxarifado, tela.dataAbate(), tela.utiliza_endereco_rastr);
    // The selection must come after both lists are open and before AtualizaCamara, which reads the
    // selected key. Selecting from code does not emit the combo's activated signal, so the figures
    // have to be refreshed here explicitly.
    tela.lkEndereco->selecionaPrimeiro();
    tela.lkEnderecoB->selecionaPrimeiro();
    // Without an address the boxes are emptied rather than left with another address's figures.
    tela.AtualizaCamara();
    return true;
}

// Shows or hides the address controls as one group. The half B panel needs both flags, so hiding
// the group hides it too, whatever bandaB says.
void mostraEndereco(TF_PesagemAbateDetalhe& tela, bool visivel, bool bandaB)
{
    // The element type is spelled out because pointers to different widget classes cannot be
    // deduced into one initializer list.
    for (QWidget* w :
         std::initializer_list<QWidget*>{tela.lblEndereco, tela.DBLookupComboBox4, tela.grpCamara, tela.grpCamaraB})
        w->setVisible(visivel);
    tela.pnlEnderecoB->setVisible(visivel && bandaB);
}

// Only ever shows these combos; nothing in the addressing code hides them again.
void mostraClassificacao(TF_PesagemAbateDetalhe& tela)
{
    for (QComboBox* c :
         {tela.DBLookupComboBox1, tela.DBLookupComboBox2, tela.DBLookupComboBox5, tela.DBLookupComboBox3})
        c->setVisible(true);
}

// Writes one chamber box from the current row of q. A null, closed or empty query leaves the
// captions with nothing after the colon, for example "Capacidade: ", so old figures do not linger.
void preencheCamara(QLabel* camara, QLabel* capacidade, QLabel* enderecadas, QLabel* restantes, db::Query* q)
{
    const bool temLinha = q && q->isOpen() && !q->isEmpty();
    auto texto = [&](const char* campo) {
        return temLinha ? db::valueText(q->field(QLatin1String(campo)).value()) : QString();
    };
    camara->setText(texto("camara"));
    capacidade->setText(TF_PesagemAbateDetalhe::tr("Capacidade") + QStringLiteral(": ") + texto("capacidade"));
    enderecadas->setText(TF_PesagemAbateDetalhe::tr("Endereçado") + QStringLiteral(": ") + texto("enderecado"));
    restantes->setText(TF_PesagemAbateDetalhe::tr("Restante") + QStringLiteral(": ") + texto("restante"));
}

// Treats zero as no address, and so does text that is not a number, because toLongLong gives 0 for
// it.
bool nuloOuZero(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toLongLong() == 0;
}

} // namespace

// Builds the half B list, the chamber query and the two lookups. Q_Enderecamento must already
// exist, since the first lookup is tied to it. The objects created here have the screen as parent
// and are destroyed with it.
void TF_PesagemAbateDetalhe::criaListasEnderecamento()
{
    Q_EnderecamentoBD2 = new db::Query(&Data_Base(), QStringLiteral("Q_EnderecamentoBD2"), this);
    Q_EnderecamentoBD2->setObjectName(QStringLiteral("Q_EnderecamentoBD2"));
    // The second list needs its own query, although it selects the same addresses, so that each
    // combo keeps its own open rows and selection.
    Q_EnderecamentoBD2->setSql(weighing::Q_Enderecamento());
    Q_Camara = new db::Query(&Data_Base(), QStringLiteral("Q_Camara"), this);
    Q_Camara->setObjectName(QStringLiteral("Q_Camara"));
    Q_Camara->setSql(weighing::Q_Camara());

    lkEndereco =
        new station::LookupCombo(DBLookupComboBox4, Q_Enderecamento, QStringLiteral("id_endereco_almoxarifado"),
                                 QStringLiteral("descricao"), this);
    lkEnderecoB =
        new station::LookupCombo(cmdEnderecoBD2, Q_EnderecamentoBD2, QStringLiteral("id_endereco_almoxarifado"),
                                 QStringLiteral("descricao"), this);
    // The activated signal comes only from the operator's choice, not from a selection made in
    // code. The handler runs inside the guard because an exception must not travel through Qt's
    // signal delivery.
    connect(DBLookupComboBox4, &QComboBox::activated, this,
            [this](int) { station::guard([this] { DBLookupComboBox4CloseUp(); }); });
    connect(cmdEnderecoBD2, &QComboBox::activated, this,
            [this](int) { station::guard([this] { cmdEnderecoBD2CloseUp(); }); });

    // Shown only when the stock generation uses addresses (ConfiguraEnderecamento).
    mostraEndereco(*this, false, false);
}

// Decides from the stock generation mode which controls show and whether the address lists are
// loaded. Modes E, A and X load the lists in every case, even when the controls are hidden; mode P
// loads them only when an address may have to be picked. Any other mode leaves the controls as
// they are.
void TF_PesagemAbateDetalhe::ConfiguraEnderecamento()
{
    const QString modo = v_gerar_abate_estoque;
    const bool bandaB = abaBandaBVisivel(*this);
    // True only when addresses follow traceability and a slaughter record exists to supply one.
    const bool enderecoDoRegistro = utiliza_endereco_rastr && existe_registro_abate;
    if (modo == QLatin1String("E") || modo == QLatin1String("A") || modo == QLatin1String("X")) {
        mostraClassificacao(*this);
        // The slaughter record brings the address: nothing to pick here.
        mostraEndereco(*this, !enderecoDoRegistro, bandaB);
        AbreListasEnderecamento();
    } else if (modo == QLatin1String("P")) {
        // Worked out before the lists open because the error path below needs it too. With
        // utiliza_endereco_rastr on, no slaughter record and utiliza_endereco off, both this and
        // the next condition hold: the lists are loaded and the controls end up hidden.
        const bool esconde = !utiliza_endereco || enderecoDoRegistro;
        if ((utiliza_endereco_rastr && !existe_registro_abate) || (!utiliza_endereco_rastr && utiliza_endereco)) {
            mostraClassificacao(*this);
            mostraEndereco(*this, true, bandaB);
            try {
                AbreListasEnderecamento();
            } catch (...) {
                // No address control stays on screen without its list.
                if (esconde)
                    mostraEndereco(*this, false, false);
                // The exception skips the hiding step further down, so that step is done above
                // before the error goes on to the caller.
                throw;
            }
        }
        // With both address parameters off, only this branch runs: the classification combos show,
        // the address controls hide and no list is opened.
        if (esconde) {
            mostraClassificacao(*this);
            mostraEndereco(*this, false, false);
        }
    }
}

// Loads both lists and the chamber figures, and separates two failures: a line without a
// production warehouse throws and stops the caller, while a warehouse without usable addresses
// only warns and lets the caller go on.
void TF_PesagemAbateDetalhe::AbreListasEnderecamento()
{
    if (!reabreListas(*this))
        throw db::Error(tr("É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! "));
    if (Q_Enderecamento->isEmpty())
        dialogs::warning(tr("É necessário cadastrar o Endereçamento para o Almoxarifado %1 e informar a Capacidade "
                            "para cada Câmara pertencente ao Endereço!")
                             .arg(db::valueText(almoxarifadoProducao(*this))));
}

// Reloads only the first list, for a warehouse given by the caller instead of the line's own. The
// half B list, the selections and the chamber boxes are not refreshed. Returns false when no
// address is found.
bool TF_PesagemAbateDetalhe::abreEnderecosDoAlmoxarifado(const QVariant& almoxarifado, const QDate& data)
{
    Q_Enderecamento->close();
    Q_Enderecamento->setParam(QStringLiteral("codigo_almoxarifado"), almoxarifado);
    Q_Enderecamento->setParam(QStringLiteral("data_abate"), data);
    // Fixed at 0, so the room test applies here even when utiliza_endereco_rastr is on.
    Q_Enderecamento->setParam(QStringLiteral("utiliza_endereco_class_final"), 0);
    Q_Enderecamento->open();
    return !Q_Enderecamento->isEmpty();
}

// Reads the selected address's figures for the lot date and writes them to both chamber boxes, so
// the two always show the same address.
void TF_PesagemAbateDetalhe::AtualizaCamara()
{
    const QVariant endereco = abaBandaBVisivel(*this) ? lkEnderecoB->chave() : lkEndereco->chave();
    // Closed before the address is tested: without an address the query stays closed, and
    // preencheCamara then blanks the boxes.
    Q_Camara->close();
    if (!nuloOuZero(endereco)) {
        Q_Camara->setParam(QStringLiteral("id_endereco_almoxarifado"), endereco);
        Q_Camara->setParam(QStringLiteral("data_abate"), dataAbate());
        Q_Camara->open();
    }
    preencheCamara(lblCamara, lblCapacidade, lblEnderecadas, lblRestantes, Q_Camara);
    preencheCamara(lblCamaraB, lblCapacidadeB, lblEnderecadasB, lblRestantesB, Q_Camara);
}

// Returns true when the selected address has no room left, after telling the operator and
// reloading the lists. False also covers the cases with nothing to check: hidden combo, no
// selection or no chamber row.
bool TF_PesagemAbateDetalhe::CapacidadeCamaraEsgotada()
{
    // isHidden tells whether the combo itself was hidden; isVisible would also be false when
    // merely its parent is not on screen.
    if (DBLookupComboBox4->isHidden() || !lkEndereco->temSelecao())
        return false;
    // The figures are read again first, because the count shown may predate the carcass just
    // stored.
    AtualizaCamara();
    // A remainder of 1 still passes; 0 or a negative one counts as full.
    if (!Q_Camara->isOpen() || Q_Camara->isEmpty() || Q_Camara->field(QStringLiteral("restante")).asInteger() > 0)
        return false;
    dialogs::error(
        tr("A Capacidade da Câmara %1 está Esgotada! ").arg(lkEndereco->valor(QStringLiteral("descricao")).toString()));
    // Under the room test the full address drops out of the reloaded list, and the first remaining
    // one becomes selected. The message above must come first, since it takes its description from
    // the old selection.
    reabreListas(*this);
    DBLookupComboBox4->setFocus(Qt::OtherFocusReason);
    AtualizaCamara();
    return true;
}

// Throws db::Error with the text for the operator on the first rule that fails, and returns
// quietly when all pass. It only reads, so a refusal leaves nothing to undo.
void TF_PesagemAbateDetalhe::ValidaEnderecamento(qlonglong idEspecie, const QVariant& idEndereco)
{
    // A carcass without an address has no addressing rule to meet, and the product check is
    // skipped with the rest.
    if (nuloOuZero(idEndereco))
        return;
    const qlonglong endereco = idEndereco.toLongLong();
    // Each call gives a separate query with the address already bound, so several can be open
    // together and each closes when its pointer goes out of scope.
    auto consulta = [&](const QStringList& sql) {
        auto q = std::make_unique<db::Query>(&Data_Base());
        q->setSql(sql);
        q->setParam(QStringLiteral("id_endereco_almoxarifado"), endereco);
        return q;
    };

    // The facts are gathered first and judged in one call; a query without a row leaves the
    // matching fields at their defaults.
    regras::Endereco e;
    auto camara = consulta(weighing::Q_TipoCamaraEndereco());
    camara->open();
    if (!camara->isEmpty())
        e.tipoCamara = camara->field(QStringLiteral("tipo_camara")).asString();
    auto bloqueio = consulta(weighing::Q_BloqueioEndereco());
    bloqueio->open();
    if (!bloqueio->isEmpty())
        e.motivoBloqueio = bloqueio->field(QStringLiteral("motivo")).asString();
    // Stays open past the judgement, because the mixing flag is read from the same row further
    // down.
    auto disponivel = consulta(weighing::Q_EnderecoDisponivel());
    disponivel->open();
    e.disponivel = !disponivel->isEmpty();
    if (e.disponivel) {
        e.descricao = disponivel->field(QStringLiteral("endereco")).asString();
        e.posicoes = disponivel->field(QStringLiteral("numero_posicoes")).asInteger();
        e.enderecadas = disponivel->field(QStringLiteral("quantidade_enderecada")).asInteger();
        e.livres = disponivel->field(QStringLiteral("numero_posicoes_disponivel")).asInteger();
        e.tipoEndereco = disponivel->field(QStringLiteral("tipo_endereco")).asString();
        e.modoArmazenagem = disponivel->field(QStringLiteral("modo_armazenagem")).asString();
        e.alocado = disponivel->field(QStringLiteral("alocado")).asInteger() == 1;
    }
    if (const std::optional<QString> recusa = regras::recusaEndereco(e))
        throw db::Error(*recusa);
    const long long enderecadas = e.enderecadas;

    // The species is stocked as a product.
    auto produto = std::make_unique<db::Query>(&Data_Base());
    produto->setSql(weighing::Q_ProdutoEspecie());
    produto->setParam(QStringLiteral("id_especie_gado"), idEspecie);
    produto->open();
    // A missing row and an empty or zero product number both end as 0 and share one error; only
    // the second can name the species in it.
    const long long sequencialProduto =
        produto->isEmpty() ? 0 : produto->field(QStringLiteral("sequencial_produto")).asInteger();
    if (sequencialProduto == 0)
        throw db::Error(
            tr("Produto não parametrizado na Espécie de Gado %1 - %2! Por favor, verifique!")
                .arg(QString::number(idEspecie),
                     produto->isEmpty() ? QString() : produto->field(QStringLiteral("descricao")).asString()));

    // One product per address unless it may mix them.
    if (disponivel->field(QStringLiteral("permite_misturar_produtos")).asInteger() == 0 && enderecadas > 0) {
        // Reached only for an occupied address that forbids mixing. With 12 pieces there, a row
        // from this query refuses the carcass and the message quotes the 12; an empty address
        // takes any product.
        auto outro = consulta(weighing::Q_OutroProdutoEndereco());
        outro->setParam(QStringLiteral("sequencial_produto"), sequencialProduto);
        outro->open();
        if (!outro->isEmpty())
            throw db::Error(tr("Já existem %1 Peças do Produto %2 - %3  endereçadas neste endereço, e não é permitido "
                               "misturar Produtos! Por favor, verifique!")
                                .arg(QString::number(enderecadas),
                                     outro->field(QStringLiteral("codigo_produto")).asString(),
                                     outro->field(QStringLiteral("descricao")).asString()));
    }
}

void TF_PesagemAbateDetalhe::DBLookupComboBox4CloseUp()
{
    if (lkEndereco->temSelecao())
        AtualizaCamara();
}

void TF_PesagemAbateDetalhe::cmdEnderecoBD2CloseUp()
{
    if (lkEnderecoB->temSelecao())
        AtualizaCamara();
}
