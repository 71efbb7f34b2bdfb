#pragma once

class Dialogs;
class QLineEdit;
class QObject;
class QString;

// Refuses typing or pasting that would make a box longer than `limit`. Unlike a maximum
// length it never cuts a pasted text short: the whole edit is refused, and the user is
// told why once the key press is done with, unless the program itself is filling the
// box (`filling`, a flag of the window's). Nothing is told after `window` is gone.
void limitBox(QObject *window, QLineEdit *box, int limit, const QString &caption, Dialogs &dialogs,
              const bool &filling);
