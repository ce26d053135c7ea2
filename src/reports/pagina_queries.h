#pragma once

#include "devices/decimal.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace db {
class Result;
}

// Statements of the page reports (parameter :ID_LOTE_ABATE, the lot), and a small reader that
// keeps each column's text as the server sent it, so weights stay exact.
namespace reports {

namespace sql {
// The layout-J header: company, lot, dates, owner, advisor, farm, city, contract.
QString Q_CabecalhoLayoutJ();
// The layout-J carcasses: one row per carcass of the lot, gross and discounted weights.
QString Q_CarcacasLayoutJ();
// The layout-J summary: per species, destination, classification and discount.
QString Q_ResumoLayoutJ();
// The lot's header as the lot list shows it, by the lot's id alone (for tools and reprints away
// from the screen).
QString Q_CabecalhoLote();
// The company's logo for the lot's page report.
QString Q_LogotipoLote();
} // namespace sql

class Linhas
{
public:
    // Runs a statement with ":NAME" parameters on Data_Base.
    Linhas(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametros);
    ~Linhas();
    Linhas(Linhas&&) noexcept;

    int quantidade() const;
    bool nulo(int linha, const char* coluna) const;
    QByteArray bytes(int linha, const char* coluna) const;
    QString texto(int linha, const char* coluna) const;
    QVariant valor(int linha, const char* coluna) const; // typed (bytea as bytes)
    long long inteiro(int linha, const char* coluna) const;
    station::Decimal decimal(int linha, const char* coluna) const;

private:
    int coluna(const char* nome) const;
    std::unique_ptr<db::Result> r_;
};

} // namespace reports
