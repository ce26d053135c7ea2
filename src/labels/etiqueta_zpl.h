#pragma once

#include "labels/parametros_etiqueta.h"

#include <QString>
#include <QStringList>

// ZPL layouts: a ZPL program per printer resolution, with "<<COLUMN>>" and "<<UNICODE COLUMN>>"
// placeholders filled from each row of the layout's data query.

// The template column of a resolution: "1" 203 dpi, "2" 300 dpi, "3" 600 dpi; empty for any other.
QString colunaModeloZpl(const QString& resolucao);
// The dpi text of a resolution for messages ("203 dpi"); empty for any other.
QString dpiDaResolucao(const QString& resolucao);

// The station's resolution (parametro_balanca of the company and station); "1" without a row.
QString resolucaoEstacao();

// A column name as the layouts write it: PostgreSQL gives unquoted names in lower case where the
// layouts were written against upper-case names, so an all-lower-case name is upper-cased; a
// quoted mixed-case alias stays as written.
QString nomePlaceholder(const QString& coluna);

// One label from the template: for each column in order, when "<<NAME>>" occurs (exact case),
// every occurrence of it is replaced ignoring case by the value; then the same for
// "<<UNICODE NAME>>" with the value read as hex UTF-16LE. Placeholders without a column stay.
QString preencheModeloZpl(QString modelo, const QStringList& nomes, const QStringList& valores);

// Renders the layout once per row of its data query and sends each label to the port, stamping
// the layout's use date after each. sql, when not empty, replaces the layout's SQL; resolucao,
// when not empty, the station's. Raises db::Error with the layout messages.
// The labels ImprimeEtiquetaZPL would send, one a row of the data query, without sending them (for a
// preview). Same arguments and messages.
QStringList MontaEtiquetasZPL(TParametrosEtiquetaList* parametros, const QString& sql, const QString& resolucao,
                              double idLayout);
// The labels a request prints with its ZPL layout, without sending them. A field-list layout has
// no ZPL to show: db::Error.
QStringList MontaEtiquetasRequisicao(const TEtiqueta& etiqueta);
bool ImprimeEtiquetaZPL(TParametrosEtiquetaList* parametros, const QString& porta, const QString& sql,
                        const QString& resolucao, double idLayout);
