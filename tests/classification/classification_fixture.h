#pragma once

#include "lots/tf_pesagemabate.h"
#include "support/weighing_fixture.h"

#include <QString>

// The weighing screen's demo plant with the database side of the carcass record in place, and a way
// to write the slaughter records an upstream classification station leaves.
class ClassificationTest : public WeighingTest
{
protected:
    void SetUp() override;

    // One slaughter record of today for a lot of the demo plant. `colunas` are extra "column = value"
    // pairs in SQL (e.g. "classificado = 1, id_qualidade = 3"); returns its id.
    int registroAbate(const QString& numeroLote, int sequencia, const QString& colunas = {});
    // The plant parameters of the demo company.
    void parametros(const QString& atribuicoes);
};
