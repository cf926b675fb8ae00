/*
 * Passes a Qt path and byte array to the platform's whole-file writer and turns its result into a
 * message for the user.
 */
#include "toolkit/WholeFile.h"

#include "platform/FileService.h"

#include <QDir>

namespace toolkit {

QString ReplaceFileWhole(const QString& path, const QByteArray& bytes) {
    // Paths are UTF-8 for the platform layer on every system.
    const platform::TFileWriteResult result = platform::ReplaceWholeFile(
        QDir::toNativeSeparators(path).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (result.status == platform::TWriteStatus::Written) {
        return {};
    }
    // An empty return means success, so a failure without a text still needs some words.
    return result.errorText.empty() ? QStringLiteral("ошибка записи")
                                    : QString::fromStdString(result.errorText);
}

} // namespace toolkit
