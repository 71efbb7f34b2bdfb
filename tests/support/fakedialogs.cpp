/*
 * Each call appends a Shown entry of its kind, so a test can check what was shown and in what
 * order. Questions first run whileAsking, if set, and then take their answer from the front of a
 * queue.
 */
#include "support/fakedialogs.h"

void FakeDialogs::message(const QString &text) { shown.append({Kind::Message, text}); }
void FakeDialogs::information(const QString &text) { shown.append({Kind::Information, text}); }
void FakeDialogs::warning(const QString &text) { shown.append({Kind::Warning, text}); }
void FakeDialogs::error(const QString &text) { shown.append({Kind::Error, text}); }

bool FakeDialogs::warningYesNo(const QString &text)
{
    shown.append({Kind::WarningYesNo, text});
    if (whileAsking)
        whileAsking(text);
    // An empty queue answers No. Each answer is used once, so two questions consume two queued
    // values in order.
    return !answers.isEmpty() && answers.takeFirst();
}

bool FakeDialogs::confirm(const QString &text)
{
    shown.append({Kind::Confirm, text});
    if (whileAsking)
        whileAsking(text);
    return !answers.isEmpty() && answers.takeFirst();
}

bool FakeDialogs::input(const QString &, const QString &prompt, QString &value)
{
    shown.append({Kind::Input, prompt});
    // A null entry cancels and is removed, so the next input takes the following value. An empty
    // queue also cancels. In both cases value is left untouched.
    if (inputs.isEmpty() || inputs.first().isNull()) {
        if (!inputs.isEmpty())
            inputs.removeFirst();
        return false;
    }
    value = inputs.takeFirst();
    return true;
}

QStringList FakeDialogs::texts() const
{
    QStringList all;
    for (const Shown &box : shown)
        all.append(box.text);
    return all;
}
