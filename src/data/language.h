#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

namespace station {

// The station's interface language: 1 Portuguese (the source language of every text), 2 Spanish,
// 3 English. Choosing a language installs the Qt translators ":/i18n/*_<es|en>.qm"; Qt then sends
// QEvent::LanguageChange to every widget, and each open screen retranslates its texts.
class LanguageDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    static const QStringList& languageNames(); // "Portuguese", "Spanish", "English"

    int activeLanguage() const { return active_; }
    // The same value again does nothing; a value outside 1..3 means Portuguese.
    void setActiveLanguage(int language);

    // Qt's code for a language index ("pt", "es", "en").
    static QString languageCode(int language);
    // The locale of a language (its month and day names in calendars): pt_BR, es_ES or en_US.
    static QLocale locale(int language);
    // The locale of the language the station shows now (the last one made active).
    static QLocale currentLocale() { return locale(current_); }

signals:
    void activeLanguageChanged(int language);

private:
    void removeTranslators();
    void instala(const QString& file);

    int active_ = 1;
    static inline int current_ = 1;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

// Texts that grids show of their own (the empty-grid text, footers), from the grid translation
// file "traducaodevexpress.ini" beside the host's executable. The file holds one section per
// language, each with lines "<resource name>=<text>"; the section at index 1 (the second one in
// the file) is used. Keys as the grid suite names them, e.g. "scxGridNoDataInfoText".
class GridTexts
{
public:
    // Reads the file; a missing or unreadable file leaves no texts.
    void load(const QString& path);
    void clear() { texts_.clear(); }
    bool isEmpty() const { return texts_.isEmpty(); }
    QString text(const QString& key, const QString& fallback) const;

    // The sections of an INI text in file order, each with its keys and values.
    static std::vector<std::pair<QString, QHash<QString, QString>>> parseSections(const QByteArray& content);

private:
    QHash<QString, QString> texts_;
};

// The grid text for a key, or the fallback when the translation file does not give one.
QString gridText(const QString& key, const QString& fallback);

// Where the grid translation file is looked for: the folder of the host's executable.
QString gridTextsFilePath();

} // namespace station
