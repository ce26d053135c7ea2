#pragma once

#include <QString>
#include <exception>

namespace db {

// A failure that ends the current action; its message is what the operator is shown (after the
// database's wording, for database errors).
class Error : public std::exception
{
public:
    explicit Error(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// An error reported by the server (or by libpq for a lost connection). The message is the
// technical text: severity, SQLSTATE and the server's own wording, then its detail and hint.
class DatabaseError : public Error
{
public:
    DatabaseError(QString sqlState, QString primary, QString detail = {}, QString hint = {}, QString statement = {});
    const QString& sqlState() const { return sqlState_; }
    const QString& primary() const { return primary_; }
    const QString& detail() const { return detail_; }
    const QString& statement() const { return statement_; }

private:
    QString sqlState_;
    QString primary_;
    QString detail_;
    QString statement_;
};

// The connection to the server is gone (or the server is shutting down): the operation did not
// happen and may be repeated once the station has connected again.
bool isConnectionLoss(const QString& sqlState);
bool isConnectionLoss(const std::exception& error);

// The screen has already told the operator why the action stops; nothing more is shown.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "silent abort"; }
};

} // namespace db
