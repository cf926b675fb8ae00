/*
 * Looks for Qt's Russian texts in two places in turn and installs the first that loads.
 */
#include "toolkit/Translations.h"

#include "toolkit/QtCompat.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

namespace toolkit {

bool LoadQtTranslations(QCoreApplication& application) {
    const QStringList places = {QStringLiteral(":/qt-translations"),
                                qtcompat::TranslationsFolder()};
    for (const QString& place : places) {
        auto* translator = new QTranslator(&application);
        if (translator->load(QStringLiteral("qtbase_ru"), place)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        // A translator that loaded nothing is deleted now; as a child of the application it would
        // otherwise stay until exit.
        delete translator;
    }
    return false;
}

} // namespace toolkit
