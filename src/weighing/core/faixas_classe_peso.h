#pragma once

#include "devices/decimal.h"

#include <map>
#include <utility>
#include <vector>

namespace db {
class Database;
}

// The active weight classes of a species for a company, read once and kept: whether a total weight
// has a class is asked on every stable reading of the scale, which must not cost a statement each.
class FaixasClassePeso
{
public:
    // True when an active class of the species and company holds the weight, bounds included.
    // Throws db::Error when the classes cannot be read.
    bool temClasse(db::Database& base, qlonglong especie, int empresa, const station::Decimal& peso);
    // The classes are read again at the next question (the plant may have changed them).
    void esquece() { faixas_.clear(); }

private:
    std::map<std::pair<qlonglong, int>, std::vector<std::pair<station::Decimal, station::Decimal>>> faixas_;
};
