#include "toolkit/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace toolkit {
namespace {

QString QtTranslationsFolder() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace

bool LoadQtTranslations(QCoreApplication& application) {
    const QStringList places = {QStringLiteral(":/qt-translations"), QtTranslationsFolder()};
    for (const QString& place : places) {
        auto* translator = new QTranslator(&application);
        if (translator->load(QStringLiteral("qtbase_ru"), place)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace toolkit
