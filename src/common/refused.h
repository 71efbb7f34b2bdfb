#pragma once

#include <QString>

#include <stdexcept>

// A write the data does not allow, refused before anything was written; the message
// says why (and what to do instead), in the words the user is shown.
class Refused : public std::runtime_error
{
public:
    explicit Refused(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    const QString &message() const { return text; }

private:
    QString text;
};
