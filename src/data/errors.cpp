/*
 * Builds the exceptions' texts and recognises a lost connection by its SQLSTATE.
 */
#include "data/errors.h"

namespace db {

// utf8_ is converted from the member, not the moved-from argument, which relies on message_ being
// declared first.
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

// The base class is initialised before the members, so technicalText() reads the arguments before
// they are moved away. The hint survives only inside the message.
DatabaseError::DatabaseError(QString sqlState, QString primary, QString detail, QString hint, QString statement)
    : Error(technicalText(sqlState, primary, detail, hint)), sqlState_(std::move(sqlState)),
      primary_(std::move(primary)), detail_(std::move(detail)), statement_(std::move(statement))
{}

bool isConnectionLoss(const QString& sqlState)
{
    // 08: connection exceptions; 57P01-57P03: the server is shutting down or not yet accepting.
    return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
           sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

bool isConnectionLoss(const std::exception& error)
{
    // Exceptions of other types give a null pointer and do not count as a connection loss.
    const auto* e = dynamic_cast<const DatabaseError*>(&error);
    return e && isConnectionLoss(e->sqlState());
}

} // namespace db
