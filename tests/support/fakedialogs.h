#pragma once

#include "common/dialogs.h"

#include <QList>

#include <functional>
#include <QString>
#include <QStringList>

// Records every box a window shows and answers questions from a queue the test fills.
// A question with no queued answer is answered No (or cancelled), and recorded.
class FakeDialogs final : public Dialogs
{
public:
    enum class Kind { Message, Information, Warning, Error, WarningYesNo, Confirm, Input };
    struct Shown
    {
        Kind kind;
        QString text;
    };

    void message(const QString &text) override;
    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool warningYesNo(const QString &text) override;
    bool confirm(const QString &text) override;
    bool input(const QString &title, const QString &prompt, QString &value) override;

    // Texts of every box shown, in order.
    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

    QList<Shown> shown;
    QList<bool> answers;       // for warningYesNo and confirm
    QStringList inputs;        // for input; a null QString cancels
    // Runs when a question is asked, before it is answered (another user acting meanwhile).
    std::function<void(const QString &)> whileAsking;
};
