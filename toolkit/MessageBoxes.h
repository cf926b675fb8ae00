#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// The simple message box: the text, one "OK" button, no icon, centred on the screen, titled
// with the application title. Returns when the user has closed it.
void ShowMessage(const QString& text);

// The default error box for a failure no handler caught: the message with the full-stop rule,
// the application title, an error icon and one button. Returns when it is closed.
void ShowErrorBox(const QString& message);

// Adds a full stop when the message's last character comes after "." in character order.
QString WithFullStop(const QString& message);

} // namespace toolkit
