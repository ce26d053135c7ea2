#pragma once

#include <QString>
#include <QStringList>

namespace integracoes {

// Text to be logged or shown with the secrets (passwords, tokens) blanked as "***" in every form a
// service may echo them: as written, JSON-escaped (with "\/" and \uXXXX escapes too), percent-
// encoded and, with the user, as a Basic credential. A secret shorter than kMinimoSegredo characters
// is blanked only where it is a whole JSON string value, so that it never blots out other text.
inline constexpr int kMinimoSegredo = 4;
QString semSegredos(QString texto, const QStringList& segredos, const QString& usuario = {});

} // namespace integracoes
