#pragma once

#include <QCoreApplication>
#include <QTranslator>

// While it lives, a language with a translation for every text: the Portuguese behind "[xx] ".
// Whatever went through tr() shows it; a stored value must not.
class TraducaoTotal : public QTranslator
{
public:
    TraducaoTotal() { QCoreApplication::installTranslator(this); }
    ~TraducaoTotal() override { QCoreApplication::removeTranslator(this); }
    TraducaoTotal(const TraducaoTotal&) = delete;
    TraducaoTotal& operator=(const TraducaoTotal&) = delete;

    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* texto, const char* = nullptr, int = -1) const override
    {
        return QStringLiteral("[xx] ") + QString::fromUtf8(texto);
    }
};
