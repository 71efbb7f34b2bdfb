/*
 * Puts a character limit on a line edit with a validator that rejects any edit that would make the
 * text longer than the limit. Each rejection is reported in a dialog that is queued to run after
 * the key press.
 */
#include "registers/boxlimit.h"

#include "common/dialogs.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QString>
#include <QValidator>

namespace {

class LengthValidator final : public QValidator
{
public:
    LengthValidator(int limit, QObject *parent) : QValidator(parent), limit(limit) {}
    State validate(QString &input, int &) const override { return input.size() > limit ? Invalid : Acceptable; }

private:
    int limit;
};

} // namespace

void limitBox(QObject *window, QLineEdit *box, int limit, const QString &caption, Dialogs &dialogs,
              const bool &filling)
{
    box->setValidator(new LengthValidator(limit, box));
    QObject::connect(box, &QLineEdit::inputRejected, window, [window, limit, caption, &dialogs, &filling] {
        // The flag is read through the reference at each rejection, so the window's current value
        // decides, not its value when the limit was set up.
        if (filling)
            return;
        // Told after the key press is done with, not in the middle of it.
        QMetaObject::invokeMethod(window, [limit, caption, &dialogs] {
            dialogs.information(QStringLiteral("ช่อง %1 รับได้ไม่เกิน %2 ตัวอักษร").arg(caption).arg(limit));
        }, Qt::QueuedConnection);
    });
}
