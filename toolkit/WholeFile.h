#pragma once

#include <QByteArray>
#include <QString>

namespace toolkit {

// Replaces the file at the path with the bytes, whole or not at all: on any failure the file
// keeps its old bytes. Returns the system's reason in the user's language when it failed, an
// empty string when the file was written.
QString ReplaceFileWhole(const QString& path, const QByteArray& bytes);

} // namespace toolkit
