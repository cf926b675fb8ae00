#pragma once

#include <QByteArray>
#include <QImage>

namespace trainer {

// Decodes a JPEG picture held in memory with libjpeg. Returns a null image when the data is
// not a picture libjpeg can read.
QImage DecodeJpeg(const QByteArray& data);

} // namespace trainer
