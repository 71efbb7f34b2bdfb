#pragma once

#include <QString>

// Every message box and the input box of the program go through this interface, so that
// windows and stores never open a QMessageBox themselves and tests can answer the
// questions. Texts are passed exactly as the user must see them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A plain message with OK.
    virtual void message(const QString &text) = 0;
    virtual void information(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    // A warning with Yes and No; true for Yes.
    virtual bool warningYesNo(const QString &text) = 0;
    // A confirmation with Yes and No; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    // A question before deleting, with No as the default button so that a hasty Enter
    // deletes nothing; true for Yes.
    virtual bool confirmDelete(const QString &text) { return confirm(text); }
    // An input box with title, prompt and default text; false when cancelled.
    virtual bool input(const QString &title, const QString &prompt, QString &value) = 0;
};
