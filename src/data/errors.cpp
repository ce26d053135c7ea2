#include "data/errors.h"

namespace db {

Error::Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

static QString technicalText(const QString& sqlState, const QString& primary, const QString& detail,
                             const QString& hint)
{
    QString text = QStringLiteral("ERROR:  %1: %2").arg(sqlState, primary);
    if (!detail.isEmpty())
        text += QStringLiteral("\nDETAIL:  ") + detail;
    if (!hint.isEmpty())
        text += QStringLiteral("\nHINT:  ") + hint;
    return text;
}

DatabaseError::DatabaseError(QString sqlState, QString primary, QString detail, QString hint, QString statement)
    : Error(technicalText(sqlState, primary, detail, hint)), sqlState_(std::move(sqlState)),
      primary_(std::move(primary)), detail_(std::move(detail)), statement_(std::move(statement))
{
}

} // namespace db
