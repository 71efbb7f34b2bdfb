#pragma once

#include <QString>

class DbError;
class Dialogs;

// Tells why the database refused a write of the bill windows. A value that can't be
// stored, or a bill or line gone meanwhile, is said in the store's own words in an error
// box; anything else is another user holding the data, said with the window's `locked`
// text. Nothing was written either way.
void tellRefusedWrite(Dialogs &dialogs, const DbError &error, const QString &locked);

// The `locked` text of the windows that keep bills, notes and payments.
inline const QString LockedByAnotherUser =
    QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ มี USER อื่น กำลัง Lock ข้อมูลอยู่ สักครู่ .. ลองใหม่...");
