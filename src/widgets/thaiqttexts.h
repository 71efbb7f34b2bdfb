#pragma once

#include <QTranslator>

// Qt's own texts in Thai: the buttons of message boxes and button boxes, the file
// dialog and the edit menu of entry boxes. Debian ships no Thai translation of Qt,
// so the program carries the few texts a user meets. Installed once at start-up.
class ThaiQtTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};
