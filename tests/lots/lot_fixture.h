#pragma once

#include "data/query.h"
#include "support/test_db.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <memory>

// A small plant for the lot list: companies 1 and 2; lines 1 and 2 of company 1 (line 3 inactive)
// and line 4 of company 2; farms 1 (Campo Grande, MS) and 2 (Cuiabá, MT) of owners 101 and 102;
// the advisor 201; species 1 BOI, 2 VACA, 3 BEZERRO (weighed whole); destination 1 MI.
// teste_lote(lote, linha, sequencia, currais[], quantidades[], especies[], data, empresa,
// propriedade) adds a lot with one pen per received item; teste_pesar(lote, n) stores n carcasses.
class LotFixture : public DbTest
{
protected:
    void SetUp() override;

    QDate today();
    // Opens a statement of the list with its parameters, binding numbers as the screen does.
    std::unique_ptr<db::Query> open(const QStringList& sql, const QVariantMap& params);
    // The lot list of a day, company and line, as the screen opens it.
    std::unique_ptr<db::Query> lista(int empresa, const QDate& data, int linha);
    // The "Lote" column, in the rows' order.
    static QList<int> lotes(db::Query& q);
    // Moves to the lot's row (fails the test when it is not listed).
    static void vaiPara(db::Query& q, int lote);
};
