/*
 * Holds the sys_sys row behind its own connection, together with the static checks the settings
 * window runs on prefixes and on the skin number before writing.
 */
#include "settings/systemsettingsstore.h"

#include <algorithm>

SystemSettingsStore::SystemSettingsStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("sys_care")), Table4(connection, QStringLiteral("sys_sys"))
{
}

QString SystemSettingsStore::prefixProblem(const QString &prefix, const QString &caption)
{
    if (prefix.trimmed().size() != 4)
        return QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก...");
    if (!std::all_of(prefix.begin(), prefix.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return QStringLiteral("รหัสนำหน้าใบสำคัญ %1 ต้องเป็นตัวอักษรหรือตัวเลข 4 หลัก...").arg(caption);
    if (prefix.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("รหัสนำหน้าใบสำคัญ %1 ใช้ TEMP ไม่ได้ (TEMP ใช้กับใบสำคัญที่พักไว้)...").arg(caption);
    return {};
}

QString SystemSettingsStore::notePrefixClash(const Prefix &note, const QList<Prefix> &others)
{
    // The first clashing entry wins. For example, "rc01" against "RC01 " clashes, and an empty
    // list never clashes.
    for (const Prefix &other : others)
        if (note.prefix.trimmed().compare(other.prefix.trimmed(), Qt::CaseInsensitive) == 0)
            return QStringLiteral("รหัสนำหน้า %1 (%2) ซ้ำกับรหัสนำหน้า %3 เลขที่เอกสารจะดูเหมือนกัน กรุณาใช้รหัสอื่น...")
                .arg(note.caption, note.prefix.trimmed(), other.caption);
    return {};
}

bool SystemSettingsStore::skinNumber(const QString &text, int &number)
{
    bool ok = false;
    // QString::toInt sets number to 0 when the text is not a whole number, as with "3a"; " 3 "
    // gives 3.
    number = text.trimmed().toInt(&ok);
    return ok;
}
