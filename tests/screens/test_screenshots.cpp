// Pictures of the base screens and the lookup dialog for a person to look at. They are written
// only when STATION_SCREENSHOTS names a folder.
#include "data/data_base.h"
#include "screen_test_util.h"
#include "screens/base/consult_form5.h"
#include "screens/base/detail_grid5.h"
#include "screens/base/filter5.h"
#include "screens/base/mensagem_padrao.h"
#include "screens/base/num_edit.h"
#include "screens/base/pesquisa_global5.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Empty when the variable is unset, which both fixtures take as the signal to skip.
QString folder()
{
    return qEnvironmentVariable("STATION_SCREENSHOTS");
}

// The window is shown and pending events are run before the grab, so that layout and styling have
// been applied. A failed write ends only this function, because ASSERT_TRUE returns from the
// function it stands in; the calling test goes on to its next picture.
void save(QWidget& w, const char* name)
{
    w.show();
    QCoreApplication::processEvents();
    const QString file = QDir(folder()).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    ASSERT_TRUE(w.grab().save(file)) << file.toStdString();
}

QTableView* sampleGrid(QWidget* parent)
{
    // The model needs a parent of its own because setModel does not take ownership. With the same
    // parent as the grid, both go when the window is destroyed.
    auto* model = new QStandardItemModel(0, 5, parent);
    model->setHorizontalHeaderLabels({"Lote", "Data", "Fornecedor", "Cabeças", "Peso Médio"});
    const char* names[] = {"Fazenda Boa Vista", "Agropecuária Santa Rita", "Sítio Três Irmãos", "Fazenda Primavera"};
    // Values derive from the row number, so the pictures are repeatable: row 5 gives lot 1205, the
    // second name (5 % 4 = 1), 25 head and the weight 265,50. The comma is part of the literal and
    // does not follow the station separators.
    for (int r = 0; r < 12; ++r)
        model->appendRow({new QStandardItem(QString::number(1200 + r)), new QStandardItem("15/03/2024"),
                          new QStandardItem(QString::fromUtf8(names[r % 4])),
                          new QStandardItem(QString::number(20 + r)),
                          new QStandardItem(QStringLiteral("%1,50").arg(250 + r * 3))});
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setAlternatingRowColors(true);
    // The header's font is copied, changed and set back, which keeps its family and size and
    // alters only the weight.
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    return grid;
}

class Screenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so without a folder neither mkpath nor the test body
        // runs.
        if (folder().isEmpty())
            GTEST_SKIP() << "set STATION_SCREENSHOTS to a folder to write the pictures";
        QDir().mkpath(folder());
    }
};

// Each screen is filled before its save call, since the picture is taken there. The windows are
// locals and stay open until the test ends.
TEST_F(Screenshots, BaseScreens)
{
    TF_Global_Form5 global;
    save(global, "tf_global_form5");

    TF_Single_Form5 single;
    single.setWindowTitle(QStringLiteral("Parâmetros"));
    // Created without a parent; addLayout below hands it to the window's main layout, which then
    // owns it.
    auto* form = new QFormLayout;
    form->setContentsMargins(12, 12, 12, 12);
    auto* weight = new TNumEdit(&single);
    weight->setValue(1234.5);
    form->addRow(QStringLiteral("Peso mínimo:"), weight);
    form->addRow(QStringLiteral("Descrição:"), new QLineEdit(QStringLiteral("Carcaça inteira"), &single));
    single.mainLayout()->addLayout(form);
    // The stretch takes the spare height, keeping the form rows together at the top.
    single.mainLayout()->addStretch(1);
    single.resize(420, 220);
    save(single, "tf_single_form5");

    TF_Consult_Form5 consult;
    consult.setWindowTitle(QStringLiteral("Lotes de Abate"));
    consult.mainLayout()->addWidget(sampleGrid(&consult), 1);
    consult.resize(760, 420);
    save(consult, "tf_consult_form5");

    TF_DetailGrid5 detail;
    detail.setWindowTitle(QStringLiteral("Pesagem"));
    detail.mainLayout()->addWidget(sampleGrid(&detail), 1);
    save(detail, "tf_detailgrid5");

    TFilter5 filter;
    filter.setWindowTitle(QStringLiteral("Reimpressão de Etiquetas"));
    auto* filterForm = new QFormLayout;
    filterForm->setContentsMargins(12, 12, 12, 12);
    filterForm->addRow(QStringLiteral("Carcaça inicial:"), new QLineEdit(&filter));
    filterForm->addRow(QStringLiteral("Carcaça final:"), new QLineEdit(&filter));
    filter.mainLayout()->addLayout(filterForm);
    filter.mainLayout()->addStretch(1);
    save(filter, "tfilter5");

    TF_MensagemPadrao message;
    message.lblMsg->setText(QStringLiteral("Peso da carcaça fora da faixa da classificação escolhida. "
                                           "Confira a classificação antes de continuar."));
    QFont f = message.lblMsg->font();
    f.setPointSize(15);
    message.lblMsg->setFont(f);
    // Hidden explicitly before save, because showing the window does not bring back children that
    // were hidden this way.
    message.btnSim->hide();
    message.btnNao->hide();
    save(message, "tf_mensagempadrao");
}

// Adds a database to the same skip rule. The folder is tested before DbTest::SetUp, so a skipped
// run sets up no database.
class LookupScreenshot : public DbTest
{
protected:
    void SetUp() override
    {
        if (folder().isEmpty())
            GTEST_SKIP() << "set STATION_SCREENSHOTS to a folder to write the pictures";
        DbTest::SetUp();
        // The screens' data base setting receives a plain pointer, while db keeps ownership;
        // TearDown must therefore clear it before the base class cleans up.
        setData_Base(db.get());
    }
    void TearDown() override
    {
        setData_Base(nullptr);
        // TearDown also runs after a skip, when DbTest::SetUp was not called and db is still null.
        if (db)
            DbTest::TearDown();
    }
};

TEST_F(LookupScreenshot, WordSearch)
{
    sql(QStringLiteral("CREATE TABLE especie (codigo integer, descricao text, peso numeric(10,2), data date)"));
    // SQL arrays start at 1, hence g % 4 + 1. For g = 4 the row is 'Boi Gordo 4', weight 329.00,
    // date 2024-03-05; the multiples of 4 up to 24 give six such rows for the search to find.
    sql(QStringLiteral(
        "INSERT INTO especie SELECT g, (ARRAY['Boi Gordo','Vaca','Novilha','Garrote'])[g % 4 + 1] || ' ' "
        "|| g, 300 + g * 7.25, date '2024-03-01' + g FROM generate_series(1, 25) g"));
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    // Queued before Open, because the handler runs while Open is waiting for its dialog. It types
    // the search, takes the picture and returns Rejected as the dialog's result.
    dialogs.answerScreen([&](QDialog&) {
        d.Word_Search->setText(QStringLiteral("boi"));
        save(d, "tf_pesquisaglobal5");
        return int(QDialog::Rejected);
    });
    d.Open(QStringLiteral("SELECT codigo AS \"Código\", descricao AS \"Descrição\", peso AS \"Peso\", data AS \"Data\" "
                          "FROM especie"),
           1, 2, 1, pgWordSearch, QStringLiteral("Código"));
}

} // namespace
