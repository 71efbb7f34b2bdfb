#include "data/location.h"

#include <QFileInfo>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

bool DatabaseLocation::parse(const QString &text, DatabaseLocation &location, QString *error)
{
    // Reset first, so empty text yields the default SQLite file and a rejected text leaves no
    // half-parsed fields.
    location = DatabaseLocation();
    const QString url = text.trimmed();
    if (url.isEmpty())
        return true;

    if (url.startsWith(QLatin1String("postgresql://")) || url.startsWith(QLatin1String("postgres://"))) {
        const QUrl parsed(url, QUrl::StrictMode);
        if (!parsed.isValid()) {
            if (error)
                *error = QStringLiteral("ที่อยู่ฐานข้อมูลไม่ถูกต้อง: %1").arg(parsed.errorString());
            return false;
        }
        location.engine = Engine::Postgres;
        location.filePath.clear();
        location.host = parsed.host();
        // -1 when the URL has no port; describe() then leaves the port out.
        location.port = parsed.port(-1);
        // Drops the leading slash: "/shop" gives "shop".
        location.databaseName = parsed.path().mid(1);
        location.userName = parsed.userName();
        location.password = parsed.password();
        QStringList options;
        // Query items override the URL's own parts (for example "?host=/run/postgresql" for a
        // socket folder); unknown keys become "key=value" options joined by ';'.
        for (const auto &[key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded)) {
            if (key == QLatin1String("host"))
                location.host = value;
            else if (key == QLatin1String("port"))
                location.port = value.toInt();
            else if (key == QLatin1String("user"))
                location.userName = value;
            else if (key == QLatin1String("dbname"))
                location.databaseName = value;
            else
                options.append(key + QLatin1Char('=') + value);
        }
        location.connectOptions = options.join(QLatin1Char(';'));
        return true;
    }

    QString path = url;
    if (path.startsWith(QLatin1String("sqlite://")))
        path = path.mid(9);
    else if (path.startsWith(QLatin1String("sqlite:")))
        path = path.mid(7);
    if (path.isEmpty() || path.contains(QLatin1String("://"))) {
        if (error)
            *error = QStringLiteral("ที่อยู่ฐานข้อมูลไม่ถูกต้อง: %1").arg(url);
        return false;
    }
    location.filePath = path;
    return true;
}

bool DatabaseLocation::resolve(const QString &urlFromCommandLine, DatabaseLocation &location, QString *error)
{
    if (!urlFromCommandLine.isEmpty())
        return parse(urlFromCommandLine, location, error);
    // An unset variable gives empty text, so parse() falls back to the default file.
    return parse(qEnvironmentVariable(EnvironmentVariable), location, error);
}

QString DatabaseLocation::describe() const
{
    if (engine == Engine::Sqlite)
        return QFileInfo(filePath).absoluteFilePath();
    QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        where += QLatin1Char(':') + QString::number(port);
    return QStringLiteral("PostgreSQL %1/%2").arg(where, databaseName);
}

bool DatabaseLocation::exists() const
{
    // A server is counted as present without connecting; only a SQLite file is checked on disk.
    return engine == Engine::Postgres || QFileInfo::exists(filePath);
}

int DatabaseLocation::resolveExisting(const QString &urlFromCommandLine, DatabaseLocation &location, QTextStream &err)
{
    QString error;
    if (!resolve(urlFromCommandLine, location, &error)) {
        err << error << "\n";
        return 2;
    }
    if (!location.exists()) {
        err << "no database at " << location.describe() << "\n";
        return 1;
    }
    return 0;
}
