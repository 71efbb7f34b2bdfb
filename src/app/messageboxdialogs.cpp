/*
 * Shows the program's messages with Qt's standard message boxes and input dialog. Each one is
 * modal over the parent given at construction and takes the application name as its title. Every
 * text passes through displayed first, so carriage-return line breaks show as new lines.
 */
#include "app/messageboxdialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Messages break lines with carriage returns; a message box breaks them on newlines.
QString displayed(const QString &text)
{
    QString shown = text;
    // Pairs are replaced before lone carriage returns, so "a\r\nb" becomes "a\nb" and not two
    // breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString title() { return QApplication::applicationName(); }

} // namespace

void MessageBoxDialogs::message(const QString &text)
{
    // A plain box with no icon, unlike information.
    QMessageBox box(QMessageBox::NoIcon, title(), displayed(text), QMessageBox::Ok, parent);
    box.exec();
}

void MessageBoxDialogs::information(const QString &text)
{
    QMessageBox::information(parent, title(), displayed(text));
}

void MessageBoxDialogs::warning(const QString &text) { QMessageBox::warning(parent, title(), displayed(text)); }

void MessageBoxDialogs::error(const QString &text) { QMessageBox::critical(parent, title(), displayed(text)); }

bool MessageBoxDialogs::warningYesNo(const QString &text)
{
    return QMessageBox::warning(parent, title(), displayed(text), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

bool MessageBoxDialogs::confirm(const QString &text)
{
    return QMessageBox::question(parent, title(), displayed(text), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

bool MessageBoxDialogs::confirmDelete(const QString &text)
{
    // Differs from confirm only in the default button, No, so pressing Enter does not delete.
    return QMessageBox::question(parent, title(), displayed(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

bool MessageBoxDialogs::input(const QString &title, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
    // On cancel, value keeps what the caller passed in, which was also the text shown prefilled.
    if (ok)
        value = typed;
    return ok;
}
