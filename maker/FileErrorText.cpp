/*
 * Turns a Qt file's error state into a Russian sentence, looking at the path itself when an open
 * has failed, since that one error covers several causes.
 */
#include "maker/FileErrorText.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace maker {

QString FileErrorText(const QFileDevice& file, bool writing) {
    const QFileInfo info(file.fileName());
    switch (file.error()) {
    case QFileDevice::NoError:
        return QString();
    case QFileDevice::OpenError:
        // Tested first, because a folder does exist and would slip through the two checks below.
        if (info.isDir()) {
            return QStringLiteral("Это папка, а не файл.");
        }
        if (!writing && !info.exists()) {
            return QStringLiteral("Такого файла нет.");
        }
        // A missing file is no obstacle to writing, so only its folder is looked for.
        if (writing && !info.dir().exists()) {
            return QStringLiteral("Такой папки нет.");
        }
        return QStringLiteral("Нет доступа: файл открыт в другой программе или нет прав на него.");
    case QFileDevice::ReadError:
        return QStringLiteral("Файл не читается.");
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return QStringLiteral("Запись не удалась: возможно, на диске нет места.");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Нет прав на этот файл.");
    default:
        return QStringLiteral("Ошибка файла.");
    }
}

} // namespace maker
