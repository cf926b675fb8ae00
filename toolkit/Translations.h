#pragma once

class QCoreApplication;

namespace toolkit {

// Qt's own Russian texts for the dialogs Qt draws itself (files, printing, message boxes), since
// a Russian program speaks Russian throughout. Taken from the program's resources
// (":/qt-translations/qtbase_ru.qm", where the build embedded it: the Windows program) or else
// from Qt's translations folder. The translator belongs to the application. Whether one was
// loaded.
bool LoadQtTranslations(QCoreApplication& application);

} // namespace toolkit
