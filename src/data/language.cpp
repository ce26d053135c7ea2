/*
 * Switches the interface language by swapping the installed Qt translators, and separately
 * supplies grid texts read from an INI file. A language change removes the old translators,
 * records the new index, installs the matching .qm files, delivers the change to the open windows
 * and then emits a signal. The grid texts do not follow that switch: they come from one fixed
 * section of their file, and lookups fall back to the caller's text.
 */
#include "data/language.h"

#include "data/datamodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcLanguage, "station.i18n")

namespace station {

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent)
{
    // Portuguese from the start: Qt's own texts too (its standard buttons and dialogs).
    if (QCoreApplication::instance()) {
        // Loaded here because active_ starts at 1, so a later setActiveLanguage(1) returns early
        // and would not install it.
        const QString qtBase = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm");
        if (QFileInfo::exists(qtBase))
            instala(qtBase);
    }
}

void LanguageDispatcher::instala(const QString& file)
{
    // A translator that fails to load is destroyed on return, and the other files still get their
    // turn.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) {
        qCWarning(lcLanguage) << "cannot load" << file;
        return;
    }
    // Qt does not take ownership, so translators_ must keep the object alive for as long as it is
    // installed.
    QCoreApplication::installTranslator(translator.get());
    translators_.push_back(std::move(translator));
}

LanguageDispatcher::~LanguageDispatcher()
{
    removeTranslators();
}

const QStringList& LanguageDispatcher::languageNames()
{
    // Zero-based, while language indexes start at 1: language 2 is the entry at index 1.
    static const QStringList names{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    return names;
}

QString LanguageDispatcher::languageCode(int language)
{
    switch (language) {
    case 2:
        return QStringLiteral("es");
    case 3:
        return QStringLiteral("en");
    default:
        return QStringLiteral("pt");
    }
}

QLocale LanguageDispatcher::locale(int language)
{
    switch (language) {
    case 2:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case 3:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void LanguageDispatcher::removeTranslators()
{
    // Each translator is taken out of the application before clear() destroys it.
    for (auto& t : translators_)
        QCoreApplication::removeTranslator(t.get());
    translators_.clear();
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    // Done before the comparison, so that 7 counts as 1 and changes nothing when Portuguese is
    // already active.
    if (language < 1 || language > 3)
        language = 1;
    if (language == active_)
        return;
    // Without an application there is nothing to translate yet; the translators would not install.
    if (!QCoreApplication::instance()) {
        // active_ keeps its old value here, so the same request made once an application exists
        // still does the work.
        qCWarning(lcLanguage) << "no application: language" << language << "not installed";
        return;
    }
    removeTranslators();
    // Both are set before the change events go out, so code that retranslates in response already
    // sees the new language. current_ is shared by all dispatchers because currentLocale() is
    // static.
    active_ = language;
    current_ = language;
    {
        const QString suffix = QLatin1Char('_') + languageCode(language) + QStringLiteral(".qm");
        QStringList files;
        // The station's texts are written in Portuguese: only the other languages have files.
        if (language != 1)
            for (const QFileInfo& f : QDir(QStringLiteral(":/i18n")).entryInfoList(QDir::Files, QDir::Name))
                if (f.fileName().endsWith(suffix))
                    files << f.filePath();
        // Qt's own texts (standard buttons, dialogs), in every language, Portuguese included, when
        // the installation has them (Debian: qt6-translations-l10n).
        const QString qtSuffix = language == 1 ? QStringLiteral("_pt_BR.qm") : suffix;
        // Language 1 gives qtbase_pt_BR.qm and language 2 gives qtbase_es.qm.
        const QString qtBase =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase") + qtSuffix;
        if (QFileInfo::exists(qtBase))
            files << qtBase;
        else
            qCInfo(lcLanguage) << "Qt's own texts stay in English:" << qtBase << "not installed";
        for (const QString& file : files)
            instala(file);
    }
    // Qt posts the change to every window; deliver it now so that the open screens show the new
    // texts when this call returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    qCInfo(lcLanguage) << "language" << languageNames().value(language - 1);
    // Emitted after the events are delivered, so slots run once the open windows have handled the
    // change.
    emit activeLanguageChanged(language);
}

// A vector keeps the sections in file order, which the caller relies on to pick one by index.
// Sections with the same name stay separate entries; a key repeated within a section keeps its
// last value.
std::vector<std::pair<QString, QHash<QString, QString>>> GridTexts::parseSections(const QByteArray& content)
{
    QString text;
    // A byte order mark selects UTF-16 and is cut off before decoding; without one the bytes are
    // tried as UTF-8.
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF")) {
        QStringDecoder decode(content.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decode(content.mid(2));
    } else {
        const QByteArray body = content.startsWith("\xEF\xBB\xBF") ? content.mid(3) : content;
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8(body);
        // The error state is known only after the conversion above has run, so this test must
        // follow it.
        if (utf8.hasError()) // written by a Windows editor in its 8-bit code page
            text = QString::fromLatin1(body);
    }

    std::vector<std::pair<QString, QHash<QString, QString>>> sections;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Also removes the carriage return of Windows line ends, along with trailing spaces of a
        // value.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.emplace_back(line.mid(1, line.size() - 2).trimmed(), QHash<QString, QString>{});
            continue;
        }
        // The first equals sign splits the line, so "a=b=c" gives key "a" and value "b=c". Lines
        // without a key, or ahead of the first section, are dropped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || sections.empty())
            continue;
        sections.back().second.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    return sections;
}

void GridTexts::load(const QString& path)
{
    // Cleared before anything can fail, so texts from an earlier load do not survive a failed one.
    texts_.clear();
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLanguage) << "cannot read" << path << file.errorString();
        return;
    }
    auto sections = parseSections(file.readAll());
    if (sections.size() < 2) {
        qCWarning(lcLanguage) << path << "has no language at index 1";
        return;
    }
    texts_ = std::move(sections[1].second);
    qCInfo(lcLanguage) << "grid texts from" << path << "language" << sections[1].first;
}

QString GridTexts::text(const QString& key, const QString& fallback) const
{
    const auto it = texts_.constFind(key);
    // A key present with an empty value counts as missing and yields the fallback.
    return it == texts_.constEnd() || it->isEmpty() ? fallback : *it;
}

QString gridText(const QString& key, const QString& fallback)
{
    // Grids may ask before the data module exists; they then get their own text.
    if (!DataModule_Library)
        return fallback;
    return DataModule_Library->cxLocalizer.text(key, fallback);
}

QString gridTextsFilePath()
{
    // The host's executable, also before any QCoreApplication exists.
    QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (exe.isEmpty() && QCoreApplication::instance())
        exe = QCoreApplication::applicationFilePath();
    return QFileInfo(exe).absolutePath() + QStringLiteral("/traducaodevexpress.ini");
}

} // namespace station
